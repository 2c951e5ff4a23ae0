// SPDX-License-Identifier: MIT
#ifndef ICONFONTTABLES_P_H
#define ICONFONTTABLES_P_H

#include <QtCore/qglobal.h>

// One row per MDL2 symbol, row number = symbol value: the glyph code in the
// library's own font (the one drawn) and the published code point of the same
// glyph (kept for reference, never drawn).
struct ZvlMDL2Code
{
    qint32 symbol;
    quint16 code;
    quint16 publishedCode;
};

extern const int ZvlMDL2SymbolCount;
extern const ZvlMDL2Code ZvlMDL2Codes[];

// Unicode code points of the Fluent fonts, indexed by symbol; some lie beyond
// the Basic Multilingual Plane.
extern const int ZvlFluentResizableCount;
extern const char32_t ZvlFluentResizableCodes[];
extern const int ZvlFluentRegularCount;
extern const char32_t ZvlFluentRegularCodes[];
extern const int ZvlFluentFilledCount;
extern const char32_t ZvlFluentFilledCodes[];

#endif // ICONFONTTABLES_P_H
