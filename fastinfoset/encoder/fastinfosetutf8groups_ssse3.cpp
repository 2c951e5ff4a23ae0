// SPDX-License-Identifier: MIT
// Built with SSSE3 enabled: nothing here may run unless the processor has it.
#include "fastinfosetutf8groups_p.h"

#include <tmmintrin.h>

namespace
{
// Where each octet of four units' UTF-8 comes from, when each unit's one to
// three octets are in a 32-bit lane, in order from the lowest, and how many
// there are. Indexed by two bits a lane: the low one set for two octets or
// more, the high one for three (so 10 never comes).
struct Shuffles
{
    alignas(16) unsigned char pick[256][16];
    unsigned char length[256];
};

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

inline __m128i select(__m128i mask, __m128i set, __m128i clear)
{
    return _mm_or_si128(_mm_and_si128(mask, set), _mm_andnot_si128(mask, clear));
}

inline void store(unsigned char *out, __m128i octets)
{
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), octets);
}

// Four units' octets (in 32-bit lanes) closed up.
inline __m128i shuffled(__m128i lanes, int index)
{
    return _mm_shuffle_epi8(lanes, _mm_load_si128(reinterpret_cast<const __m128i *>(upToThreeOctets.pick[index])));
}
} // namespace

int fastInfosetUtf8GroupsSsse3(const char16_t *text, int n, unsigned char *out, int *written)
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
        if (_mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi16(s, flipped(0x20)), _mm_cmpgt_epi16(s, flipped(0xD7FF)))))
            break;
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
        store(o, shuffled(_mm_unpacklo_epi16(heads, tails), index & 0xFF));
        o += upToThreeOctets.length[index & 0xFF];
        store(o, shuffled(_mm_unpackhi_epi16(heads, tails), index >> 8));
        o += upToThreeOctets.length[index >> 8];
    }
    *written = int(o - out);
    return at;
}
