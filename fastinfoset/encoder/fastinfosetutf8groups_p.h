// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETUTF8GROUPS_P_H
#define FASTINFOSETUTF8GROUPS_P_H

// Nothing of Qt here: its inline functions must not be built with SSSE3.
//
// UTF-8 of text whose units mix lengths (accented Latin letters among ASCII
// ones, words of Cyrillic and the spaces between them, ideographs and
// punctuation) eight units at a time. Each unit's octets are made in place
// and closed up by a byte shuffle, which SSE2 does not have: this is built
// with SSSE3 and the encoder calls it only on processors that have it.
//
// Converts whole groups of eight of the n units at text, while every unit of
// a group is from U+0020 to U+D7FF (units XML takes with no check), into
// out; stops before the first group holding another unit. Stores up to
// 28 octets past a group's start: out needs room for four octets a unit of
// the n. Returns the units taken (a multiple of eight) and the octets
// written in *written.
int fastInfosetUtf8GroupsSsse3(const char16_t *text, int n, unsigned char *out, int *written);

#endif // FASTINFOSETUTF8GROUPS_P_H
