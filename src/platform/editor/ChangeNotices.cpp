#include "platform/editor/ChangeNotices.h"

#include "platform/editor/EditorAccessibility.h"
#include "platform/editor/Utf8Characters.h"
#include "platform/memory/HugePages.h"

#include <Qsci/qsciscintillabase.h>

#include <QAccessible>
#include <QByteArrayView>
#include <QList>

#include <algorithm>

namespace {

using Sci = QsciScintillaBase;

constexpr int kAfter = Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT;
constexpr int kBefore = Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE;
constexpr int kPerformedBy = Sci::SC_PERFORMED_USER | Sci::SC_PERFORMED_UNDO | Sci::SC_PERFORMED_REDO
                             | Sci::SC_MULTISTEPUNDOREDO | Sci::SC_LASTSTEPINUNDOREDO;
// The control lets a notice through when any of its bits is in the mask,
// the bits telling who made the change too: they go with the notice after.
constexpr int kAfterWithFlags = kAfter | kPerformedBy | Sci::SC_STARTACTION | Sci::SC_MULTILINEUNDOREDO;

ChangeNotices::Teller teller = QAccessible::updateAccessibility;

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
    if (m_batch.depth > 0 && m_batch.telling) {
        const long lengthBefore = m_editor->SendScintilla(Sci::SCI_GETLENGTH);
        const bool deletion = type & Sci::SC_MOD_BEFOREDELETE;
        const long changeEnd = position + (deletion ? length : 0);
        const bool firstChange = m_batch.first < 0;
        m_batch.first = firstChange ? position : std::min<long>(m_batch.first, position);
        m_batch.unchangedTail = firstChange ? lengthBefore - changeEnd
                                            : std::min(m_batch.unchangedTail, lengthBefore - changeEnd);
        if (deletion) {
            m_batch.removedCharacters += countCharacters(position, changeEnd);
            if (changeEnd <= m_batch.insertedFrom) {
                m_batch.insertedFrom -= length;
                m_batch.insertedTo -= length;
            } else if (m_batch.insertedFrom >= 0 && position < m_batch.insertedTo) {
                countInserted(0); // what was inserted is taken away again
            }
        }
    }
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
    if (m_batch.depth > 0 && m_batch.telling && (change.type & Sci::SC_MOD_INSERTTEXT))
        noteInserted(change.position, change.length);
    const long linesAdded = m_editor->SendScintilla(Sci::SCI_GETLINECOUNT) - change.linesBefore;
    const long line = m_editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, long(change.position));
    emit m_editor->SCN_MODIFIED(change.position, change.type, nullptr, change.length, int(linesAdded),
                                int(line), 0, 0, 0, 0);
}

// The text a batch inserts is counted once it is told, where it is all one
// stretch (replace all, a piece after the other; its undo, a piece before
// the other); from the first insertion that is not, every insertion at once.
void ChangeNotices::noteInserted(long position, long length)
{
    Batch &b = m_batch;
    if (b.insertionsCounted) {
        b.insertedCharacters += countCharacters(position, position + length);
    } else if (b.insertedFrom < 0) {
        b.insertedFrom = position;
        b.insertedTo = position + length;
    } else if (b.insertedFrom <= position && position <= b.insertedTo) {
        b.insertedTo += length; // at either end of the stretch or inside it
    } else {
        // Apart from the stretch, which moved if this came before it.
        countInserted(position < b.insertedFrom ? length : 0);
        b.insertedCharacters += countCharacters(position, position + length);
    }
}

void ChangeNotices::countInserted(long shift)
{
    Batch &b = m_batch;
    if (b.insertedFrom >= 0)
        b.insertedCharacters += countCharacters(b.insertedFrom + shift, b.insertedTo + shift);
    b.insertedFrom = b.insertedTo = -1;
    b.insertionsCounted = true;
}

void ChangeNotices::beginBatch()
{
    if (m_batch.depth++ > 0)
        return;
    // While nobody listens, the notices are the editor's already and cost nothing.
    m_batch = Batch{1, !m_deferred};
    if (m_batch.telling)
        setDeferred(true);
}

void ChangeNotices::endBatch(const std::function<void()> &between)
{
    if (m_batch.depth == 0 || m_batch.depth > 1) {
        m_batch.depth = std::max(0, m_batch.depth - 1);
        return;
    }
    // The last change is counted in the batch.
    announcePending();
    m_batch.depth = 0;
    if (!m_batch.telling)
        return;
    setDeferred(false);
    if (m_batch.first >= 0)
        tellBatch(between);
    m_batch = Batch{};
}

