// What the native build of the library offers its tests beyond the five calls.
#ifndef EXCHANGE_PELCANNATIVE_H
#define EXCHANGE_PELCANNATIVE_H

// Lets go of the exchange and removes its named objects, as Korvane.exe's end would, so that the next
// call sets up a new exchange under the then current KORVANE_EXCHANGE_NAME.
void PelcanClose(void);

#endif
