/*
 * Turns SaveMark records into a small line-based text and back, and keeps one mark file on disk
 * for as long as a save needs it. encodeSaveMark writes a header, seven "key: value" lines and
 * "end"; decodeSaveMark accepts only that exact shape. SaveMarkFile::make creates the mark folder,
 * writes the mark with mode 0600 under a random name and remembers which folders it had to create;
 * update rewrites the mark at the same path, and remove deletes the mark and those folders. At
 * start, leftSaveMarks gathers the marks whose writer has ended, and markedFileIsOurs checks
 * whether the named file still has the recorded device and inode.
 */
#include "platform/fileio/SaveMarks.h"

#include "platform/fileio/SafeWrite.h"
#include "platform/fileio/WriterProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <utility>

#include <sys/stat.h>

namespace {

const QByteArray kHeader = "KALVERO-SAVE 1";
const QString kSuffix = QStringLiteral(".kvs");

QByteArray pathBytes(const QString &path)
{
    // Every byte except unreserved ones and '/' becomes %XX, so a newline, a colon or a space in a
    // path cannot break the line format: "a b:c" is written as "a%20b%3Ac".
    return QFile::encodeName(path).toPercentEncoding("/");
}

QString pathFrom(const QByteArray &bytes)
{
    return QFile::decodeName(QByteArray::fromPercentEncoding(bytes));
}

// Makes the folder and the folders above it that are missing, the user's alone.
void makePrivateFolder(const QString &folder)
{
    if (QFileInfo::exists(folder))
        return;
    // The parent is made first; cleanPath drops a trailing slash, so the parent really is one
    // level up. The recursion ends at the root, which exists. A failed mkdir is ignored here and
    // shows up later as a failed writeMark.
    makePrivateFolder(QFileInfo(QDir::cleanPath(folder)).absolutePath());
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
}

bool writeMark(const QString &path, const SaveMark &mark)
{
    // markFolder stays empty, so writing a mark never makes a mark of its own.
    WriteOptions options;
    options.newFileMode = 0600;
    QString error;
    return writeFileSafely(path, encodeSaveMark(mark), &error, options);
}

} // namespace

QByteArray encodeSaveMark(const SaveMark &mark)
{
    QByteArray bytes = kHeader + '\n';
    bytes += "kind: ";
    bytes += mark.kind == SaveMark::Kind::Temporary ? "temporary" : "old-content";
    bytes += "\ntarget: " + pathBytes(mark.target);
    bytes += "\nfile: " + pathBytes(mark.file);
    bytes += "\ndevice: " + QByteArray::number(mark.device);
    bytes += "\ninode: " + QByteArray::number(mark.inode);
    bytes += "\nstate: ";
    bytes += mark.overwriting ? "overwriting" : "copying";
    // Spaces are kept because the stamp is space-separated; any other byte outside the unreserved
    // set is escaped.
    bytes += "\nwriter: " + mark.writer.toUtf8().toPercentEncoding(" ");
    bytes += "\nend\n";
    return bytes;
}

