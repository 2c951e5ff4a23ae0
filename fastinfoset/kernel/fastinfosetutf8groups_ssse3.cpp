// SPDX-License-Identifier: MIT
// Built with SSSE3 enabled: nothing here may run unless the processor has it.
#include "fastinfosetutf8groups_p.h"

#include <tmmintrin.h>

namespace
{
// The shuffles that close up a step's lanes, one for each way the lanes
// can be filled, and the octets or units each leaves.
struct Shuffles
{
    alignas(16) unsigned char pick[256][16];
    unsigned char length[256];
};

// Where each octet of four units' UTF-8 comes from, when each unit's one to
// three octets are in a 32-bit lane, in order from the lowest. Indexed by
// two bits a lane: the low one set for two octets or more, the high one for
// three (so 10 never comes).
constexpr Shuffles upToThreeOctetShuffles()
{
    Shuffles s{};
    for (int index = 0; index < 256; ++index) {
        int n = 0;
        for (int lane = 0; lane < 4; ++lane) {
            const int bits = (index >> (2 * lane)) & 3;
            const int octets = 1 + (bits & 1) + (bits >> 1);
            for (int k = 0; k < octets; ++k)
                s.pick[index][n++] = static_cast<unsigned char>(4 * lane + k);
        }
        s.length[index] = static_cast<unsigned char>(n);
        for (; n < 16; ++n)
            s.pick[index][n] = 0x80;
    }
    return s;
}

constexpr Shuffles upToThreeOctets = upToThreeOctetShuffles();

// Where each unit of the result comes from among eight 16-bit lanes, one
// for each octet of a step, when only the lanes of the octets that start a
// character are kept: bit k of the index set when lane k is kept.
constexpr Shuffles keptLaneShuffles()
{
    Shuffles s{};
    for (int index = 0; index < 256; ++index) {
        int n = 0;
        for (int lane = 0; lane < 8; ++lane) {
            if (index & (1 << lane)) {
                s.pick[index][n++] = static_cast<unsigned char>(2 * lane);
                s.pick[index][n++] = static_cast<unsigned char>(2 * lane + 1);
            }
        }
        s.length[index] = static_cast<unsigned char>(n / 2);
        for (; n < 16; ++n)
            s.pick[index][n] = 0x80;
    }
    return s;
}

constexpr Shuffles keptLanes = keptLaneShuffles();

inline __m128i select(__m128i mask, __m128i set, __m128i clear)
{
    return _mm_or_si128(_mm_and_si128(mask, set), _mm_andnot_si128(mask, clear));
}

inline void store(void *out, __m128i lanes)
{
    _mm_storeu_si128(static_cast<__m128i *>(out), lanes);
}

inline __m128i shuffled(__m128i lanes, const Shuffles &table, int index)
{
    return _mm_shuffle_epi8(lanes, _mm_load_si128(reinterpret_cast<const __m128i *>(table.pick[index])));
}

// The octets from `low` to `high`, a range of octets from 0x80 up: they are
// compared as signed numbers (0x100, the bound above 0xFF, wraps to 0).
inline __m128i octetsIn(__m128i octets, int low, int high)
{
    return _mm_and_si128(_mm_cmpgt_epi8(octets, _mm_set1_epi8(static_cast<char>(low - 1))),
                         _mm_cmplt_epi8(octets, _mm_set1_epi8(static_cast<char>(high + 1))));
}
} // namespace

