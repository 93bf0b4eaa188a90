/*
 * Reads a plain or zlib-compressed text file slice by slice and hands its editor text to a sink,
 * so a caller can show progress and stop between slices. open() must come first; each readSlice()
 * then goes on from where the last one stopped, and once the base's m_atEnd is set, further calls
 * do nothing. Both readers feed a SliceDecoder that keeps partial characters across slices, and
 * they copy its line breaks into the base's m_breaks after every slice. format() builds the saved
 * form from m_breaks, m_streamUtf16 and m_withBom, so it is complete only after the last slice.
 */
#include "program/textfile/TextReader.h"

#include "program/textfile/Kvz.h"
#include "program/textfile/SliceDecoder.h"

#include <QFile>

#include <zlib.h>

#include <algorithm>

namespace {

constexpr qsizetype kInspectedBytes = 16384; // the start that tells the encoding
constexpr qsizetype kInflateChunk = qsizetype(1) << 18;

QString openError(const QString &path, const QFile &file)
{
    return fileErrorText(QStringLiteral("Nie można otworzyć pliku"), path, file.errorString());
}

QString readError(const QString &path, const QFile &file)
{
    return fileErrorText(QStringLiteral("Błąd odczytu pliku"), path, file.errorString());
}

// The editor text a start of a text gives, scaled to the whole with a margin.
qsizetype estimateFromStart(QByteArrayView start, SliceDecoder::Encoding encoding, qint64 whole)
{
    if (start.isEmpty())
        return 0;
    qsizetype produced = 0;
    SliceDecoder sample(encoding);
    const EditorTextSink count = [&produced](const char *, qsizetype n) { produced += n; };
    // When the sample already holds the whole text, the decoder is told so; it then finishes any
    // trailing character, and the count is exact.
    const bool all = start.size() >= whole;
    sample.feed(start, all, count);
    // Bytes the decoder keeps back for an unfinished character have produced nothing yet, so they
    // are left out of the ratio.
    const qsizetype taken = start.size() - sample.pending();
    if (all || taken == 0)
        return produced;
    // For example, 16384 bytes giving 20000 in a 1000000-byte text: 20000 / 16384 × 1000000 × 1.02
    // + 4096 gives about 1249213.
    return qsizetype(double(produced) / double(taken) * double(whole) * 1.02) + 4096;
}

class PlainTextReader : public TextReader {
public:
    explicit PlainTextReader(const QString &path) : m_file(path) {}

    bool open(QString *error) override
    {
        if (!m_file.open(QIODevice::ReadOnly)) {
            *error = openError(m_file.fileName(), m_file);
            return false;
        }
        m_fileSize = m_file.size();
        const QByteArray start = m_file.read(kInspectedBytes);
        // A file shorter than the inspected start must come back whole; reading fewer bytes than
        // that is a read error.
        if (start.size() < std::min<qint64>(kInspectedBytes, m_fileSize)) {
            *error = readError(m_file.fileName(), m_file);
            return false;
        }
        const DetectedEncoding detected = detectEncoding(start);
        const TextEncoding encoding = detected.encoding;
        const qsizetype bom = detected.markBytes;
        m_withBom = bom > 0;
        // This is true for UTF-8 as well as UTF-16; only an 8-bit file clears it.
        m_streamUtf16 = encoding != TextEncoding::Windows1250;
        m_decoder.emplace(encoding);
        // The mark is neither decoded nor counted in the size that the estimate is scaled to.
        m_estimate = estimateFromStart(QByteArrayView(start).sliced(bom), encoding, m_fileSize - bom);
        // The inspected start is read again by the slices. Seeking past the mark makes the first
        // slice begin at the text.
        m_file.seek(bom);
        m_position = bom;
        return true;
    }

    bool readSlice(qsizetype fileBytes, const EditorTextSink &sink, QString *error) override
    {
        if (m_atEnd)
            return true;
        // A request of zero still reads one byte, so a caller's loop cannot stall.
        m_buffer.resize(std::max<qsizetype>(fileBytes, 1));
        const qint64 got = m_file.read(m_buffer.data(), m_buffer.size());
        if (got < 0) {
            *error = readError(m_file.fileName(), m_file);
            return false;
        }
        m_position += got;
        // Either a short read or reaching the size seen at open ends the file. The decoder is then
        // told to flush what it holds.
        m_atEnd = got < m_buffer.size() || m_position >= m_fileSize;
        m_decoder->feed(QByteArrayView(m_buffer).first(got), m_atEnd, sink);
        m_breaks = m_decoder->breaks();
        return true;
    }

private:
    QFile m_file;
    QByteArray m_buffer;
    std::optional<SliceDecoder> m_decoder;
};

class CompressedTextReader : public TextReader {
public:
    CompressedTextReader(const QString &path, std::optional<qint64> memoryLimit)
        : m_file(path), m_memoryLimit(memoryLimit)
    {
    }
    ~CompressedTextReader() override
    {
        // inflateEnd is called only after inflateInit2 succeeded, because the stream holds no zlib
        // state otherwise.
        if (m_started)
            inflateEnd(&m_stream);
    }

    bool open(QString *error) override
    {
        if (!m_file.open(QIODevice::ReadOnly)) {
            *error = openError(m_file.fileName(), m_file);
            return false;
        }
        m_fileSize = m_file.size();
        // A window of 15 bits with no offset expects a zlib header. Raw deflate and gzip data fail
        // as data errors.
        const int code = inflateInit2(&m_stream, 15);
        m_started = code == Z_OK;
        if (!m_started)
            *error = zlibErrorText(code);
        return m_started;
    }

