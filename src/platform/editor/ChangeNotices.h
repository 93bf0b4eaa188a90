#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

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
class ChangeNotices : public QObject {
public:
    explicit ChangeNotices(QsciScintillaBase *editor);
    ~ChangeNotices() override;

    // Gives the notice of the change made last, if it is still owed.
    void announcePending();
    // Gives the notices here (true: no assistive technology listens), or
    // leaves them to the control.
    void setDeferred(bool on);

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
};
