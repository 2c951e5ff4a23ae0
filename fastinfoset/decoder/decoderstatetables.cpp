// SPDX-License-Identifier: MIT
#include "decoderstatetables_p.h"

#include <cstddef>

namespace
{
// A run of octets of one class. It starts one past the previous row's last octet, so rows must
// ascend.
struct Range
{
    int last;
    int state;
};

constexpr int X = DecoderStateTables::STATE_ILLEGAL;

// 0x20 to 0x3F and 0x60 to 0x7F get the same classes, so for these the class does not tell whether
// attributes follow; that takes the octet itself.
const Range EII_RANGES[]
    = { { 0x1F, 0 },  { 0x27, 2 },  { 0x30, 3 },  { 0x37, X },  { 0x38, 4 },  { 0x3B, X },  { 0x3D, 5 },  { 0x3E, X },
        { 0x3F, 5 },  { 0x5F, 1 },  { 0x67, 2 },  { 0x70, 3 },  { 0x77, X },  { 0x78, 4 },  { 0x7B, X },  { 0x7D, 5 },
        { 0x7E, X },  { 0x7F, 5 },  { 0x81, 6 },  { 0x82, 7 },  { 0x83, 8 },  { 0x85, 9 },  { 0x86, 10 }, { 0x87, 11 },
        { 0x8B, 12 }, { 0x8F, 13 }, { 0x91, 6 },  { 0x92, 7 },  { 0x93, 8 },  { 0x95, 9 },  { 0x96, 10 }, { 0x97, 11 },
        { 0x9B, 12 }, { 0x9F, 13 }, { 0xAF, 14 }, { 0xB3, 15 }, { 0xB7, 16 }, { 0xB8, 17 }, { 0xC7, X },  { 0xCB, 21 },
        { 0xE0, X },  { 0xE1, 19 }, { 0xE2, 18 }, { 0xEF, X },  { 0xF0, 22 }, { 0xFE, X },  { 0xFF, 23 } };

// Matches EII_RANGES up to 0x7F; character content is illegal here, and 0xC4 to 0xC7 is a document
// type declaration.
const Range DII_RANGES[]
    = { { 0x1F, 0 },  { 0x27, 2 },  { 0x30, 3 }, { 0x37, X },  { 0x38, 4 }, { 0x3B, X },  { 0x3D, 5 },
        { 0x3E, X },  { 0x3F, 5 },  { 0x5F, 1 }, { 0x67, 2 },  { 0x70, 3 }, { 0x77, X },  { 0x78, 4 },
        { 0x7B, X },  { 0x7D, 5 },  { 0x7E, X }, { 0x7F, 5 },  { 0xC3, X }, { 0xC7, 20 }, { 0xE0, X },
        { 0xE1, 19 }, { 0xE2, 18 }, { 0xEF, X }, { 0xF0, 22 }, { 0xFE, X }, { 0xFF, 23 } };

const Range AII_RANGES[] = { { 0x3F, 0 }, { 0x5F, 1 }, { 0x6F, 2 }, { 0x77, X }, { 0x79, 3 }, { 0x7A, X },
                             { 0x7B, 3 }, { 0xEF, X }, { 0xF0, 4 }, { 0xFE, X }, { 0xFF, 5 } };

// 0x40 to 0x7F repeats the classes of 0x00 to 0x3F; the decoder takes the add-to-table flag from
// the octet.
const Range NISTRING_RANGES[]
    = { { 0x07, 0 }, { 0x08, 1 }, { 0x0B, X },  { 0x0C, 2 }, { 0x0F, X }, { 0x17, 3 }, { 0x18, 4 }, { 0x1B, X },
        { 0x1C, 5 }, { 0x1F, X }, { 0x2F, 6 },  { 0x3F, 7 }, { 0x47, 0 }, { 0x48, 1 }, { 0x4B, X }, { 0x4C, 2 },
        { 0x4F, X }, { 0x57, 3 }, { 0x58, 4 },  { 0x5B, X }, { 0x5C, 5 }, { 0x5F, X }, { 0x6F, 6 }, { 0x7F, 7 },
        { 0xBF, 8 }, { 0xDF, 9 }, { 0xEF, 10 }, { 0xFE, X }, { 0xFF, 11 } };

const Range ISTRING_RANGES[] = { { 0x3F, 0 }, { 0x40, 1 }, { 0x5F, X }, { 0x60, 2 }, { 0x7F, X },
                                 { 0xBF, 3 }, { 0xDF, 4 }, { 0xEF, 5 }, { 0xFF, X } };

// Lengths of reserved names get their own classes, so only those literals are compared: 0x02 means
// 2 + 1 = 3 octets, as in "xml".
const Range ISTRING_PREFIX_NAMESPACE_RANGES[]
    = { { 0x01, 0 }, { 0x02, 6 },  { 0x03, 0 }, { 0x04, 7 }, { 0x1B, 0 }, { 0x1C, 8 },
        { 0x22, 0 }, { 0x23, 9 },  { 0x3F, 0 }, { 0x40, 1 }, { 0x5F, X }, { 0x60, 2 },
        { 0x7F, X }, { 0x80, 10 }, { 0xBF, 3 }, { 0xDF, 4 }, { 0xEF, 5 }, { 0xFF, X } };

// 0xC0 and 0xC1 could only start overlong forms. 0xF5 to 0xF7 pass here, but the decoder refuses
// their values above 0x10FFFF.
const Range UTF8_RANGES[] = { { 0x08, X }, { 0x0A, 1 }, { 0x0C, X }, { 0x0D, 1 }, { 0x1F, X }, { 0x7F, 1 },
                              { 0xC1, X }, { 0xDF, 2 }, { 0xEF, 3 }, { 0xF7, 4 }, { 0xFF, X } };

// Class 1 (hyphen, full stop, digits) may not start a name; the colon is illegal throughout.
const Range UTF8_NCNAME_RANGES[]
    = { { 0x2C, X }, { 0x2E, 1 }, { 0x2F, X }, { 0x39, 1 }, { 0x40, X }, { 0x5A, 0 }, { 0x5E, X }, { 0x5F, 0 },
        { 0x60, X }, { 0x7A, 0 }, { 0xC1, X }, { 0xDF, 2 }, { 0xEF, 3 }, { 0xF7, 4 }, { 0xFF, X } };

template <size_t N>
void fill(int *table, const Range (&ranges)[N])
{
    // Carries on across rows: after { 0x3F, 0 }, the row { 0x5F, 1 } fills 0x40 to 0x5F.
    int octet = 0;
    for (const Range &range : ranges) {
        for (; octet <= range.last; ++octet)
            table[octet] = range.state;
    }
    for (; octet < 256; ++octet)
        table[octet] = X;
}

// Its constructor fills the tables during static initialization. Until then every lookup gives 0,
// a valid class in most tables, not the illegal one.
const DecoderStateTables::FastInfosetStateTablesSetup setupAtLoad;
} // namespace

// Zeroed before any constructor runs, so its place after setupAtLoad does not wipe the filled
// tables.
DecoderStateTables::Tables DecoderStateTables::s_tables;

DecoderStateTables::FastInfosetStateTablesSetup::FastInfosetStateTablesSetup()
{
    Tables &t = tables();
    fill(t.dii, DII_RANGES);
    fill(t.eii, EII_RANGES);
    fill(t.aii, AII_RANGES);
    fill(t.nistring, NISTRING_RANGES);
    fill(t.istring, ISTRING_RANGES);
    fill(t.istringPrefixNamespace, ISTRING_PREFIX_NAMESPACE_RANGES);
    fill(t.utf8, UTF8_RANGES);
    fill(t.utf8NCName, UTF8_NCNAME_RANGES);
}
