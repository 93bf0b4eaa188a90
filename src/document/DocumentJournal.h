#pragma once

#include <QHash>
#include <QObject>
#include <QTimer>

class RecoveryJournal;
class DocumentWindow;

// Keeps the recovery journal in step with the document windows, text and hex. A document
// changed since it was last journaled is taken again within a couple of
// seconds: a copy of its state on this thread (a memory copy), the writing on
// the journal's worker. A save takes what is owed at once, so that the text
// being saved is in the journal until the save is done. A document that is
// saved or closed leaves the journal.
class DocumentJournal : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 2000;

    DocumentJournal(RecoveryJournal &journal, QObject *parent = nullptr);

    void follow(DocumentWindow *document);
    // Takes every owed document now.
    void takeOwed();

private:
    struct State {
        int id = 0;
        bool textOwed = false;
        bool journaled = false; // its file holds a state of it
    };
    void owe(DocumentWindow *document, bool textChanged);
    void take(DocumentWindow *document, State &state);
    void forget(DocumentWindow *document);

    RecoveryJournal &m_journal;
    QHash<DocumentWindow *, State> m_documents;
    QTimer m_timer;
    int m_lastId = 0;
};
