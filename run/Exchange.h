// The five calls of the route exchange library as the view uses them: the library's own header, so that
// there is one declaration of them.
#ifndef RUN_EXCHANGE_H
#define RUN_EXCHANGE_H

#include "exchange/Pelcan.h"

#endif
