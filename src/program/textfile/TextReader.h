#pragma once

#include "program/textfile/TextFile.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

// Reads a text file into the editor's form a slice at a time, so that a big
// file loads while the window goes on painting and can be stopped between
// two slices. Reading all slices gives exactly the text of reading the whole.
class TextReader {
public:
    virtual ~TextReader() = default;

    // Opens the file and reads what tells its form. False and *error when it cannot.
    virtual bool open(QString *error) = 0;
    // Decodes about fileBytes more bytes of the file into sink. False and
    // *error when the file cannot be read, its data are damaged or the text
    // would not fit into memory; the text handed over so far is then no use.
    virtual bool readSlice(qsizetype fileBytes, const EditorTextSink &sink, QString *error) = 0;
    bool atEnd() const { return m_atEnd; }

    qint64 fileSize() const { return m_fileSize; }
    qint64 position() const { return m_position; } // bytes of the file read so far
    // The editor text the whole file gives, a little over; 0 when unknown.
    qsizetype textSizeEstimate() const { return m_estimate; }
    TextFileFormat format() const;

protected:
    qint64 m_fileSize = 0;
    qint64 m_position = 0;
    qsizetype m_estimate = 0;
    bool m_atEnd = false;
    bool m_streamUtf16 = false;
    bool m_withBom = false;
    LineBreaks m_breaks;
};

// A text file of any of the encodings the program reads.
std::unique_ptr<TextReader> textFileReader(const QString &path);

// A compressed (KVZ) file. memoryLimit: the bytes the program may still take;
// a content that would need more stops with insufficientMemoryText()
// before it is taken. Damaged data give zlib's text for them.
std::unique_ptr<TextReader> compressedFileReader(const QString &path,
                                                 std::optional<qint64> memoryLimit);

// The editor keeps the text and a style byte per byte of it: what loading a
// text of this many bytes costs in memory, with a margin.
constexpr qint64 editorMemoryFor(qint64 textBytes) { return textBytes * 5 / 2; }

// zlib's text for a text that does not fit into memory.
QString insufficientMemoryText();
