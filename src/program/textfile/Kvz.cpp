/*
 * Writes and reads the KVZ format. writeKvzContent builds the uncompressed bytes in the chosen
 * encoding and hands them to a sink piece by piece. Deflater compresses those pieces as they come
 * and passes its output on through a fixed 256 KiB buffer, and deflateContent ties a content
 * writer to one Deflater and finishes the stream. kvzInflate reverses this into one growing
 * buffer, and decodeKvzContent turns the inflated bytes into editor text by their leading mark.
 */
#include "program/textfile/Kvz.h"

#include "platform/fileio/SystemErrorText.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace {

// zlib counts in 32-bit units: big buffers are handed over in slices.
constexpr qsizetype kMaxSlice = qsizetype(1) << 30;
constexpr qsizetype kOutputBuffer = qsizetype(1) << 18;

// One deflate stream whose output goes to a sink as it comes.
class Deflater {
public:
    // The sink is held by reference, so it must outlive the Deflater; deflateContent keeps both
    // within one call.
    explicit Deflater(const FileBytesSink &sink) : m_sink(sink), m_buffer(new char[kOutputBuffer]) {}

    ~Deflater()
    {
        if (m_started)
            deflateEnd(&m_stream);
    }

    bool start(QString *error)
    {
        // Window bits 15 make zlib write its own header and checksum, not raw deflate or gzip.
        const int code = deflateInit2(&m_stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
        m_started = code == Z_OK;
        if (!m_started)
            *error = zlibErrorText(code);
        return m_started;
    }

    // Feeds the bytes with Z_NO_FLUSH, or with Z_FINISH to end the stream.
    bool feed(const char *data, qsizetype size, int flush, QString *error)
    {
        qsizetype offset = 0;
        // The outer loop runs at least once, so a call with no bytes and Z_FINISH still reaches
        // deflate and closes the stream.
        do {
            const qsizetype slice = std::min(size - offset, kMaxSlice);
            m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data + offset));
            m_stream.avail_in = uInt(slice);
            offset += slice;
            // Only the last slice carries the caller's flush: 2.5 GiB of input goes in as 1 GiB, 1
            // GiB and 0.5 GiB, and only the third gets Z_FINISH.
            const int sliceFlush = offset == size ? flush : Z_NO_FLUSH;
            // A buffer filled to the last byte may leave output still inside zlib, so deflate is
            // called again until some room stays free.
            do {
                m_stream.next_out = reinterpret_cast<Bytef *>(m_buffer.get());
                m_stream.avail_out = uInt(kOutputBuffer);
                const int code = deflate(&m_stream, sliceFlush);
                if (code == Z_STREAM_ERROR) {
                    *error = zlibErrorText(code);
                    return false;
                }
                const qsizetype produced = kOutputBuffer - qsizetype(m_stream.avail_out);
                if (produced > 0)
                    m_sink(m_buffer.get(), produced);
            } while (m_stream.avail_out == 0);
        } while (offset < size);
        return true;
    }

private:
    const FileBytesSink &m_sink;
    std::unique_ptr<char[]> m_buffer;
    z_stream m_stream{};
    bool m_started = false;
};

// Feeds whatever content writer is given to a deflate stream.
template <typename WriteContent>
bool deflateContent(const FileBytesSink &fileSink, QString *error, WriteContent writeContent)
{
    Deflater deflater(fileSink);
    if (!deflater.start(error))
        return false;
    bool ok = true;
    writeContent([&](const char *data, qsizetype size) {
        // After one failure ok stays false and later pieces are skipped, which keeps the first
        // error text.
        ok = ok && deflater.feed(data, size, Z_NO_FLUSH, error);
    });
    return ok && deflater.feed(nullptr, 0, Z_FINISH, error);
}

} // namespace

void writeKvzContent(QByteArrayView editorUtf8, bool streamUtf16, LineFormat lineFormat, const FileBytesSink &sink)
{
    if (!streamUtf16) {
        const QByteArrayView separator =
            lineFormat == LineFormat::LineSeparator ? QByteArrayView("\r\n") : utf8Separator(lineFormat);
        writeWindows1250(editorUtf8, separator, Substitution::None, sink);
        return;
    }
    static constexpr char kMark[] = "\xFF\xFE";
    static constexpr char kCrLf[] = "\r\0\n\0";
    static constexpr char kLf[] = "\n\0";
    static constexpr char kCr[] = "\r\0";
    static constexpr char kLineSeparator[] = "\x28\x20";
    // The UTF-16 separators hold zero bytes, so their views are given explicit lengths; CR LF is
    // used for any format not named below.
    QByteArrayView separator(kCrLf, 4);
    if (lineFormat == LineFormat::Lf)
        separator = QByteArrayView(kLf, 2);
    else if (lineFormat == LineFormat::Cr)
        separator = QByteArrayView(kCr, 2);
    else if (lineFormat == LineFormat::LineSeparator)
        separator = QByteArrayView(kLineSeparator, 2);
    sink(kMark, 2);
    writeUtf16Le(editorUtf8, separator, sink);
}