std::optional<SaveMark> decodeSaveMark(QByteArrayView bytes)
{
    const QList<QByteArray> lines = bytes.toByteArray().split('\n');
    // The header, seven fields, "end" and the empty piece after the last line end.
    if (lines.size() != 10 || lines.first() != kHeader || lines.at(8) != "end" || !lines.at(9).isEmpty())
        return std::nullopt;
    QHash<QByteArray, QByteArray> fields;
    for (qsizetype i = 1; i < 8; ++i) {
        // The first ": " splits the key from the value. A missing key reads as an empty value,
        // which fails the checks below. A repeated key keeps its last value.
        const qsizetype colon = lines.at(i).indexOf(": ");
        if (colon < 0)
            return std::nullopt;
        fields.insert(lines.at(i).left(colon), lines.at(i).mid(colon + 2));
    }
    SaveMark mark;
    const QByteArray kind = fields.value("kind");
    if (kind != "temporary" && kind != "old-content")
        return std::nullopt;
    mark.kind = kind == "temporary" ? SaveMark::Kind::Temporary : SaveMark::Kind::OldContent;
    mark.target = pathFrom(fields.value("target"));
    mark.file = pathFrom(fields.value("file"));
    bool deviceRead = false;
    bool inodeRead = false;
    mark.device = fields.value("device").toULongLong(&deviceRead);
    mark.inode = fields.value("inode").toULongLong(&inodeRead);
    const QByteArray state = fields.value("state");
    mark.overwriting = state == "overwriting";
    mark.writer = QString::fromUtf8(QByteArray::fromPercentEncoding(fields.value("writer")));
    // The state must be exactly "copying" or "overwriting". An empty or non-numeric device or
    // inode makes the mark invalid.
    if (!deviceRead || !inodeRead || (state != "copying" && !mark.overwriting)
        || mark.target.isEmpty() || mark.file.isEmpty())
        return std::nullopt;
    return mark;
}

void SaveMarkFile::make(const QString &folder, const SaveMark &mark)
{
    // Any earlier mark, and the folders made for it, go first, so one object owns at most one
    // mark.
    remove();
    if (folder.isEmpty())
        return;
    // The folders made for the mark go with it, when nothing else is in
    // them: a save leaves the settings folder as it found it.
    for (QString missing = QDir::cleanPath(QDir(folder).absolutePath());
         !QFileInfo::exists(missing) && missing != QDir::rootPath();
         missing = QFileInfo(missing).absolutePath())
        m_madeFolders.append(missing);
    makePrivateFolder(folder);
    // 16 hex digits, zero-padded, from a 64-bit random number.
    const QString name = QStringLiteral("zapis-%1").arg(QRandomGenerator::global()->generate64(), 16, 16,
                                                        QLatin1Char('0'));
    const QString path = QDir(folder).filePath(name + kSuffix);
    // m_path is set only after a successful write, so after a failed write update and remove leave
    // the disk alone.
    if (writeMark(path, mark))
        m_path = path;
}

void SaveMarkFile::update(const SaveMark &mark)
{
    if (!m_path.isEmpty())
        writeMark(m_path, mark);
}

void SaveMarkFile::remove()
{
    if (!m_path.isEmpty())
        QFile::remove(m_path);
    m_path.clear();
    // std::exchange empties the list, so a second remove() removes no folder. Innermost first
    // means each parent is already empty of its child by the time rmdir reaches it.
    for (const QString &folder : std::exchange(m_madeFolders, {}))
        QDir().rmdir(folder); // only while empty
}

QList<LeftSaveMark> leftSaveMarks(const QString &folder)
{
    QList<LeftSaveMark> left;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({u'*' + kSuffix}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // At most 64 KiB is read. A longer file is cut before its "end" line and is rejected.
        // Files that cannot be opened are skipped.
        std::optional<SaveMark> mark = decodeSaveMark(file.read(64 * 1024));
        if (mark && !processStillRuns(mark->writer))
            left.append(LeftSaveMark{std::move(*mark), file.fileName()});
    }
    return left;
}

bool markedFileIsOurs(const SaveMark &mark)
{
    struct stat now {};
    // lstat means a symbolic link put at the path does not count as the file that was made.
    if (::lstat(QFile::encodeName(mark.file).constData(), &now) != 0)
        return false;
    return S_ISREG(now.st_mode) && quint64(now.st_dev) == mark.device && quint64(now.st_ino) == mark.inode;
}

SaveMark markForNewFile(SaveMark::Kind kind, const QString &target, const QString &path, int fd)
{
    SaveMark mark;
    mark.kind = kind;
    mark.target = target;
    mark.file = path;
    struct stat made {};
    // When fstat fails, device and inode stay 0.
    if (::fstat(fd, &made) == 0) {
        mark.device = quint64(made.st_dev);
        mark.inode = quint64(made.st_ino);
    }
    mark.writer = thisProcessStamp();
    return mark;
}
