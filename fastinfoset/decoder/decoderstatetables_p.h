// SPDX-License-Identifier: MIT
#ifndef DECODERSTATETABLES_P_H
#define DECODERSTATETABLES_P_H

#include <zarvelfastinfoset_global.h>

// Octet classification for every item and string form: one table lookup on
// the first octet dispatches the decoder. Class 255 marks an illegal octet.
class ZARVEL_FASTINFOSET_EXPORT DecoderStateTables
{
public:
    enum : int
    {
        STATE_ILLEGAL = 255,
        UTF8_ONE_BYTE = 1,

        // EII and DII
        EII_NO_AIIS_INDEX_SMALL = 0,
        EII_AIIS_INDEX_SMALL = 1,
        EII_INDEX_MEDIUM = 2,
        EII_INDEX_LARGE = 3,
        EII_NAMESPACES = 4,
        EII_LITERAL = 5,
        CII_UTF8_SMALL_LENGTH = 6,
        CII_UTF8_MEDIUM_LENGTH = 7,
        CII_UTF8_LARGE_LENGTH = 8,
        CII_UTF16_SMALL_LENGTH = 9,
        CII_UTF16_MEDIUM_LENGTH = 10,
        CII_UTF16_LARGE_LENGTH = 11,
        CII_RA = 12,
        CII_EA = 13,
        CII_INDEX_SMALL = 14,
        CII_INDEX_MEDIUM = 15,
        CII_INDEX_LARGE = 16,
        CII_INDEX_LARGE_LARGE = 17,
        COMMENT_II = 18,
        PROCESSING_INSTRUCTION_II = 19,
        DOCUMENT_TYPE_DECLARATION_II = 20,
        UNEXPANDED_ENTITY_REFERENCE_II = 21,
        TERMINATOR_SINGLE = 22,
        TERMINATOR_DOUBLE = 23,

        // AII
        AII_INDEX_SMALL = 0,
        AII_INDEX_MEDIUM = 1,
        AII_INDEX_LARGE = 2,
        AII_LITERAL = 3,
        AII_TERMINATOR_SINGLE = 4,
        AII_TERMINATOR_DOUBLE = 5,

        // NISTRING
        NISTRING_UTF8_SMALL_LENGTH = 0,
        NISTRING_UTF8_MEDIUM_LENGTH = 1,
        NISTRING_UTF8_LARGE_LENGTH = 2,
        NISTRING_UTF16_SMALL_LENGTH = 3,
        NISTRING_UTF16_MEDIUM_LENGTH = 4,
        NISTRING_UTF16_LARGE_LENGTH = 5,
        NISTRING_RA = 6,
        NISTRING_EA = 7,
        NISTRING_INDEX_SMALL = 8,
        NISTRING_INDEX_MEDIUM = 9,
        NISTRING_INDEX_LARGE = 10,
        NISTRING_EMPTY_STRING = 11,

        // ISTRING and ISTRING_PREFIX_NAMESPACE
        ISTRING_SMALL_LENGTH = 0,
        ISTRING_MEDIUM_LENGTH = 1,
        ISTRING_LARGE_LENGTH = 2,
        ISTRING_INDEX_SMALL = 3,
        ISTRING_INDEX_MEDIUM = 4,
        ISTRING_INDEX_LARGE = 5,
        ISTRING_PREFIX_NAMESPACE_LENGTH_3 = 6,
        ISTRING_PREFIX_NAMESPACE_LENGTH_5 = 7,
        ISTRING_PREFIX_NAMESPACE_LENGTH_29 = 8,
        ISTRING_PREFIX_NAMESPACE_LENGTH_36 = 9,
        ISTRING_PREFIX_NAMESPACE_INDEX_ZERO = 10,

        // UTF8 and UTF8_NCNAME
        UTF8_TWO_BYTES = 2,
        UTF8_THREE_BYTES = 3,
        UTF8_FOUR_BYTES = 4,
        UTF8_NCNAME_NCNAME = 0,
        UTF8_NCNAME_NCNAME_CHAR = 1
    };

    static int DII(int octet) { return tables().dii[octet & 0xFF]; }
    static int EII(int octet) { return tables().eii[octet & 0xFF]; }
    static int AII(int octet) { return tables().aii[octet & 0xFF]; }
    static int NISTRING(int octet) { return tables().nistring[octet & 0xFF]; }
    static int ISTRING(int octet) { return tables().istring[octet & 0xFF]; }
    static int ISTRING_PREFIX_NAMESPACE(int octet) { return tables().istringPrefixNamespace[octet & 0xFF]; }
    static int UTF8(int octet) { return tables().utf8[octet & 0xFF]; }
    static int UTF8_NCNAME(int octet) { return tables().utf8NCName[octet & 0xFF]; }

    // Fills all tables; one static instance does so when the library loads.
    class FastInfosetStateTablesSetup
    {
    public:
        FastInfosetStateTablesSetup();
    };

private:
    struct Tables
    {
        int dii[256];
        int eii[256];
        int aii[256];
        int nistring[256];
        int istring[256];
        int istringPrefixNamespace[256];
        int utf8[256];
        int utf8NCName[256];
    };
    // Read for every octet of a document: a plain object (zero until the
    // setup fills it at load), reached without a call.
    static Tables s_tables;
    static Tables &tables() { return s_tables; }
};

#endif // DECODERSTATETABLES_P_H
