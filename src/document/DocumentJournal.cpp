/*
 * Tracks each followed DocumentWindow with a State keyed on the window, whose ids count up from 1.
 * Content and modified-flag signals mark a document owed and start a single-shot timer. On
 * timeout, take() visits every document: an unmodified one leaves the journal, and an owed
 * modified one appends its latest change or writes its whole text. A save takes its document at
 * once and flushes. Closing or destroying a window forgets it and removes its entry.
 */
#include "document/DocumentJournal.h"

#include "ui/DocumentWindow.h"
#include "program/recovery/RecoveryJournal.h"

#include <algorithm>

DocumentJournal::DocumentJournal(RecoveryJournal &journal, QObject *parent)
    : QObject(parent), m_journal(journal)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &DocumentJournal::takeOwed);
}

void DocumentJournal::follow(DocumentWindow *document)
{
    m_documents.insert(document, State{++m_lastId});
    connect(&document->document(), &Document::contentChanged, this,
            [this, document] { owe(document, true); });
    // Saving clears the modified mark, a restored text sets it.
    connect(&document->document(), &Document::modifiedChanged, this,
            [this, document] { owe(document, false); });
    connect(&document->document(), &Document::saveStarting, this, [this, document] {
        if (const auto it = m_documents.find(document); it != m_documents.end()) {
            take(document, it.value(), true);
            // A crash in the middle of the save must find the text there.
            m_journal.flush();
        }
    });
    connect(&document->document(), &Document::journalEntryReady, this, [this, document] {
        if (const auto it = m_documents.find(document); it != m_documents.end() && it->wholeOwed)
            take(document, it.value());
    });
    connect(document, &DocumentWindow::closing, this, [this, document] { forget(document); });
    connect(document, &QObject::destroyed, this, [this, document] { forget(document); });
}

void DocumentJournal::owe(DocumentWindow *document, bool textChanged)
{
    const auto it = m_documents.find(document);
    if (it == m_documents.end())
        return;
    // A modified-flag change owes text only when the document became modified. When it became
    // unmodified, the timer still runs so that take() removes the entry.
    if (textChanged)
        it->textOwed = true;
    else if (document->document().isModified() == it->journaled)
        return; // a caret move: nothing for the journal
    else
        it->textOwed = document->document().isModified();
    // A running timer is not restarted, so every change within the interval is taken together, two
    // seconds after the first.
    if (!m_timer.isActive())
        m_timer.start(kIntervalMs);
}

void DocumentJournal::takeOwed()
{
    for (auto it = m_documents.begin(); it != m_documents.end(); ++it)
        take(it.key(), it.value());
}

void DocumentJournal::take(DocumentWindow *document, State &state, bool now)
{
    Document &taken = document->document();
    if (!taken.isModified()) {
        if (state.journaled)
            m_journal.remove(state.id);
        taken.dropJournalCopy();
        state.journaled = false;
        state.textOwed = false;
        state.wholeOwed = false;
        return;
    }
    if (!state.textOwed && !state.wholeOwed)
        return;
    // Half a text is no state to come back to: try again after the load.
    if (taken.progress()) {
        m_timer.start(kIntervalMs);
        return;
    }
    state.textOwed = false;
    // Once a whole text is owed, no change may follow the old one.
    if (!state.wholeOwed && appendChange(taken, state))
        return;
    state.wholeOwed = true;
    // readyJournalEntry may not have the copy yet. In that case wholeOwed stays set until
    // journalEntryReady calls take again.
    std::optional<JournalEntry> entry = now ? taken.journalEntry() : taken.readyJournalEntry();
    if (!entry)
        return; // journalEntryReady() brings it back here
    if (now)
        taken.dropJournalCopy();
    taken.markJournaled();
    state.wholeOwed = false;
    state.wholeBytes = entry->text.size();
    state.changedBytes = 0;
    state.changes = 0;
    m_journal.write(state.id, std::move(*entry));
    state.journaled = true;
}

bool DocumentJournal::appendChange(Document &document, State &state)
{
    // After 32 appended changes, a write that was never whole, or a journal asking for the whole
    // text, appendChange returns false and take writes the text whole.
    if (!state.journaled || state.changes >= kMostChanges || m_journal.needsWhole(state.id))
        return false;
    std::optional<JournalChange> change = document.takeJournalChange();
    if (!change)
        return false;
    if (change->removed == 0 && change->inserted.isEmpty())
        return true; // changed and changed back
    const qint64 bytes = change->inserted.size();
    // The limit is the larger of 1 MiB and half the last whole text. A 10 MB text may gather 5 MB
    // of inserted bytes, and a 100 KB text 1 MiB, before it is rewritten whole.
    if (state.changedBytes + bytes > std::max(kLeastRewriteBytes, state.wholeBytes / 2))
        return false;
    state.changedBytes += bytes;
    ++state.changes;
    m_journal.append(state.id, std::move(*change));
    return true;
}

void DocumentJournal::forget(DocumentWindow *document)
{
    const auto it = m_documents.find(document);
    if (it == m_documents.end())
        return;
    // Only a document whose file holds a state has an entry to remove.
    if (it->journaled)
        m_journal.remove(it->id);
    m_documents.erase(it);
}
