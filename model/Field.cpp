// The one conversion of fixed-width integer fields, written out so that it does not depend on the locale.
#include "Field.h"

namespace model {

int FieldValue(const CString& line, int first, int width)
{
    CString field = line.Mid(first, width);
    int n = field.GetLength();
    int i = 0;
    while (i < n && (field[i] == ' ' || (field[i] >= '\t' && field[i] <= '\r'))) ++i;
    bool bNegative = false;
    if (i < n && (field[i] == '+' || field[i] == '-')) {
        bNegative = field[i] == '-';
        ++i;
    }
    // The program's fields are 3 characters wide; the cap only keeps a wider one from overflowing.
    long long value = 0;
    for (; i < n && field[i] >= '0' && field[i] <= '9'; ++i) {
        value = value * 10 + (field[i] - '0');
        if (value > 2147483647LL) value = 2147483647LL;
    }
    return static_cast<int>(bNegative ? -value : value);
}

} // namespace model
