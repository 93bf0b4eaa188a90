#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QAccessibleEvent;
class QsciScintillaBase;

// The control tells of every change to its text twice: before it is made
// (cheaply) and after. The notice after also goes through the control's
// accessibility layer, which counts the characters from the start of the
// text to the change: megabytes per key at the end of a big text. While no
// assistive technology listens, the editor takes only the notices before
// and gives each change's notice after itself, as the control would have,
// with the text as the change left it: at the next change, when the event
// that made it is handled, or from the event loop for a change made by the
// program itself.
//
// While assistive technology listens, the control tells it of every change
// with the change's place as a count of characters from the start of the
// text. A command that makes many changes over one stretch (replace all, a
// megabyte at a time; its undo) is told as one change instead, the stretch
// from the first changed byte to the last, between beginBatch() and
// endBatch(). As Qt's own text widgets do, the removed text is told by its
// length only (as spaces).
class ChangeNotices : public QObject {
public:
    explicit ChangeNotices(QsciScintillaBase *editor);
    ~ChangeNotices() override;

    // Gives the notice of the change made last, if it is still owed.
    void announcePending();
    // Gives the notices here (true: no assistive technology listens), or
    // leaves them to the control.
    void setDeferred(bool on);

    // Where a batch is told: Qt's bridge (nullptr), or a test's record.
    using Teller = void (*)(QAccessibleEvent *);
    static void setTeller(Teller tell);

    // Batches nest; the outermost tells. The text told of a big batch is made
    // a few megabytes at a time, with between() run after each (to let the
    // window paint).
    void beginBatch();
    void endBatch(const std::function<void()> &between = {});

private:
    void noticeBefore(int position, int type, int length);

    struct Pending {
        int position;
        int type; // the notice after: inserted or deleted, and by whom
        int length;
        long linesBefore;
    };
    QsciScintillaBase *m_editor;
    std::optional<Pending> m_pending;
    bool m_deferred = false;
    bool m_queued = false;

    void tellBatch(const std::function<void()> &between);
    // The characters of the text's bytes [start, end), as the control counts them.
    long countCharacters(long start, long end) const;
    // The text's bytes [start, end) in one piece, valid until the next change.
    const char *bytesAt(long start, long end) const;
    // Where a slice of at most size bytes from start ends: at a character
    // start before end, or at end.
    long sliceEnd(long start, long end, long size) const;

    // What the changes of a batch touched: the bytes before `first` and the
    // last `unchangedTail` bytes of the text stayed as they were.
    struct Batch {
        int depth = 0;
        bool telling = false; // assistive technology listens
        long first = -1;
        long unchangedTail = 0;
        long removedCharacters = 0;
        long insertedCharacters = 0;
        // The text inserted and not yet counted: one stretch of the text as
        // it is now, until the insertions are counted one by one.
        long insertedFrom = -1;
        long insertedTo = -1;
        bool insertionsCounted = false;
    };
    void noteInserted(long position, long length);
    // Counts the stretch inserted (moved by shift since), and every insertion
    // from now on as it is made.
    void countInserted(long shift);
    Batch m_batch;
};
