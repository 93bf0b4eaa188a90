#include "findinfiles/RawPrefilter.h"

#include <QChar>

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <climits>
#include <cstring>
#include <functional>
#include <optional>

namespace {

char32_t folded(char32_t ch)
{
    return QChar::toCaseFolded(ch);
}

// How common a byte is in text, for choosing where to scan: ASCII letters,
// digits and blanks most, the lead bytes of Polish letters in UTF-8 next.
int commonness(int byte)
{
    if ((byte >= 'a' && byte <= 'z') || byte == ' ' || byte == 0)
        return 20;
    if ((byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte < 0x80)
        return 6;
    if (byte >= 0xC3 && byte <= 0xC5)
        return 12;
    return 1;
}

QByteArray utf16Bytes(char32_t ch, bool bigEndian)
{
    const QByteArray utf8 = QString::fromUcs4(&ch, 1).toUtf8();
    return *encodeFromUtf8(utf8, bigEndian ? FileCodePage::Utf16Be : FileCodePage::Utf16Le, nullptr);
}

// Builds the longest run of characters whose forms all take the same number
// of bytes under encode (a form it cannot write cannot occur and is left out).
BytePattern longestRun(const std::vector<std::vector<char32_t>> &forms,
                       const std::function<std::optional<QByteArray>(char32_t)> &encode)
{
    BytePattern best, current;
    for (const std::vector<char32_t> &character : forms) {
        std::vector<QByteArray> bytes;
        bool even = !character.empty();
        for (const char32_t ch : character) {
            const auto b = encode(ch);
            if (!b)
                continue;
            if (!bytes.empty() && b->size() != bytes.front().size())
                even = false;
            bytes.push_back(*b);
        }
        if (!even || bytes.empty()) {
            if (current.size() > best.size())
                best = current;
            current = BytePattern();
            continue;
        }
        current.append(bytes);
    }
    if (current.size() > best.size())
        best = current;
    best.chooseAnchor();
    return best;
}

// A byte at at that lies in no valid UTF-8 sequence (decodeCharacter reads it
// as Windows-1250).
bool strayAt(QByteArrayView text, qsizetype at)
{
    // The sequence holding it starts at most three bytes before it.
    for (qsizetype start = at; start >= 0 && start >= at - 3; --start) {
        int length = 0;
        decodeCharacter(text, start, FileCodePage::Utf8, &length);
        if (start + length > at && length > 1)
            return false;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80)
            break; // a lead byte or ASCII: no sequence starts further back
    }
    return true;
}

} // namespace

namespace {

// Calls visit(at) for every place of data holding one of bytes (table: the
// same bytes), in order, until visit answers true; says whether one did.
template <typename Visit>
bool scanBytes(const unsigned char *data, qsizetype n, const std::vector<unsigned char> &bytes,
               const std::array<bool, 256> &table, Visit visit)
{
    qsizetype at = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time against each wanted byte.
    if (!bytes.empty() && bytes.size() <= 8) {
        __m128i wanted[8];
        for (size_t k = 0; k < bytes.size(); ++k)
            wanted[k] = _mm_set1_epi8(char(bytes[k]));
        for (; at + 16 <= n; at += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at));
            __m128i hits = _mm_cmpeq_epi8(block, wanted[0]);
            for (size_t k = 1; k < bytes.size(); ++k)
                hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, wanted[k]));
            for (unsigned mask = unsigned(_mm_movemask_epi8(hits)); mask != 0; mask &= mask - 1)
                if (visit(at + __builtin_ctz(mask)))
                    return true;
        }
    }
#endif
    for (; at < n; ++at)
        if (table[data[at]] && visit(at))
            return true;
    return false;
}

std::array<bool, 256> tableOf(const std::vector<unsigned char> &bytes)
{
    std::array<bool, 256> table{};
    for (const unsigned char b : bytes)
        table[b] = true;
    return table;
}

} // namespace

qsizetype findAnyByte(const unsigned char *data, qsizetype n, const std::vector<unsigned char> &bytes)
{
    qsizetype found = -1;
    scanBytes(data, n, bytes, tableOf(bytes), [&](qsizetype at) {
        found = at;
        return true;
    });
    return found;
}

void BytePattern::append(const std::vector<QByteArray> &forms)
{
    const qsizetype length = forms.front().size();
    for (qsizetype k = 0; k < length; ++k) {
        std::array<bool, 256> set{};
        for (const QByteArray &form : forms)
            set[static_cast<unsigned char>(form[k])] = true;
        m_sets.push_back(set);
    }
}

void BytePattern::chooseAnchor()
{
    // A run of single bytes is looked for as it is.
    m_exact.clear();
    for (const auto &set : m_sets) {
        const auto member = std::find(set.begin(), set.end(), true);
        if (std::count(set.begin(), set.end(), true) != 1) {
            m_exact.clear();
            break;
        }
        m_exact.append(char(member - set.begin()));
    }
    int bestScore = INT_MAX;
    for (int k = 0; k < int(m_sets.size()); ++k) {
        int score = 0;
        for (int b = 0; b < 256; ++b)
            if (m_sets[size_t(k)][size_t(b)])
                score += commonness(b);
        if (score < bestScore) {
            bestScore = score;
            m_anchor = k;
            m_anchorBytes.clear();
            for (int b = 0; b < 256; ++b)
                if (m_sets[size_t(k)][size_t(b)])
                    m_anchorBytes.push_back(static_cast<unsigned char>(b));
        }
    }
}

