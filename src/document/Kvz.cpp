/*
 * Turns editor text into the content of a compressed document and back. Saving calls kvzContent()
 * to produce UTF-16 little-endian with a byte order mark, or Windows-1250 bytes, and then
 * kvzCompress() to wrap the result in a zlib stream. Loading calls kvzInflate() and then
 * decodeKvzContent(), which picks the decoding from the first two bytes. It records in streamUtf16
 * the same choice kvzContent() takes as an argument.
 */
#include "document/Kvz.h"

#include "document/TextSave.h"

#include <QStringDecoder>
#include <QSysInfo>

#include <zlib.h>

#include <algorithm>

namespace {

// zlib counts in 32-bit units: big buffers are handed over in slices.
constexpr qsizetype kMaxSlice = qsizetype(1) << 30;

// Sizes the buffer for the worst case. For example, "é" is 2 bytes in UTF-8 and one 2-byte unit
// here, so the 4 bytes reserved after the mark are cut to 2 once the decoder reports where it
// stopped.
QByteArray utf16LeContent(QByteArrayView editorUtf8, LineFormat lineFormat)
{
    const QByteArray joined = encodeForSave(editorUtf8, SaveModeUtf8, false, false, lineFormat);
    // One UTF-16 code unit never takes fewer bytes than in UTF-8.
    QByteArray content(2 + 2 * joined.size(), Qt::Uninitialized);
    content[0] = char(0xFF);
    content[1] = char(0xFE);
    QChar *begin = reinterpret_cast<QChar *>(content.data() + 2);
    QStringDecoder toUtf16(QStringDecoder::Utf8);
    QChar *end = toUtf16.appendToBuffer(begin, joined);
    content.truncate(2 + 2 * (end - begin));
    // The decoder writes QChar in host byte order. On a big-endian host each pair is swapped so
    // the file stays little-endian, as its FF FE mark says.
    if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
        for (qsizetype i = 2; i + 1 < content.size(); i += 2)
            std::swap(content[i], content[i + 1]);
    }
    return content;
}

QString zlibError(int code)
{
    return QString::fromLatin1(zError(code));
}

} // namespace

QByteArray kvzContent(QByteArrayView editorUtf8, bool streamUtf16, LineFormat lineFormat)
{
    if (streamUtf16)
        return utf16LeContent(editorUtf8, lineFormat);
    // For Windows-1250 output, LineSeparator is written as CR LF; every other format uses the
    // separator utf8Separator() gives.
    const QByteArrayView separator = lineFormat == LineFormat::LineSeparator ? "\r\n" : utf8Separator(lineFormat);
    return editorTextToWindows1250(editorUtf8, separator);
}

// Produces a zlib-wrapped stream (window bits 15). The output starts at deflateBound() size, grows
// by half plus 64 KiB whenever it fills, and is cut to the bytes produced. Only Z_STREAM_ERROR is
// reported as a failure.
bool kvzCompress(QByteArrayView content, QByteArray *compressed, QString *error)
{
    z_stream stream{};
    int code = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    if (code != Z_OK) {
        *error = zlibError(code);
        return false;
    }
    compressed->resize(qsizetype(deflateBound(&stream, uLong(content.size()))));
    qsizetype consumed = 0;
    qsizetype produced = 0;
    int flush = Z_NO_FLUSH;
    do {
        const qsizetype slice = std::min(content.size() - consumed, kMaxSlice);
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(content.data() + consumed));
        stream.avail_in = uInt(slice);
        consumed += slice;
        // For empty content the first pass is already the last, so deflate still runs with
        // Z_FINISH and writes a complete empty stream.
        flush = consumed == content.size() ? Z_FINISH : Z_NO_FLUSH;
        // deflate is called again while it fills all the room it was given. Room left over means
        // the slice was taken in, or, under Z_FINISH, that the stream is complete.
        do {
            if (produced == compressed->size())
                compressed->resize(compressed->size() + compressed->size() / 2 + 65536);
            const qsizetype room = std::min(compressed->size() - produced, kMaxSlice);
            stream.next_out = reinterpret_cast<Bytef *>(compressed->data() + produced);
            stream.avail_out = uInt(room);
            code = deflate(&stream, flush);
            produced += room - qsizetype(stream.avail_out);
            if (code == Z_STREAM_ERROR) {
                deflateEnd(&stream);
                *error = zlibError(code);
                return false;
            }
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    compressed->truncate(produced);
    return true;
}

// The buffer starts at four times the file size, at least 64 KiB, and doubles when full. On a
// data, memory or stream error, content is emptied and error gets zlib's message.
bool kvzInflate(QByteArrayView file, QByteArray *content, QString *error)
{
    z_stream stream{};
    int code = inflateInit2(&stream, 15);
    if (code != Z_OK) {
        *error = zlibError(code);
        return false;
    }
    content->resize(std::max<qsizetype>(65536, 4 * file.size()));
    qsizetype consumed = 0;
    qsizetype produced = 0;
    for (;;) {
        // A new slice is fed only after inflate has taken all of the previous one.
        if (stream.avail_in == 0 && consumed < file.size()) {
            const qsizetype slice = std::min(file.size() - consumed, kMaxSlice);
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(file.data() + consumed));
            stream.avail_in = uInt(slice);
            consumed += slice;
        }
        if (produced == content->size())
            content->resize(content->size() * 2);
        const qsizetype room = std::min(content->size() - produced, kMaxSlice);
        stream.next_out = reinterpret_cast<Bytef *>(content->data() + produced);
        stream.avail_out = uInt(room);
        code = inflate(&stream, Z_NO_FLUSH);
        produced += room - qsizetype(stream.avail_out);
        if (code == Z_STREAM_END)
            break; // whatever follows the stream is ignored
        // A preset dictionary is no part of the format: a wrong header.
        if (code == Z_NEED_DICT)
            code = Z_DATA_ERROR;
        if (code == Z_DATA_ERROR || code == Z_MEM_ERROR || code == Z_STREAM_ERROR) {
            inflateEnd(&stream);
            content->clear();
            *error = zlibError(code);
            return false;
        }
        // All the file read and inflate waiting for more: the stream was cut
        // short, and what it held is the content.
        if (stream.avail_in == 0 && consumed == file.size() && stream.avail_out != 0)
            break;
    }
    inflateEnd(&stream);
    content->truncate(produced);
    return true;
}

// FF FE selects little-endian and FE FF big-endian UTF-16, with the mark dropped. Anything else,
// including content shorter than two bytes, is read as Windows-1250.
LoadedText decodeKvzContent(QByteArrayView content, const EditorTextSink &sink)
{
    const auto startsWith = [&](char first, char second) {
        return content.size() >= 2 && content[0] == first && content[1] == second;
    };
    LoadedText result;
    if (startsWith(char(0xFF), char(0xFE)) || startsWith(char(0xFE), char(0xFF))) {
        const bool bigEndian = content[0] == char(0xFE);
        result = decodeUtf16ForEditor(content.sliced(2), bigEndian, sink);
        result.streamUtf16 = true;
    } else {
        result = decodeWindows1250ForEditor(content, sink);
    }
    return result;
}
