#pragma once

#include "program/recovery/JournalEntry.h"

#include <QObject>
#include <QString>

#include <optional>

class FileWatch;
class LongWork;

// One open file, text or hex: its name, whether it changed since it was
// read or written, saving it, what the recovery journal keeps of it, and
// the long work it does. Windows show a document; features work on it.
class Document : public QObject {
    Q_OBJECT
public:
    // An untitled document named untitledName ("nienazwany1.txt").
    explicit Document(const QString &untitledName, QObject *parent = nullptr);
    ~Document() override;

    // The full path, or the untitled name.
    const QString &fileName() const { return m_fileName; }
    bool isUntitled() const;
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    // Writes the document to path; on failure *error says why (empty when
    // the user stopped it). A written document takes the name and is clean.
    bool saveAs(const QString &path, QString *error);
    // Writes the document to path and nothing else: no name, no modified flag.
    virtual bool write(const QString &path, QString *error) = 0;

    // What the crash-recovery journal keeps while the document is modified.
    virtual JournalEntry journalEntry() const = 0;
    // The same without keeping the window waiting: nothing yet while a big
    // text is copied in slices; journalEntryReady() follows. Changes made
    // meanwhile are in the entry it gives.
    virtual std::optional<JournalEntry> readyJournalEntry() { return journalEntry(); }
    // The journal needs no entry any more (the document was saved).
    virtual void dropJournalCopy() {}
    // The journal took journalEntry(): changes count from here.
    virtual void markJournaled() {}
    // What changed since the journal last took the document, as one change
    // to the text it took, or nothing when only a whole entry will do; the
    // journal has it from here.
    virtual std::optional<JournalChange> takeJournalChange() { return std::nullopt; }
    // Brings back what a journal kept, as modified; false with *error when
    // the entry cannot be brought back.
    virtual bool restore(const JournalEntry &entry, QString *error) = 0;

    // The file on disk as another program may change it meanwhile.
    FileWatch &watch() const { return *m_watch; }

    // Work on the document's data that may run long (saving a big file).
    LongWork &work() const { return *m_work; }
    // What the status bar shows while long work runs (a load, a save).
    struct Progress {
        QString what;
        int percent = 0;
    };
    virtual std::optional<Progress> progress() const;
    // Stops that work where it can stop safely.
    virtual void cancelWork();
    // False while work runs that must be seen to its end (a save).
    virtual bool mayClose() const;

signals:
    void fileNameChanged();
    void modifiedChanged();
    // The content changed (typing, an edit, an undo): the journal follows.
    void contentChanged();
    // Long work began, went on or ended: progress() tells.
    void progressChanged();
    // A save is about to write the file: the journal takes the text first,
    // so that a crash in the middle leaves it (the old content is the file's
    // or its copy's).
    void saveStarting();
    // readyJournalEntry() has an entry now.
    void journalEntryReady();

protected:
    void setFileName(const QString &fileName);

private:
    QString m_fileName;
    bool m_modified = false;
    LongWork *m_work;
    FileWatch *m_watch;
};
