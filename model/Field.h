// Reading the fixed-width integer fields of the program's text files (node file, start/goal file).
#ifndef MODEL_FIELD_H
#define MODEL_FIELD_H

#include "base/String.h"

namespace model {

// The value of the width characters from first, converted like atoi: leading white space skipped, an
// optional sign, then digits up to the first other character; no digits gives 0. A field that runs past
// the end of the line is cut at the end.
int FieldValue(const CString& line, int first, int width);

} // namespace model

#endif