    // Inflates until about `bytes` of content came out: a small file can
    // hold a huge content, so the slice is measured on what it gives.
    bool readSlice(qsizetype bytes, const EditorTextSink &sink, QString *error) override
    {
        if (m_atEnd)
            return true;
        m_output.resize(kInflateChunk);
        qsizetype produced = 0;
        // The output can pass `bytes` by up to one chunk, since the loop checks only between
        // inflate calls.
        while (produced < bytes) {
            if (m_stream.avail_in == 0 && !m_fileEnded) {
                m_input.resize(kInflateChunk);
                const qint64 got = m_file.read(m_input.data(), m_input.size());
                if (got < 0) {
                    *error = readError(m_file.fileName(), m_file);
                    return false;
                }
                m_fileEnded = got < m_input.size() || m_file.atEnd();
                m_stream.next_in = reinterpret_cast<Bytef *>(m_input.data());
                m_stream.avail_in = uInt(got);
            }
            m_stream.next_out = reinterpret_cast<Bytef *>(m_output.data());
            m_stream.avail_out = uInt(m_output.size());
            int code = inflate(&m_stream, Z_NO_FLUSH);
            // The position counts compressed bytes consumed, which is what progress against the
            // file size needs.
            m_position = qint64(m_stream.total_in);
            const qsizetype out = m_output.size() - qsizetype(m_stream.avail_out);
            produced += out;
            // A preset dictionary is no part of the format: a wrong header.
            if (code == Z_NEED_DICT)
                code = Z_DATA_ERROR;
            if (code == Z_DATA_ERROR || code == Z_MEM_ERROR || code == Z_STREAM_ERROR) {
                *error = zlibErrorText(code);
                return false;
            }
            // The output is taken before the result code is acted on, so the last bytes before the
            // stream's end are decoded too.
            if (!take(QByteArrayView(m_output).first(out), sink, error))
                return false;
            if (code == Z_STREAM_END)
                return finish(sink); // whatever follows the stream is ignored
            // A stream cut short gives what it held: once the file is read,
            // zlib is asked until it has nothing more (it may hold output
            // that did not fit the last buffer).
            if (m_stream.avail_in == 0 && m_fileEnded && out == 0)
                return finish(sink);
        }
        return true;
    }

private:
    // Content bytes as they come: the first two tell the form; the rest is
    // decoded once the memory the text needs is known to be there.
    bool take(QByteArrayView content, const EditorTextSink &sink, QString *error)
    {
        m_content += content.size();
        // The limit is checked against all content inflated so far, before any of it is decoded. A
        // small file that inflates to too much fails early.
        if (m_memoryLimit && editorMemoryFor(m_content) > *m_memoryLimit) {
            *error = insufficientMemoryText();
            return false;
        }
        if (!m_decoder) {
            m_head.append(content.data(), content.size());
            // Content can arrive one byte at a time. Until two bytes are there, the mark cannot be
            // told, so nothing is decoded.
            if (m_head.size() < 2)
                return true;
            const qsizetype mark = startDecoder();
            // Only the mark's bytes are skipped from the held start; the rest goes to the decoder
            // with the slices that follow.
            m_decoder->feed(QByteArrayView(m_head).sliced(mark), false, sink);
            m_head.clear();
        } else {
            m_decoder->feed(content, false, sink);
        }
        m_breaks = m_decoder->breaks();
        return true;
    }

    // The form told by the content's first bytes; returns the mark's length.
    qsizetype startDecoder()
    {
        const DetectedEncoding detected = detectKvzContentEncoding(m_head);
        m_streamUtf16 = detected.encoding != TextEncoding::Windows1250;
        m_decoder.emplace(detected.encoding);
        return detected.markBytes;
    }

    bool finish(const EditorTextSink &sink)
    {
        // A content of zero or one byte never started a decoder. It is decoded as 8-bit text,
        // including that one byte.
        if (!m_decoder) { // fewer than two bytes of content: 8-bit
            startDecoder();
            m_decoder->feed(m_head, true, sink);
        } else {
            m_decoder->feed({}, true, sink);
        }
        m_breaks = m_decoder->breaks();
        m_atEnd = true;
        return true;
    }

    QFile m_file;
    std::optional<qint64> m_memoryLimit;
    // Zero-initialised allocator fields make zlib use its default allocation.
    z_stream m_stream{};
    bool m_started = false;
    QByteArray m_input;
    QByteArray m_output;
    bool m_fileEnded = false;
    QByteArray m_head;
    // This counts every inflated byte, the mark included, and is what the memory limit is measured
    // on.
    qint64 m_content = 0;
    std::optional<SliceDecoder> m_decoder;
};

} // namespace

TextFileFormat TextReader::format() const
{
    return TextFileFormat{m_breaks.lineFormat(), m_streamUtf16, m_withBom};
}

std::unique_ptr<TextReader> textFileReader(const QString &path)
{
    return std::make_unique<PlainTextReader>(path);
}

std::unique_ptr<TextReader> compressedFileReader(const QString &path,
                                                 std::optional<qint64> memoryLimit)
{
    return std::make_unique<CompressedTextReader>(path, memoryLimit);
}

QString insufficientMemoryText()
{
    // A lack of memory is reported with the same text as zlib's memory error.
    return zlibErrorText(Z_MEM_ERROR);
}
