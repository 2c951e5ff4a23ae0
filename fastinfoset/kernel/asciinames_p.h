// SPDX-License-Identifier: MIT
#ifndef ASCIINAMES_P_H
#define ASCIINAMES_P_H

#ifdef __SSE2__
#include <emmintrin.h>

// Names are mostly ASCII, and a name met for the first time is checked
// octet by octet against the class table: a load, a test and a branch each,
// most of a new name's check. Sixteen octets are told apart at once here.
// Only the ASCII characters of names are told (letters, digits, '-', '.',
// '_'); any other octet is in neither mask, and its name is left to the
// table, which knows the rest of XML's names.
namespace AsciiNames
{
struct Masks
{
    unsigned name; // bit i: octet i may stand in a name
    unsigned start; // bit i: octet i may begin one
};

// The octets from `low` to `high`: shifted so that `low` lands on the
// smallest signed octet, the range is one signed compare.
inline __m128i inRange(__m128i octets, unsigned char low, unsigned char high)
{
    const __m128i shifted = _mm_add_epi8(octets, _mm_set1_epi8(char(0x80 - low)));
    return _mm_cmplt_epi8(shifted, _mm_set1_epi8(char(0x80 + (high - low + 1))));
}

inline Masks masks(__m128i octets)
{
    // A letter in either case is one in lower case; no other octet becomes
    // one with the case bit set.
    const __m128i letters = inRange(_mm_or_si128(octets, _mm_set1_epi8(0x20)), 'a', 'z');
    const __m128i starts = _mm_or_si128(letters, _mm_cmpeq_epi8(octets, _mm_set1_epi8('_')));
    const __m128i others = _mm_or_si128(inRange(octets, '0', '9'), inRange(octets, '-', '.'));
    return { unsigned(_mm_movemask_epi8(_mm_or_si128(starts, others))), unsigned(_mm_movemask_epi8(starts)) };
}

// Whether the octets of `care` (bit i for octet i) are all of a name and
// the first begins one.
inline bool allOfName(__m128i octets, unsigned care)
{
    const Masks m = masks(octets);
    return (m.name & care) == care && (m.start & 1u) != 0;
}
} // namespace AsciiNames
#endif

#endif // ASCIINAMES_P_H
