// The program's one application object.
#include "app/TarnelApp.h"

CTarnelApp theApp;
