// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETUTF8GROUPS_P_H
#define FASTINFOSETUTF8GROUPS_P_H

#include <cstddef>

// Conversions between UTF-16 and UTF-8 of text whose characters mix lengths
// (accented Latin letters among ASCII ones, words of Cyrillic and the
// spaces between them, ideographs and punctuation), many units or octets
// a step. Each character is made in a lane of its own and the lanes closed
// up by a byte shuffle, which SSE2 does not have: the conversions are built
// with SSSE3 and called only on processors that have it (the encoder and
// the decoder take them from fastInfosetUtf8Groups()). Nothing of Qt here:
// its inline functions must not be built with SSSE3.

// Converts the n units at text into out, eight units a step, while they are
// from U+0020 to U+D7FF (units XML takes with no check); stops at the first
// other unit, after those before it, or where fewer than eight are left.
// Stores up to 28 octets past a step's start: out needs room for four
// octets a unit of the n. Returns the units taken and the octets written in
// *written.
int fastInfosetUtf8FromUtf16Ssse3(const char16_t *text, int n, unsigned char *out, int *written);

// Converts the characters of the n octets at in, sixteen octets a step,
// while they are of one or two octets that XML takes (printable ASCII,
// tab, line feed, carriage return, two octets from C2); a two-octet
// character cut by a step's end goes to the next. In the step that meets
// another character, those before it are taken. out has room for `room`
// units. Returns the octets taken (whole characters) and the units written
// in *written, for the caller's own steps to take, or refuse, what follows.
std::ptrdiff_t fastInfosetUtf8ToUtf16Ssse3(const unsigned char *in, std::ptrdiff_t n, char16_t *out,
                                           std::ptrdiff_t room, std::ptrdiff_t *written);

// The conversions above where the processor has what they need, else
// nulls. ZVL_NO_CPU_FEATURE=ssse3 in the environment gives nulls too (to
// test or time the steps without them).
struct FastInfosetUtf8Groups
{
    int (*fromUtf16)(const char16_t *, int, unsigned char *, int *) = nullptr;
    std::ptrdiff_t (*toUtf16)(const unsigned char *, std::ptrdiff_t, char16_t *, std::ptrdiff_t,
                              std::ptrdiff_t *) = nullptr;
};
const FastInfosetUtf8Groups &fastInfosetUtf8Groups();

#endif // FASTINFOSETUTF8GROUPS_P_H
