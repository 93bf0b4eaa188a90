#pragma once

#include <QHash>
#include <QObject>
#include <QTimer>

class Document;
class DocumentWindow;
class RecoveryJournal;

// Keeps the recovery journal in step with the document windows, text and hex.
// A document changed since it was last journaled is taken within a couple
// of seconds: whole the first time, then what changed. The copy is made on this
// thread (a memory copy; a big text's in slices between turns of the event
// loop), the writing on the journal's worker. A save takes
// what is owed at once and waits until it is on disk, so that the text being
// saved is in the journal until the save is done. A document that is saved
// or closed leaves the journal.
class DocumentJournal : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 2000;

    DocumentJournal(RecoveryJournal &journal, QObject *parent = nullptr);

    void follow(DocumentWindow *document);
    // Takes every owed document now.
    void takeOwed();

private:
    // A text's changes are appended to its file until they grow to half
    // the text (at least kLeastRewriteBytes) or kMostChanges of them: then
    // the whole text is written again, so that reading it back stays quick.
    static constexpr qint64 kLeastRewriteBytes = 1 << 20;
    static constexpr int kMostChanges = 32;

    struct State {
        int id = 0;
        bool textOwed = false;
        bool wholeOwed = false; // the next write is the whole text
        bool journaled = false; // its file holds a state of it
        qint64 wholeBytes = 0;   // the text last written whole
        qint64 changedBytes = 0; // the changes appended since
        int changes = 0;
    };
    bool appendChange(Document &document, State &state);
    void owe(DocumentWindow *document, bool textChanged);
    // now: at once, even a big text (else a big text is copied in slices
    // and taken when the copy is done).
    void take(DocumentWindow *document, State &state, bool now = false);
    void forget(DocumentWindow *document);

    RecoveryJournal &m_journal;
    QHash<DocumentWindow *, State> m_documents;
    QTimer m_timer;
    int m_lastId = 0;
};