void ChangeNotices::setTeller(Teller tell)
{
    teller = tell ? tell : QAccessible::updateAccessibility;
}

const char *ChangeNotices::bytesAt(long start, long end) const
{
    if (end <= start)
        return "";
    // The control answers with the address as its number. Its gap moves only
    // when it lies inside the range.
    return reinterpret_cast<const char *>(
        m_editor->SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
}

long ChangeNotices::sliceEnd(long start, long end, long size) const
{
    long stop = std::min(end, start + size);
    // Back to where a character starts (a sequence has three continuation
    // bytes at most).
    for (int back = 0; back < 3 && stop < end && stop > start + 1
                       && (m_editor->SendScintilla(Sci::SCI_GETCHARAT, stop) & 0xC0) == 0x80;
         ++back)
        --stop;
    return stop;
}

long ChangeNotices::countCharacters(long start, long end) const
{
    // The control steps over its text a character at a time; valid UTF-8 is
    // counted here a word at a time instead, and only a slice holding a
    // stray byte is left to the control, which counts that byte as one. The
    // slices are short so that the control's gap moves little, if at all.
    constexpr long kSlice = 1 << 20;
    long count = 0;
    while (start < end) {
        const long stop = sliceEnd(start, end, kSlice);
        const std::optional<qsizetype> valid = validUtf8Characters(QByteArrayView(bytesAt(start, stop), stop - start));
        count += valid ? long(*valid) : m_editor->SendScintilla(Sci::SCI_COUNTCHARACTERS, start, stop);
        start = stop;
    }
    return count;
}

void ChangeNotices::tellBatch(const std::function<void()> &between)
{
    const long length = m_editor->SendScintilla(Sci::SCI_GETLENGTH);
    const long first = std::min(m_batch.first, length);
    const long end = std::max(first, length - m_batch.unchangedTail);
    // The text before the stretch did not change: its characters are counted once.
    const int offset = int(countCharacters(0, first));
    // Tens of megabytes take a tenth of a second to make: a slice at a time.
    constexpr long kSlice = 8 << 20;
    const auto pause = [&between] {
        if (between)
            between();
    };
    // The new text, its characters counted as it is decoded.
    QString inserted;
    // Never more UTF-16 units than bytes; the memory is fresh, its pages
    // faulted in as they are written.
    inserted.reserve(end - first);
    preferHugePages(inserted.constData(), size_t(inserted.capacity()) * sizeof(QChar));
    std::optional<qsizetype> characters = 0;
    for (long from = first; characters && from < end;) {
        const long to = sliceEnd(from, end, kSlice);
        const std::optional<qsizetype> slice = appendValidUtf8(QByteArrayView(bytesAt(from, to), to - from), inserted);
        characters = slice ? std::optional(*characters + *slice) : std::nullopt;
        from = to;
        if (from < end)
            pause();
    }
    if (!characters) {
        // A stray byte: shown as Qt's decoder shows it, counted as the control counts it.
        inserted = QString::fromUtf8(bytesAt(first, end), end - first);
        characters = m_editor->SendScintilla(Sci::SCI_COUNTCHARACTERS, first, end);
    }
    // The inserted stretch not yet counted is the one told, or in it.
    if (m_batch.insertedFrom == first && m_batch.insertedTo == end)
        m_batch.insertedCharacters += long(*characters);
    else
        countInserted(0);
    const long removedCharacters = long(*characters) - m_batch.insertedCharacters + m_batch.removedCharacters;
    QString removed(qsizetype(std::max(0L, removedCharacters)), Qt::Uninitialized);
    preferHugePages(removed.constData(), size_t(removed.size()) * sizeof(QChar));
    for (qsizetype from = 0; from < removed.size(); from += kSlice) {
        const qsizetype to = std::min(removed.size(), from + kSlice);
        std::fill(removed.begin() + from, removed.begin() + to, u' ');
        if (to < removed.size())
            pause();
    }
    if (removed.isEmpty() && inserted.isEmpty())
        return;
    const Teller tell = teller;
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(m_editor, offset, inserted);
        tell(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(m_editor, offset, removed);
        tell(&event);
    } else {
        QAccessibleTextUpdateEvent event(m_editor, offset, removed, inserted);
        tell(&event);
    }
}
