#include "platform/editor/Utf8Characters.h"

#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint64_t kTopBits = 0x8080808080808080ULL;
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Eight bytes from a character start that hold only ASCII and whole two-byte
// sequences (most of Polish text), the last one perhaps finished by a ninth
// byte, are checked and counted at once, without a branch that text of
// mixed letters would mispredict. Little-endian: the first byte in memory is
// the lowest of the word.
struct TwoByteWord {
    std::uint64_t continuation = 0; // the top bit of each 10xxxxxx byte
    int length = 8;                 // 9 when the ninth byte ends the last sequence

    // True when the word is of that kind; s has at least nine bytes.
    bool read(const unsigned char *s)
    {
        std::uint64_t bytes;
        std::memcpy(&bytes, s, 8);
        const std::uint64_t top = bytes & kTopBits;
        const std::uint64_t second = (bytes << 1) & kTopBits;
        continuation = top & ~second;
        const std::uint64_t lead = top & second;
        // Zero where a byte is C0 or C1, the lead of an overlong form; the
        // other bytes never borrow.
        const std::uint64_t overlong = (bytes & 0xFEFEFEFEFEFEFEFEULL) ^ 0xC0C0C0C0C0C0C0C0ULL;
        const std::uint64_t leadAtEnd = lead >> 63;
        length = 8 + int(leadAtEnd);
        const std::uint64_t bad = (lead & (bytes << 2) & kTopBits) // a lead of three or four bytes
                                  | ((overlong - kOnes) & ~overlong & kTopBits)
                                  | ((lead << 8) ^ continuation) // a lead not followed, a stray continuation
                                  | (leadAtEnd & !isContinuation(s[8]));
        return bad == 0;
    }
    // The characters that start in the word.
    int characters() const { return 8 - int(((continuation >> 7) * kOnes) >> 56); }
};

// The characters of the valid UTF-8 bytes, written as UTF-16 to out when it
// is not null (*units: how many units); nothing at the first invalid sequence.
std::optional<qsizetype> walk(QByteArrayView bytes, char16_t *out, qsizetype *units)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    qsizetype characters = 0;
    qsizetype u = 0;
    TwoByteWord word;
    constexpr bool little = std::endian::native == std::endian::little;
    while (i < n) {
        if (!out && little && i + 9 <= n && word.read(s + i)) {
            characters += word.characters();
            i += word.length;
            continue;
        }
#ifdef __SSE2__
        if (out && i + 16 <= n) {
            // The same sixteen at a time.
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
            const unsigned high = unsigned(_mm_movemask_epi8(bytes));
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + u), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + u + 8), _mm_unpackhi_epi8(bytes, zero));
            const int ascii = high == 0 ? 16 : std::countr_zero(high);
            u += ascii;
            i += ascii;
            characters += ascii;
            if (ascii == 16)
                continue;
        } else
#endif
        if (out && i + 8 <= n) {
            // The ASCII bytes at the front of the next eight, all of them
            // widened: there is room, as the UTF-16 text is never longer
            // than the bytes read so far.
            std::uint64_t bytes;
            std::memcpy(&bytes, s + i, 8);
            const std::uint64_t high = bytes & kTopBits;
            const int ascii = high == 0 ? 8 : little ? std::countr_zero(high) / 8 : 0;
            for (int k = 0; k < 8; ++k)
                out[u + k] = s[i + k];
            u += ascii;
            i += ascii;
            characters += ascii;
            if (ascii == 8)
                continue;
        }
        const unsigned c = s[i];
        if (c < 0x80) {
            if (out)
                out[u] = char16_t(c);
            ++u;
            ++i;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (i + 1 >= n || !isContinuation(s[i + 1]))
                return std::nullopt;
            if (out)
                out[u] = char16_t(((c & 0x1F) << 6) | (s[i + 1] & 0x3F));
            ++u;
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (i + 2 >= n || !isContinuation(s[i + 1]) || !isContinuation(s[i + 2]))
                return std::nullopt;
            const char32_t cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))
                return std::nullopt;
            if (out)
                out[u] = char16_t(cp);
            ++u;
            i += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (i + 3 >= n || !isContinuation(s[i + 1]) || !isContinuation(s[i + 2]) || !isContinuation(s[i + 3]))
                return std::nullopt;
            const char32_t cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6)
                                | (s[i + 3] & 0x3F);
            if (cp < 0x10000 || cp > 0x10FFFF)
                return std::nullopt;
            if (out) {
                out[u] = char16_t(0xD800 + ((cp - 0x10000) >> 10));
                out[u + 1] = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
            }
            u += 2;
            i += 4;
        } else {
            return std::nullopt;
        }
        ++characters;
    }
    *units = u;
    return characters;
}

} // namespace

std::optional<qsizetype> validUtf8Characters(QByteArrayView bytes)
{
    qsizetype units = 0;
    return walk(bytes, nullptr, &units);
}

std::optional<qsizetype> appendValidUtf8(QByteArrayView bytes, QString &out)
{
    const qsizetype before = out.size();
    // UTF-16 never takes more units than UTF-8 takes bytes.
    out.resize(before + bytes.size());
    qsizetype units = 0;
    const std::optional<qsizetype> characters =
        walk(bytes, reinterpret_cast<char16_t *>(out.data()) + before, &units);
    out.resize(characters ? before + units : before);
    return characters;
}