int fastInfosetUtf8FromUtf16Ssse3(const char16_t *text, int n, unsigned char *out, int *written)
{
    // Units with their top bit flipped compare as signed numbers in their
    // own order; `flipped(u)` is the bound u so flipped.
    const __m128i flip = _mm_set1_epi16(short(0x8000));
    const auto flipped = [](int unit) { return _mm_set1_epi16(short(unit - 0x8000)); };
    const __m128i lowSix = _mm_set1_epi16(0x3F);
    const __m128i continuation = _mm_set1_epi16(0x80);
    unsigned char *o = out;
    int at = 0;
    // Every group takes the same steps whatever its units' lengths: in
    // text that mixes them, a branch on the lengths would be mispredicted
    // about as often as it is taken, and cost more than the steps it saves.
    for (; n - at >= 8; at += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
        const __m128i s = _mm_xor_si128(units, flip);
        const int outside
            = _mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi16(s, flipped(0x20)), _mm_cmpgt_epi16(s, flipped(0xD7FF))));
        const __m128i twoOrMore = _mm_cmpgt_epi16(s, flipped(0x7F));
        const __m128i three = _mm_cmpgt_epi16(s, flipped(0x7FF));
        // Each unit's first two octets in a 16-bit lane (an ASCII unit's
        // alone, zero above it), the third of three in another. The lead
        // takes the bits above the continuations' six each under 110 or
        // 1110; a continuation, six bits under 10.
        const __m128i last = _mm_or_si128(_mm_and_si128(units, lowSix), continuation);
        const __m128i middle = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(units, 6), lowSix), continuation);
        const __m128i twoHeads
            = _mm_or_si128(_mm_or_si128(_mm_srli_epi16(units, 6), _mm_slli_epi16(last, 8)), _mm_set1_epi16(0xC0));
        const __m128i threeHeads
            = _mm_or_si128(_mm_or_si128(_mm_srli_epi16(units, 12), _mm_slli_epi16(middle, 8)), _mm_set1_epi16(0xE0));
        const __m128i heads = select(three, threeHeads, select(twoOrMore, twoHeads, units));
        const __m128i tails = _mm_and_si128(three, last);
        // Two bits a unit, as the table has them: the masks' movemask sets
        // both bits of a unit, each keeps its own.
        const int index = (_mm_movemask_epi8(twoOrMore) & 0x5555) | (_mm_movemask_epi8(three) & 0xAAAA);
        const int lowOctets = upToThreeOctets.length[index & 0xFF];
        store(o, shuffled(_mm_unpacklo_epi16(heads, tails), upToThreeOctets, index & 0xFF));
        store(o + lowOctets, shuffled(_mm_unpackhi_epi16(heads, tails), upToThreeOctets, index >> 8));
        if (outside) {
            // The units before the first one taken elsewhere are kept (one
            // octet each and one more for each bit of the index), so that
            // the caller's next look starts past that one.
            const int kept = __builtin_ctz(unsigned(outside)) / 2;
            o += kept + __builtin_popcount(unsigned(index) & ((1u << (2 * kept)) - 1));
            at += kept;
            break;
        }
        o += lowOctets + upToThreeOctets.length[index >> 8];
    }
    *written = int(o - out);
    return at;
}

std::ptrdiff_t fastInfosetUtf8ToUtf16Ssse3(const unsigned char *in, std::ptrdiff_t n, char16_t *out,
                                           std::ptrdiff_t room, std::ptrdiff_t *written)
{
    const __m128i zero = _mm_setzero_si128();
    std::ptrdiff_t at = 0;
    std::ptrdiff_t o = 0;
    // The same steps whatever the characters' lengths, as in
    // fastInfosetUtf8FromUtf16Ssse3(): each octet's lane holds the
    // character that would start there, and the lanes of the octets that
    // start one are kept.
    while (n - at >= 16 && room - o >= 16) {
        const __m128i octets = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + at));
        // Signed compares: 0x80 to 0xFF are -128 to -1.
        const int starts = _mm_movemask_epi8(_mm_cmpgt_epi8(octets, _mm_set1_epi8(static_cast<char>(0xBF))));
        const __m128i leads = octetsIn(octets, 0xC2, 0xDF);
        const int leadBits = _mm_movemask_epi8(leads);
        const __m128i lineBreaks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(octets, _mm_set1_epi8(0x09)),
                                                             _mm_cmpeq_epi8(octets, _mm_set1_epi8(0x0A))),
                                                _mm_cmpeq_epi8(octets, _mm_set1_epi8(0x0D)));
        const __m128i printable = _mm_cmpgt_epi8(octets, _mm_set1_epi8(0x1F));
        const int asciiBits = _mm_movemask_epi8(_mm_or_si128(printable, lineBreaks));
        // Every octet that starts a character must be one of those taken,
        // every other a continuation after a lead; a lead in the last
        // octet goes to the next step with its continuation. Where that
        // fails, the characters before the one it fails in are still
        // taken, and the caller's steps take what follows.
        const int cut = leadBits >> 15;
        const int wanted = leadBits << 1;
        const int failed = ((starts ^ (asciiBits | leadBits)) | (~starts ^ wanted)) & 0xFFFF;
        int taken = 16 - cut;
        if (failed) {
            const int where = __builtin_ctz(unsigned(failed));
            taken = where - ((wanted >> where) & 1);
        }
        const int window = (1 << taken) - 1;
        const __m128i next = _mm_srli_si128(octets, 1);
        const auto units = [&](__m128i first, __m128i second, __m128i ofTwo) {
            const __m128i two = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(first, _mm_set1_epi16(0x1F)), 6),
                                             _mm_and_si128(second, _mm_set1_epi16(0x3F)));
            return select(ofTwo, two, first);
        };
        const __m128i low = units(_mm_unpacklo_epi8(octets, zero), _mm_unpacklo_epi8(next, zero),
                                  _mm_unpacklo_epi8(leads, leads));
        const __m128i high = units(_mm_unpackhi_epi8(octets, zero), _mm_unpackhi_epi8(next, zero),
                                   _mm_unpackhi_epi8(leads, leads));
        const int kept = starts & window;
        store(out + o, shuffled(low, keptLanes, kept & 0xFF));
        o += keptLanes.length[kept & 0xFF];
        store(out + o, shuffled(high, keptLanes, kept >> 8));
        o += keptLanes.length[kept >> 8];
        at += taken;
        if (failed)
            break;
    }
    *written = o;
    return at;
}