bool BytePattern::occursIn(QByteArrayView text) const
{
    const auto *data = reinterpret_cast<const unsigned char *>(text.data());
    const qsizetype n = text.size();
    const qsizetype length = size();
    if (length == 0 || n < length)
        return false;
    if (!m_exact.isEmpty())
        return memmem(data, size_t(n), m_exact.constData(), size_t(m_exact.size())) != nullptr;
    // The anchor stands m_anchor bytes into the run; the run must fit the text.
    const qsizetype first = m_anchor;
    const qsizetype last = n - length + m_anchor;
    return scanBytes(data + first, last - first + 1, m_anchorBytes, m_sets[size_t(m_anchor)], [&](qsizetype at) {
        const unsigned char *start = data + at; // at counts from first, which is the run's start
        for (qsizetype k = 0; k < length; ++k)
            if (!m_sets[size_t(k)][start[k]])
                return false;
        return true;
    });
}

RawPrefilter::RawPrefilter(const QString &searchText, const SearchOptions &options)
{
    // An expression's text says nothing of its matches' bytes; a line break
    // in a plain text finds nothing at all (the matcher says so itself).
    if (options.regex || searchText.isEmpty() || searchText.contains(u'\r') || searchText.contains(u'\n'))
        return;
    m_active = true;
    // Every form of each character that the matcher takes for it; none
    // known (a character beyond U+FFFF, any case) ends a run.
    std::vector<std::vector<char32_t>> forms;
    const QList<uint> characters = searchText.toUcs4();
    for (const uint want : characters) {
        std::vector<char32_t> same;
        if (options.matchCase) {
            same.push_back(want);
        } else if (want <= 0xFFFF) {
            for (char32_t ch = 0; ch < 0x10000; ++ch)
                if (!QChar::isSurrogate(ch) && folded(ch) == folded(want))
                    same.push_back(ch);
        }
        forms.push_back(same);
    }
    m_utf8 = longestRun(forms, [](char32_t ch) -> std::optional<QByteArray> {
        return QString::fromUcs4(&ch, 1).toUtf8();
    });
    m_utf16le = longestRun(forms, [](char32_t ch) -> std::optional<QByteArray> { return utf16Bytes(ch, false); });
    m_utf16be = longestRun(forms, [](char32_t ch) -> std::optional<QByteArray> { return utf16Bytes(ch, true); });
    // In an 8-bit file each character is one byte, of either code page.
    bool eightBitPossible = true;
    for (const std::vector<char32_t> &character : forms) {
        std::vector<QByteArray> bytes;
        for (int byte = 0; byte < 256; ++byte) {
            const char b = char(byte);
            int length = 0;
            const char32_t windows = decodeCharacter(QByteArrayView(&b, 1), 0, FileCodePage::Windows1250, &length);
            const char32_t iso = decodeCharacter(QByteArrayView(&b, 1), 0, FileCodePage::Iso88592, &length);
            const bool isWindows = std::find(character.begin(), character.end(), windows) != character.end();
            const bool isIso = std::find(character.begin(), character.end(), iso) != character.end();
            if (isWindows || isIso)
                bytes.push_back(QByteArray(1, b));
            if (isWindows && byte >= 0x80 && !m_strayLetters[size_t(byte)]) {
                m_strayLetters[size_t(byte)] = true;
                m_strayBytes.push_back(static_cast<unsigned char>(byte));
            }
        }
        if (bytes.empty())
            eightBitPossible = false;
        else
            m_eightBit.append(bytes);
    }
    if (!eightBitPossible) {
        // No 8-bit file can hold the text: a pattern no text file holds (a
        // NUL byte makes a file binary, never searched).
        m_eightBit = BytePattern();
        m_eightBit.append({QByteArray(1, '\0')});
    }
    m_eightBit.chooseAnchor();
}

bool RawPrefilter::strayLetterIn(QByteArrayView text) const
{
    if (m_strayBytes.empty())
        return false;
    const auto *data = reinterpret_cast<const unsigned char *>(text.data());
    return scanBytes(data, text.size(), m_strayBytes, m_strayLetters, [&](qsizetype at) {
        // Most such bytes are the second byte of a letter: a lead right before it.
        if (at > 0 && data[at] < 0xC0 && data[at - 1] >= 0xC2 && data[at - 1] <= 0xDF)
            return false;
        return strayAt(text, at);
    });
}

RawPrefilter::Answer RawPrefilter::look(QByteArrayView text, FileCodePage codePage) const
{
    if (!m_active)
        return Answer::CannotTell;
    const BytePattern *pattern = nullptr;
    switch (codePage) {
    case FileCodePage::Windows1250:
    case FileCodePage::Iso88592:
        pattern = &m_eightBit;
        break;
    case FileCodePage::Utf8:
        // A letter outside any sequence reads as Windows-1250: such a file
        // is decoded and searched as it reads.
        if (m_utf8.isEmpty())
            return Answer::CannotTell;
        if (m_utf8.occursIn(text))
            return Answer::Maybe;
        return strayLetterIn(text) ? Answer::CannotTell : Answer::No;
    case FileCodePage::Utf16Le:
        pattern = &m_utf16le;
        break;
    case FileCodePage::Utf16Be:
        pattern = &m_utf16be;
        break;
    }
    if (pattern->isEmpty())
        return Answer::CannotTell;
    return pattern->occursIn(text) ? Answer::Maybe : Answer::No;
}
