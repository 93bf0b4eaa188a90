#include "program/textfile/SliceDecoder.h"

namespace {

// How far back a cut is looked for. Only a run of UTF-8 continuation bytes
// this long finds none, and no character of the run can then be split.
constexpr qsizetype kCutSearch = 64;

bool isBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

bool endsWithLineSeparatorUtf8(QByteArrayView bytes, qsizetype end)
{
    return end >= 3 && bytes[end - 3] == char(0xE2) && bytes[end - 2] == char(0x80)
           && bytes[end - 1] == char(0xA8);
}

// A cut before bytes[at] (8-bit forms) leaves both sides decoding as in the whole.
bool cutsCleanly8(QByteArrayView bytes, qsizetype at, bool utf8)
{
    const auto b = static_cast<unsigned char>(bytes[at]);
    if (utf8 && (b & 0xC0) == 0x80)
        return false; // inside a character
    if (b == '\n' && bytes[at - 1] == '\r')
        return false; // a CR LF pair
    if (utf8 && isBreak(b) && endsWithLineSeparatorUtf8(bytes, at))
        return false; // a line separator takes the break after it
    return true;
}

char16_t unitAt(QByteArrayView bytes, qsizetype unit, bool bigEndian)
{
    const auto first = static_cast<unsigned char>(bytes[2 * unit]);
    const auto second = static_cast<unsigned char>(bytes[2 * unit + 1]);
    return bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
}

bool cutsCleanly16(QByteArrayView bytes, qsizetype unit, bool bigEndian)
{
    const char16_t u = unitAt(bytes, unit, bigEndian);
    const char16_t before = unitAt(bytes, unit - 1, bigEndian);
    if (u >= 0xDC00 && u <= 0xDFFF && before >= 0xD800 && before <= 0xDBFF)
        return false; // a surrogate pair
    if (u == u'\n' && before == u'\r')
        return false;
    if (isBreak(u) && before == 0x2028)
        return false;
    return true;
}

} // namespace

qsizetype SliceDecoder::safeCut(QByteArrayView bytes, Encoding encoding)
{
    const bool utf16 = encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be;
    if (utf16) {
        const bool bigEndian = encoding == Encoding::Utf16Be;
        const qsizetype units = bytes.size() / 2;
        for (qsizetype unit = units - 1; unit >= 1 && unit >= units - kCutSearch; --unit)
            if (cutsCleanly16(bytes, unit, bigEndian))
                return 2 * unit;
        return units > kCutSearch ? 2 * (units - 1) : 0;
    }
    const bool utf8 = encoding == Encoding::Utf8;
    const qsizetype n = bytes.size();
    for (qsizetype at = n - 1; at >= 1 && at >= n - kCutSearch; --at)
        if (cutsCleanly8(bytes, at, utf8))
            return at;
    return n > kCutSearch ? n - 1 : 0;
}

void SliceDecoder::feed(QByteArrayView bytes, bool last, const EditorTextSink &sink)
{
    // The common case needs no copy: nothing waits and the piece is decoded in place.
    QByteArrayView whole = bytes;
    if (!m_pending.isEmpty()) {
        m_pending.append(bytes.data(), bytes.size());
        whole = m_pending;
    }
    const qsizetype cut = last ? whole.size() : safeCut(whole, m_encoding);
    decode(whole.first(cut), sink);
    const QByteArray rest = whole.sliced(cut).toByteArray();
    m_pending = rest;
}

void SliceDecoder::decode(QByteArrayView bytes, const EditorTextSink &sink)
{
    if (bytes.isEmpty())
        return;
    LoadedText loaded;
    switch (m_encoding) {
    case Encoding::Windows1250:
        loaded = decodeWindows1250ForEditor(bytes, sink);
        break;
    case Encoding::Utf8:
        loaded = decodeUtf8ForEditor(bytes, sink);
        break;
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
        loaded = decodeUtf16ForEditor(bytes, m_encoding == Encoding::Utf16Be, sink);
        break;
    }
    m_breaks.add(loaded.breaks);
}