QByteArray kvzContent(QByteArrayView editorUtf8, bool streamUtf16, LineFormat lineFormat)
{
    QByteArray content;
    // Room for the mark plus one or two bytes per input byte: 1000 bytes of UTF-8 in the UTF-16
    // form reserve 2002.
    content.reserve(2 + (streamUtf16 ? 2 : 1) * editorUtf8.size());
    writeKvzContent(editorUtf8, streamUtf16, lineFormat,
                    [&content](const char *data, qsizetype size) { content.append(data, size); });
    return content;
}

bool kvzWrite(QByteArrayView editorUtf8, bool streamUtf16, LineFormat lineFormat, const FileBytesSink &fileSink,
              QString *error, const FileBytesSink &contentSeen)
{
    return deflateContent(fileSink, error, [&](const FileBytesSink &contentSink) {
        // Without contentSeen the content goes straight to the deflater, with no extra call per
        // piece.
        if (!contentSeen) {
            writeKvzContent(editorUtf8, streamUtf16, lineFormat, contentSink);
            return;
        }
        writeKvzContent(editorUtf8, streamUtf16, lineFormat, [&](const char *data, qsizetype size) {
            contentSeen(data, size);
            contentSink(data, size);
        });
    });
}

bool kvzCompress(QByteArrayView content, QByteArray *compressed, QString *error)
{
    // compressed is cleared first, so on failure it holds only what was produced before the error.
    compressed->clear();
    return deflateContent([compressed](const char *data, qsizetype size) { compressed->append(data, size); }, error,
                          [&](const FileBytesSink &contentSink) { contentSink(content.data(), content.size()); });
}

bool kvzInflate(QByteArrayView file, QByteArray *content, QString *error)
{
    z_stream stream{};
    int code = inflateInit2(&stream, 15);
    if (code != Z_OK) {
        *error = zlibErrorText(code);
        return false;
    }
    // The first guess is four times the file size, at least 64 KiB; a 100 KiB file starts with 400
    // KiB of room.
    content->resize(std::max<qsizetype>(65536, 4 * file.size()));
    qsizetype consumed = 0;
    qsizetype produced = 0;
    for (;;) {
        // Input is handed over one slice at a time, and the next slice only once zlib has taken
        // all of the last.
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
            *error = zlibErrorText(code);
            return false;
        }
        // All the file read and inflate waiting for more: the stream was cut
        // short, and what it held is the content.
        if (stream.avail_in == 0 && consumed == file.size() && stream.avail_out != 0)
            break;
    }
    inflateEnd(&stream);
    // The buffer is cut back from its spare room to the bytes actually inflated.
    content->truncate(produced);
    return true;
}

LoadedText decodeKvzContent(QByteArrayView content, const EditorTextSink &sink)
{
    const DetectedEncoding detected = detectKvzContentEncoding(content);
    if (detected.encoding == TextEncoding::Windows1250)
        return decodeWindows1250ForEditor(content, sink);
    // UTF-16 content is decoded past its two-byte mark, whose length detectKvzContentEncoding
    // gives.
    LoadedText result = decodeUtf16ForEditor(content.sliced(detected.markBytes),
                                             detected.encoding == TextEncoding::Utf16Be, sink);
    result.streamUtf16 = true;
    return result;
}

QString zlibErrorText(int code)
{
    switch (code) {
    case Z_MEM_ERROR:
        // A memory error is worded as the system's own out-of-memory text.
        return systemErrorText(ENOMEM);
    case Z_DATA_ERROR:
        return QStringLiteral("Dane skompresowane są uszkodzone.");
    case Z_STREAM_ERROR:
        return QStringLiteral("To nie jest poprawny strumień danych skompresowanych.");
    case Z_BUF_ERROR:
        return QStringLiteral("Dane skompresowane są niepełne.");
    default:
        // Codes without the program's own wording fall back to zlib's text.
        return QString::fromLatin1(zError(code));
    }
}
