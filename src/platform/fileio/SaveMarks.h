#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A save that makes a file of its own beside the one it saves (a temporary
// file it renames over the target, or a copy of the old content while it
// rewrites the target where it stands) first leaves a mark in a folder the
// program looks at when it starts (WriteOptions::markFolder), and removes the
// mark once that file is gone again. A program killed in the middle leaves
// the mark, so the next start knows exactly which files were its own without
// looking through the disk: the file's path, its device and inode, and the
// process that wrote it.
struct SaveMark {
    enum class Kind {
        Temporary,  // new content not yet renamed over the target: useless once its writer ended
        OldContent, // a copy of the target's content before a rewrite in place
    };
    Kind kind = Kind::Temporary;
    QString target;          // the file being saved
    QString file;            // the temporary file or the copy
    quint64 device = 0;      // the file's identity when it was made
    quint64 inode = 0;
    bool overwriting = false; // OldContent: the copy is whole and the target is being rewritten
    QString writer;           // thisProcessStamp() of the process that saves
};

QByteArray encodeSaveMark(const SaveMark &mark);
std::optional<SaveMark> decodeSaveMark(QByteArrayView bytes);

// A mark while it lives: written when made (an empty folder marks nothing),
// removed when it goes.
class SaveMarkFile {
public:
    SaveMarkFile() = default;
    SaveMarkFile(const QString &folder, const SaveMark &mark) { make(folder, mark); }
    ~SaveMarkFile() { remove(); }
    SaveMarkFile(const SaveMarkFile &) = delete;
    SaveMarkFile &operator=(const SaveMarkFile &) = delete;

    // Writes the mark (removing one made before); an empty folder marks nothing.
    void make(const QString &folder, const SaveMark &mark);
    // Writes the mark's new state, synced, in one step.
    void update(const SaveMark &mark);
    void remove();

private:
    QString m_path;
    QStringList m_madeFolders; // innermost first
};

// A mark left by a save whose process has ended, and the mark's own file.
struct LeftSaveMark {
    SaveMark mark;
    QString path;
};

// The marks in folder whose writers no longer run. Marks of running
// processes, and files that are no marks, are left out.
QList<LeftSaveMark> leftSaveMarks(const QString &folder);

// A mark of this process for the file it has just made at path, open as fd.
SaveMark markForNewFile(SaveMark::Kind kind, const QString &target, const QString &path, int fd);

// True when the file the mark names is still the one the save made.
bool markedFileIsOurs(const SaveMark &mark);
