/*
 * Loads, saves and journals a document edited as bytes. open() maps the file into the ByteBuffer
 * and follows it on disk, and edited() marks the bytes changed. write() saves through
 * saveWithBackup as long work, then rebases the buffer onto the saved file. journalEntry() and
 * restore() carry the buffer's patch as the journal entry's text. m_loadedPath and m_dataChanged
 * together decide whether a save keeps a backup of the loaded file.
 */
#include "model/HexDocument.h"

#include "model/BufferPatch.h"
#include "model/FileWatch.h"
#include "model/LongWork.h"
#include "platform/fileio/BackupSave.h"
#include "platform/fileio/SafeWrite.h"
#include "program/AppPaths.h"
#include "program/textfile/TextFile.h"

#include <QFileInfo>

#include <atomic>

HexDocument::HexDocument(const QString &untitledName, QObject *parent)
    : Document(untitledName, parent)
{
}

HexDocument::~HexDocument() = default;

bool HexDocument::open(const QString &fileName, QString *error)
{
    QString reason;
    if (!m_buffer.load(fileName, &reason)) {
        *error = fileErrorText(QStringLiteral("Nie można otworzyć pliku"), fileName, reason);
        return false;
    }
    m_loadedPath = QFileInfo(fileName).absoluteFilePath();
    m_dataChanged = false;
    setFileName(fileName);
    watch().follow(fileName);
    setModified(false);
    emit replaced();
    return true;
}

void HexDocument::edited()
{
    m_dataChanged = true;
    setModified(true);
    emit contentChanged();
}

bool HexDocument::write(const QString &fileName, QString *error)
{
    const auto sameFile = [](const QString &a, const QString &b) {
        return QFileInfo(resolveWriteTarget(a)).absoluteFilePath()
               == QFileInfo(resolveWriteTarget(b)).absoluteFilePath();
    };
    BackupSaveOptions options;
    // A backup is kept only when the bytes changed and both paths, after resolveWriteTarget, name
    // the very file the buffer was loaded from; an unchanged buffer, or a save to another file,
    // keeps none.
    options.keepBackup = m_dataChanged && !m_loadedPath.isEmpty() && sameFile(fileName, m_loadedPath);
    options.markFolder = AppPaths::saveMarksDir();
    const qint64 size = m_buffer.size();
    QString reason;
    // The worker reads the pieces as they lie: the control refuses edits
    // until it is done.
    const bool written = work().run(
        QStringLiteral("Zapisywanie pliku ") + QFileInfo(fileName).fileName(), size, false,
        [&](const LongWork::Progress &progress) {
            const auto told = [&](qint64 done) {
                // Percent is done * 100 / size: 3 MB done of 12 MB gives 25; the size check keeps
                // an empty buffer from dividing by zero.
                if (progress && size > 0)
                    progress(int(done * 100 / size));
            };
            return saveWithBackup(
                fileName, [&](int fd) { return m_buffer.writeTo(fd, told); }, &reason, options);
        });
    if (!written) {
        *error = fileErrorText(QStringLiteral("Nie można zapisać pliku"), fileName, reason);
        return false;
    }
    // From here the saved file is what the bytes are read from. Should it not
    // map, the old pieces stay valid: the old file was never written.
    QString ignored;
    if (m_buffer.rebase(fileName, &ignored))
        m_loadedPath = QFileInfo(fileName).absoluteFilePath();
    m_dataChanged = false;
    emit rebased();
    return true;
}

JournalEntry HexDocument::journalEntry() const
{
    JournalEntry entry;
    entry.kind = JournalEntry::Kind::Hex;
    entry.name = fileName();
    entry.untitled = isUntitled();
    entry.text = encodeBufferPatch(m_buffer.patch());
    return entry;
}

bool HexDocument::restore(const JournalEntry &entry, QString *error)
{
    QString reason;
    const auto patch = decodeBufferPatch(entry.text, &reason);
    const bool restored = patch && m_buffer.applyPatch(*patch, &reason);
    // On failure the path is cleared and the changed flag is false, so a later save keeps no
    // backup.
    m_loadedPath = restored ? m_buffer.baseFile() : QString();
    m_dataChanged = restored;
    // replaced() goes out whether or not the patch applied, so the view starts again from the top
    // either way.
    emit replaced();
    if (!restored) {
        *error = fileErrorText(QStringLiteral("Nie można przywrócić dokumentu"), entry.name, reason);
        return false;
    }
    if (!entry.untitled) {
        setFileName(entry.name);
        watch().follow(entry.name);
    }
    setModified(true);
    return true;
}
