// What the native build of the library offers its tests beyond the five calls.
#ifndef EXCHANGE_PELCANNATIVE_H
#define EXCHANGE_PELCANNATIVE_H

// Lets go of the exchange and removes its named objects, as Korvane.exe's end would, so that the next
// run sets up a new exchange under the then current KORVANE_EXCHANGE_NAME; forgets the interval and the
// run tag passed on to solvers.
void PelcanClose(void);

// How long IsEnd counts a solver that has not attached yet as still starting (10 s unless changed).
void PelcanSetStartUpTime(int nMilliseconds);

#endif
