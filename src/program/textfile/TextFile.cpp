#include "program/textfile/TextFile.h"

#include "platform/fileio/SafeWrite.h"
#include "platform/fileio/SystemErrorText.h"
#include "platform/memory/MemoryLimit.h"
#include "program/AppPaths.h"
#include "program/textfile/Kvz.h"
#include "program/textfile/TextReader.h"
#include "program/textfile/TextSave.h"

#include <QDir>

#include <algorithm>
#include <QFileInfo>

namespace {

constexpr qsizetype kSlice = qsizetype(4) << 20;

std::optional<TextFileFormat> readWhole(TextReader &reader, const TextReceiver &receiver,
                                        QString *error)
{
    if (!reader.open(error))
        return std::nullopt;
    receiver.begin(reader.textSizeEstimate());
    while (!reader.atEnd())
        if (!reader.readSlice(kSlice, receiver.append, error))
            return std::nullopt;
    return reader.format();
}

QString writeError(const QString &path, const QString &reason)
{
    return fileErrorText(QStringLiteral("Nie można zapisać pliku"), path, reason);
}

// A file that must be rewritten where it stands, in a folder that takes no
// copy of its old content, leaves that copy in the settings folder. What a
// save makes beside the file is marked where the next start looks.
WriteOptions documentWriteOptions()
{
    WriteOptions options;
    options.spareFolder = AppPaths::settingsDir();
    options.markFolder = AppPaths::saveMarksDir();
    return options;
}

// Thrown through the writer when progress asks to stop; never leaves here.
struct WriteStopped {};

// Counts bytes towards a total and tells progress each new percent.
class ProgressCounter {
public:
    ProgressCounter(const WriteProgress &progress, qint64 total) : m_progress(progress), m_total(total) {}
    void add(qsizetype bytes)
    {
        m_done += bytes;
        const int percent = m_total > 0 ? int(std::min<qint64>(100, m_done * 100 / m_total)) : 100;
        if (percent != m_shown) {
            m_shown = percent;
            if (!m_progress(percent))
                throw WriteStopped{};
        }
    }

private:
    const WriteProgress &m_progress;
    qint64 m_total;
    qint64 m_done = 0;
    int m_shown = -1;
};

using Producer = std::function<bool(const ByteSink &, QString *, ProgressCounter *)>;

// Writes the file through produce, which counts its work on the counter
// (null without progress); a stop asked by progress is no error.
bool writeReporting(const QString &path, qint64 total, QString *error,
                    const WriteProgress &progress, const Producer &produce)
{
    bool stopped = false;
    const auto reporting = [&](const ByteSink &sink, QString *reason) {
        if (!progress)
            return produce(sink, reason, nullptr);
        ProgressCounter counter(progress, total);
        try {
            return produce(sink, reason, &counter);
        } catch (const WriteStopped &) {
            stopped = true;
            return false;
        }
    };
    QString reason;
    if (writeFileSafely(path, reporting, &reason, documentWriteOptions()))
        return true;
    *error = stopped ? QString() : writeError(path, reason);
    return false;
}

} // namespace

QString fileErrorText(const QString &what, const QString &path, const QString &reason)
{
    return QStringLiteral("%1 \"%2\". %3")
        .arg(what, QDir::toNativeSeparators(path), polishErrorText(reason));
}

std::optional<TextFileFormat> readTextFile(const QString &path, const TextReceiver &receiver,
                                           QString *error)
{
    return readWhole(*textFileReader(path), receiver, error);
}

std::optional<TextFileFormat> readCompressedFile(const QString &path,
                                                 const TextReceiver &receiver, QString *error)
{
    return readWhole(*compressedFileReader(path, memoryAvailable()), receiver, error);
}

bool writeTextFile(const QString &path, QByteArrayView editorUtf8, const SaveOptions &options,
                   QString *error, const WriteProgress &progress)
{
    // The file has about as many bytes as the text.
    return writeReporting(path, editorUtf8.size(), error, progress,
                          [&](const ByteSink &sink, QString *, ProgressCounter *counter) {
                              encodeForSave(editorUtf8, options.mode, options.unixEnds,
                                            options.bom, options.lineFormat,
                                            [&](const char *data, qsizetype size) {
                                                sink(data, size);
                                                if (counter)
                                                    counter->add(size);
                                            });
                              return true;
                          });
}

bool writeCompressedFile(const QString &path, QByteArrayView editorUtf8,
                         const TextFileFormat &format, QString *error,
                         const WriteProgress &progress)
{
    // Progress follows the content going in: two bytes a character in the
    // Unicode form, one in the 8-bit form.
    const qint64 content = format.streamUtf16 ? 2 * editorUtf8.size() : editorUtf8.size();
    return writeReporting(path, content, error, progress,
                          [&](const ByteSink &sink, QString *zlibError, ProgressCounter *counter) {
                              FileBytesSink seen;
                              if (counter)
                                  seen = [counter](const char *, qsizetype size) { counter->add(size); };
                              return kvzWrite(editorUtf8, format.streamUtf16, format.lineFormat,
                                              sink, zlibError, seen);
                          });
}

QString fileExtension(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 ? name.mid(dot).toLower() : QString();
}
