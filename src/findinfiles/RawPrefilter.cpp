#include "findinfiles/RawPrefilter.h"

#include <QChar>

#include <cstring>

namespace {

bool contains(QByteArrayView text, const QByteArray &needle)
{
    return !needle.isEmpty()
           && memmem(text.data(), size_t(text.size()), needle.constData(), size_t(needle.size())) != nullptr;
}

} // namespace

RawPrefilter::RawPrefilter(const QString &searchText, const SearchOptions &options)
    : m_matchCase(options.matchCase)
{
    // An expression's text says nothing of its matches' bytes; a line break
    // in a plain text finds nothing at all (the matcher says so itself).
    if (options.regex || searchText.isEmpty() || searchText.contains(u'\r') || searchText.contains(u'\n'))
        return;
    m_active = true;
    m_utf8 = searchText.toUtf8();
    if (m_matchCase) {
        m_utf16le = *encodeFromUtf8(m_utf8, FileCodePage::Utf16Le, nullptr);
        m_utf16be = *encodeFromUtf8(m_utf8, FileCodePage::Utf16Be, nullptr);
    }
    const QList<uint> characters = searchText.toUcs4();
    for (const uint want : characters) {
        std::array<bool, 256> set{};
        for (int byte = 0; byte < 256; ++byte) {
            const char b = char(byte);
            for (const FileCodePage page : {FileCodePage::Windows1250, FileCodePage::Iso88592}) {
                int length = 0;
                const char32_t ch = decodeCharacter(QByteArrayView(&b, 1), 0, page, &length);
                if (m_matchCase ? ch == want : QChar::toCaseFolded(ch) == QChar::toCaseFolded(char32_t(want)))
                    set[byte] = true;
            }
        }
        m_eightBit.push_back(set);
    }
    int members = 0;
    for (int byte = 0; byte < 256; ++byte) {
        if (m_eightBit.front()[byte]) {
            ++members;
            m_firstByte = byte;
        }
    }
    if (members != 1)
        m_firstByte = -1;
}

bool RawPrefilter::eightBitMayHold(QByteArrayView text) const
{
    const auto *data = reinterpret_cast<const unsigned char *>(text.data());
    const qsizetype n = text.size();
    const qsizetype length = qsizetype(m_eightBit.size());
    if (length == 0 || n < length)
        return false;
    const auto &first = m_eightBit.front();
    const qsizetype lastStart = n - length;
    for (qsizetype at = 0; at <= lastStart; ++at) {
        if (m_firstByte >= 0) {
            const void *hit = std::memchr(data + at, m_firstByte, size_t(lastStart - at + 1));
            if (!hit)
                return false;
            at = static_cast<const unsigned char *>(hit) - data;
        } else if (!first[data[at]]) {
            continue;
        }
        qsizetype k = 1;
        while (k < length && m_eightBit[size_t(k)][data[at + k]])
            ++k;
        if (k == length)
            return true;
    }
    return false;
}

RawPrefilter::Answer RawPrefilter::look(QByteArrayView text, FileCodePage codePage) const
{
    if (!m_active)
        return Answer::CannotTell;
    switch (codePage) {
    case FileCodePage::Windows1250:
    case FileCodePage::Iso88592:
        return eightBitMayHold(text) ? Answer::Maybe : Answer::No;
    case FileCodePage::Utf8:
        // Valid UTF-8 is searched where it lies, so only the exact bytes of
        // a case-sensitive text can be looked for first; a file with stray
        // 8-bit letters must be decoded anyway.
        if (!m_matchCase)
            return Answer::CannotTell;
        if (contains(text, m_utf8))
            return Answer::Maybe;
        return isValidUtf8(text) ? Answer::No : Answer::CannotTell;
    case FileCodePage::Utf16Le:
        return !m_matchCase ? Answer::CannotTell : contains(text, m_utf16le) ? Answer::Maybe : Answer::No;
    case FileCodePage::Utf16Be:
        return !m_matchCase ? Answer::CannotTell : contains(text, m_utf16be) ? Answer::Maybe : Answer::No;
    }
    return Answer::CannotTell;
}
