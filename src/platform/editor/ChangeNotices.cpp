#include "platform/editor/ChangeNotices.h"

#include "platform/editor/EditorAccessibility.h"

#include <Qsci/qsciscintillabase.h>

#include <QAccessible>
#include <QList>

namespace {

using Sci = QsciScintillaBase;

constexpr int kAfter = Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT;
constexpr int kBefore = Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE;
constexpr int kPerformedBy = Sci::SC_PERFORMED_USER | Sci::SC_PERFORMED_UNDO | Sci::SC_PERFORMED_REDO
                             | Sci::SC_MULTISTEPUNDOREDO | Sci::SC_LASTSTEPINUNDOREDO;
// The control lets a notice through when any of its bits is in the mask,
// the bits telling who made the change too: they go with the notice after.
constexpr int kAfterWithFlags = kAfter | kPerformedBy | Sci::SC_STARTACTION | Sci::SC_MULTILINEUNDOREDO;

QList<QPointer<ChangeNotices>> &allNotices()
{
    static QList<QPointer<ChangeNotices>> notices;
    return notices;
}

// Assistive technology that starts listening gets the control's notices.
class ActivationWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        for (const QPointer<ChangeNotices> &notices : allNotices())
            if (notices)
                notices->setDeferred(!active);
    }
};

void watchActivation()
{
    static const bool installed = [] {
        static ActivationWatch watch;
        QAccessible::installActivationObserver(&watch);
        return true;
    }();
    (void)installed;
}

} // namespace

ChangeNotices::ChangeNotices(QsciScintillaBase *editor)
    : QObject(editor), m_editor(editor)
{
    watchActivation();
    allNotices().append(this);
    connect(editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int, int, int, int, int, int) {
                if (m_deferred && (type & kBefore))
                    noticeBefore(position, type, length);
            });
    setDeferred(!assistiveTechnologyListens());
}

ChangeNotices::~ChangeNotices()
{
    allNotices().removeAll(this);
}

void ChangeNotices::setDeferred(bool on)
{
    announcePending();
    m_deferred = on;
    const long mask = m_editor->SendScintilla(Sci::SCI_GETMODEVENTMASK);
    // A mask of nothing is a load or a big edit in progress: it is put
    // back by whoever took it away, and then follows the new choice.
    if (mask == 0)
        return;
    m_editor->SendScintilla(Sci::SCI_SETMODEVENTMASK,
                            on ? (mask & ~kAfterWithFlags) | kBefore : mask | kAfterWithFlags);
}

void ChangeNotices::noticeBefore(int position, int type, int length)
{
    // The change before this one is made by now, and nothing since.
    announcePending();
    const int after = (type & Sci::SC_MOD_BEFOREINSERT) ? Sci::SC_MOD_INSERTTEXT : Sci::SC_MOD_DELETETEXT;
    m_pending = Pending{position, after | (type & kPerformedBy), length,
                        m_editor->SendScintilla(Sci::SCI_GETLINECOUNT)};
    if (!m_queued) {
        m_queued = true;
        QMetaObject::invokeMethod(this, [this] {
            m_queued = false;
            announcePending();
        }, Qt::QueuedConnection);
    }
}

void ChangeNotices::announcePending()
{
    if (!m_pending)
        return;
    const Pending change = *m_pending;
    m_pending.reset();
    const long linesAdded = m_editor->SendScintilla(Sci::SCI_GETLINECOUNT) - change.linesBefore;
    const long line = m_editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, long(change.position));
    emit m_editor->SCN_MODIFIED(change.position, change.type, nullptr, change.length, int(linesAdded),
                                int(line), 0, 0, 0, 0);
}
