// What an animation frame leaves for the repaint after it: the part of a car's old square that no new
// sprite covers. The frame (run/Frame.cpp) invalidates these parts; the rule is here on its own so that
// it can be tried on any squares, not only on those a replay happens to make.
#ifndef RUN_FRAME_H
#define RUN_FRAME_H

#include "exchange/RouteTable.h"
#include "platform/Gdi.h"

// The old square of car nCar trimmed against its own new square and those of the other cars in the same
// row or column (a new sprite's transparent edge may stay over what it trims); empty when nothing is
// left. After a repaint of the whole view (bAfterRepaint) the old square goes whole. A car that is not
// drawn has an empty new square.
CRect SquareLeftBehind(const CRect& rcOld, int nCar, const CRect (&rcNew)[kRouteCars], bool bAfterRepaint);

#endif
