// The basic types of the program's portable parts, in the framework's names and with the same definitions
// as the system's, so that its headers may come before or after this one.
#ifndef BASE_TYPES_H
#define BASE_TYPES_H

typedef int BOOL;
typedef unsigned int UINT;
typedef unsigned long DWORD;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#endif
