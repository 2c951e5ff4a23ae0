// SPDX-License-Identifier: MIT
#ifndef XMLCHAR_P_H
#define XMLCHAR_P_H

#include <zarvelfastinfoset_global.h>

// Character classes of XML 1.0 (Appendix B names), one octet of class bits
// per UTF-16 unit. Built once by the first encoder or decoder.
class ZARVEL_FASTINFOSET_EXPORT XMLChar
{
public:
    enum Mask
    {
        MaskValid = 0x01,
        MaskSpace = 0x02,
        MaskNameStart = 0x04,
        MaskName = 0x08,
        MaskPubid = 0x10,
        MaskContent = 0x20,
        MaskNCNameStart = 0x40,
        MaskNCName = 0x80
    };

    static void init();

    static bool isValid(unsigned int ch);
    static bool isInvalid(unsigned int ch) { return !isValid(ch); }
    static bool isContent(unsigned int ch);
    static bool isSpace(unsigned int ch) { return hasBit(ch, MaskSpace); }
    static bool isNameStart(unsigned int ch) { return hasBit(ch, MaskNameStart); }
    static bool isName(unsigned int ch) { return hasBit(ch, MaskName); }
    static bool isNCNameStart(unsigned int ch) { return hasBit(ch, MaskNCNameStart); }
    static bool isNCName(unsigned int ch) { return hasBit(ch, MaskNCName); }
    static bool isPubid(unsigned int ch) { return hasBit(ch, MaskPubid); }
    static bool isXML11Space(unsigned int ch);
    // The table's answer for a unit from U+0800 to U+FFFF (what three
    // octets of UTF-8 give), without the table: all but the surrogates and
    // U+FFFE and U+FFFF. For the converters' loops.
    static bool isValidFromU0800(unsigned int ch) { return ch - 0xD800 >= 0x800 && ch < 0xFFFE; }
    static bool isMarkup(unsigned int ch) { return ch == 0x25 || ch == 0x26 || ch == 0x3C; }
    static bool isSurrogate(unsigned int ch) { return ch >= 0x10000 && ch <= 0x10FFFF; }
    static bool isHighSurrogate(unsigned short u) { return u >= 0xD800 && u <= 0xDBFF; }
    static bool isLowSurrogate(unsigned short u) { return u >= 0xDC00 && u <= 0xDFFF; }
    static unsigned int surrogateToUcs4(unsigned short high, unsigned short low)
    {
        return (unsigned int)(high - 0xD800) * 0x400 + (unsigned int)(low - 0xDC00) + 0x10000;
    }
    static unsigned short highSurrogate(unsigned int ch) { return (unsigned short)(0xD800 + ((ch - 0x10000) >> 10)); }
    static unsigned short lowSurrogate(unsigned int ch) { return (unsigned short)(0xDC00 + (ch & 0x3FF)); }

    // The class bits of one unit; for tests and table dumps.
    static unsigned char classBits(unsigned short u) { return table[u]; }

private:
    static bool hasBit(unsigned int ch, unsigned char mask) { return ch <= 0xFFFF && (table[ch] & mask) != 0; }

    static unsigned char table[0x10000];
    static bool initialized;
};

#endif // XMLCHAR_P_H
