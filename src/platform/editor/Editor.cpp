/*
 * A QScintilla control set up as the program's editor, with UTF-8 text and CR LF line ends,
 * positions as byte offsets and (column, line) pairs counted in UTF-16 code units. Each method
 * here that edits the text calls announcePendingChange afterwards, so the ChangeNotices object
 * gives its after-change notice with the text as the edit left it; replaceInPieces, undo and redo
 * also wrap their changes in a batch. A load runs beginLoad, reserveText, appendLoaded any number
 * of times, then endLoad, and marks soft line breaks with a hidden indicator that copy, cut and
 * the withoutSoftBreaks readers leave out. Big edits run with word wrap switched off by
 * WrapSuspended.
 */
#include "platform/editor/Editor.h"

#include "platform/editor/ChangeNotices.h"
#include "platform/editor/EditorAccessibility.h"
#include "platform/editor/EditorUnrecorded.h"
#include "platform/editor/WidePosition.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include <algorithm>

Editor::Editor(QWidget *parent)
    : QsciScintilla(parent)
{
    installEditorAccessibility();
    // m_changeNotices is null until this line; announcePendingChange checks for that, since the
    // setup calls below may already change the control.
    m_changeNotices = new ChangeNotices(this);
    setUtf8(true);
    setEolMode(QsciScintilla::EolWindows);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1);
    connect(this, &QsciScintilla::textChanged, this, [this] {
        if (!m_appending)
            emit changed();
    });
    // Only the notices before a change are used here: the told position is widened with
    // widePosition against the text length, kept by keepEdit while edits are kept and nothing is
    // appended, then sent on as (position, removed, inserted) lengths.
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int told, int type, const char *, int length, int, int, int, int, int, int) {
                if (!(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)))
                    return;
                const qint64 position = widePosition(told, textLength());
                if (m_keptEdits && !m_appending)
                    keepEdit(long(position), type, length);
                if (type & SC_MOD_BEFOREINSERT)
                    emit textAboutToChange(position, 0, length);
                else if (type & SC_MOD_BEFOREDELETE)
                    emit textAboutToChange(position, length, 0);
            });
    // The control reports a changed view when it repaints; the caret and the
    // selection are reported at once.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &Editor::statusChanged);
    connect(this, &QsciScintilla::selectionChanged, this, &Editor::statusChanged);
    connect(this, &QsciScintilla::cursorPositionChanged, this, &Editor::statusChanged);
}

bool Editor::hasStyles() const
{
    // A document made without style bytes cannot be coloured; setLexer then sets no lexer.
    return (SendScintilla(SCI_GETDOCUMENTOPTIONS) & SC_DOCUMENTOPTION_STYLES_NONE) == 0;
}

Editor::SelectionMode Editor::selectionMode() const
{
    // The control's rectangle and thin selections are both a column selection here.
    switch (SendScintilla(SCI_GETSELECTIONMODE)) {
    case SC_SEL_LINES:
        return SelectionMode::Line;
    case SC_SEL_RECTANGLE:
    case SC_SEL_THIN:
        return SelectionMode::Column;
    default:
        return SelectionMode::Normal;
    }
}

void Editor::setSelectionMode(SelectionMode mode)
{
    const long sciMode = mode == SelectionMode::Line     ? SC_SEL_LINES
                         : mode == SelectionMode::Column ? SC_SEL_RECTANGLE
                                                         : SC_SEL_STREAM;
    SendScintilla(SCI_SETSELECTIONMODE, sciMode);
    emit statusChanged();
}

bool Editor::insertMode() const
{
    return !overwriteMode();
}

void Editor::setInsertMode(bool on)
{
    setOverwriteMode(!on);
    emit statusChanged();
}

void Editor::setLexer(QsciLexer *lexer)
{
    // lexerChanged is emitted even when the lexer is dropped for a document without styles.
    QsciScintilla::setLexer(hasStyles() ? lexer : nullptr);
    emit lexerChanged();
}

void Editor::keyPressEvent(QKeyEvent *event)
{
    // The control toggles overwrite mode by key without telling anyone.
    const bool overwrite = overwriteMode();
    QsciScintilla::keyPressEvent(event);
    if (overwriteMode() != overwrite)
        emit statusChanged();
}

bool Editor::event(QEvent *event)
{
    // A key, a paste, a drop: the change it made is told when it is handled.
    const bool handled = QsciScintilla::event(event);
    announcePendingChange();
    return handled;
}

bool Editor::viewportEvent(QEvent *event)
{
    // Painting styles the text: the highlighter must know of every change.
    if (event->type() == QEvent::Paint)
        announcePendingChange();
    // Changes made while the control handles the event are told after it too, not only before
    // painting.
    const bool handled = QsciScintilla::viewportEvent(event);
    announcePendingChange();
    return handled;
}

void Editor::dragEnterEvent(QDragEnterEvent *event)
{
    // Drags carrying URLs are ignored, so the control never drops them in as text and the widgets
    // around the editor can take them.
    if (event->mimeData()->hasUrls())
        event->ignore();
    else
        QsciScintilla::dragEnterEvent(event);
}

void Editor::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->ignore();
    else
        QsciScintilla::dragMoveEvent(event);
}

void Editor::dropEvent(QDropEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->ignore();
    else
        QsciScintilla::dropEvent(event);
}

void Editor::announcePendingChange()
{
    if (m_changeNotices) // not while it is being made
        m_changeNotices->announcePending();
}

void Editor::append(const QString &text)
{
    QsciScintilla::append(text);
    announcePendingChange();
}

void Editor::clear()
{
    QsciScintilla::clear();
    announcePendingChange();
}

void Editor::cut()
{
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    // With soft breaks in a plain selection, copy drops the breaks from the clipboard text and
    // removeSelectedText deletes the selection whole; otherwise the control's own cut does both.
    if (isReadOnly() || selectionMode() == SelectionMode::Column || softBreaks(start, end).isEmpty()) {
        QsciScintilla::cut();
    } else {
        copy();
        QsciScintilla::removeSelectedText();
    }
    announcePendingChange();
}

void Editor::insert(const QString &text)
{
    QsciScintilla::insert(text);
    announcePendingChange();
}

void Editor::insertAt(const QString &text, int line, int index)
{
    QsciScintilla::insertAt(text, line, index);
    announcePendingChange();
}

void Editor::paste()
{
    QsciScintilla::paste();
    announcePendingChange();
}

void Editor::removeSelectedText()
{
    QsciScintilla::removeSelectedText();
    announcePendingChange();
}

void Editor::replaceSelectedText(const QString &text)
{
    QsciScintilla::replaceSelectedText(text);
    announcePendingChange();
}

void Editor::setText(const QString &text)
{
    QsciScintilla::setText(text);
    announcePendingChange();
}

bool Editor::focusNextPrevChild(bool next)
{
    // The control keeps Tab for itself while it is editable.
    return m_wantTabs ? QsciScintilla::focusNextPrevChild(next) : QWidget::focusNextPrevChild(next);
}

QString Editor::selText() const
{
    // A column selection: its rows, one line each.
    if (isColumnSelection())
        return selRows().join(QStringLiteral("\r\n"));
    // Read with its length, so that NUL characters survive.
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    // buffer() is the whole text made contiguous, so the selection's bytes are read straight from
    // it.
    return QString::fromUtf8(buffer() + start, end - start);
}

namespace {

// Edits bigger than this are made with word wrap suspended.
constexpr long kBigEdit = 256 * 1024;

// A wrapped text measures every line a big edit touches while the edit is
// made, on the spot; with wrap suspended and back, the control wraps them
// afterwards when idle, a screenful at a time, keeping the view in place.
class WrapSuspended {
public:
    // The wrap mode is read only for an edit or selection larger than kBigEdit; otherwise m_mode
    // stays SC_WRAP_NONE and neither the constructor nor the destructor touches wrapping, which
    // also holds when wrap was already off.
    WrapSuspended(Editor &editor, long editBytes) : m_editor(editor)
    {
        const long selection = editor.SendScintilla(Editor::SCI_GETSELECTIONEND)
                               - editor.SendScintilla(Editor::SCI_GETSELECTIONSTART);
        if (std::max(editBytes, selection) > kBigEdit)
            m_mode = editor.SendScintilla(Editor::SCI_GETWRAPMODE);
        if (m_mode != Editor::SC_WRAP_NONE)
            editor.SendScintilla(Editor::SCI_SETWRAPMODE, long(Editor::SC_WRAP_NONE));
    }
    // Runs at the end of the enclosing method, after the undo action is closed and the change
    // announced.
    ~WrapSuspended()
    {
        if (m_mode != Editor::SC_WRAP_NONE)
            m_editor.SendScintilla(Editor::SCI_SETWRAPMODE, m_mode);
    }

private:
    Editor &m_editor;
    long m_mode = Editor::SC_WRAP_NONE;
};

} // namespace

void Editor::setSelText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const WrapSuspended wrap(*this, long(utf8.size()));
    SendScintilla(SCI_BEGINUNDOACTION);
    if (SendScintilla(SCI_SELECTIONISRECTANGLE)) {
        // The control's own replacement for a rectangle, which it spreads over the block's rows.
        SendScintilla(SCI_REPLACESEL, static_cast<uintptr_t>(0), utf8.constData());
    } else {
        // Replacing the target takes a length, so NUL characters are kept.
        SendScintilla(SCI_TARGETFROMSELECTION);
        SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(utf8.size()), utf8.constData());
        // The caret goes to the end of the new text with nothing selected.
        SendScintilla(SCI_GOTOPOS, SendScintilla(SCI_GETTARGETEND));
    }
    SendScintilla(SCI_ENDUNDOACTION);
    announcePendingChange();
    // The column kept for up and down moves becomes the caret's new column.
    SendScintilla(SCI_CHOOSECARETX);
}

void Editor::moveCaretBack(int codeUnits)
{
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    // Counted in UTF-16 code units; for example after inserting "<b></b>", moving back 4 units
    // puts the caret between the two tags.
    const long target = SendScintilla(SCI_POSITIONRELATIVECODEUNITS, caret, -long(codeUnits));
    SendScintilla(SCI_SETEMPTYSELECTION, target);
    SendScintilla(SCI_SCROLLCARET);
    SendScintilla(SCI_CHOOSECARETX);
}

// Index 0 or less is the start; an answer of 0 for a positive index is a move that failed past the
// end, so 10 units into a 5-unit text gives the text's length.
long Editor::positionOfIndex(qsizetype index) const
{
    if (index <= 0)
        return 0;
    const long length = SendScintilla(SCI_GETLENGTH);
    const long pos = SendScintilla(SCI_POSITIONRELATIVECODEUNITS, 0L, static_cast<long>(index));
    // A failed move (past the end) leaves the end.
    return pos <= 0 ? length : pos;
}

qsizetype Editor::indexOfPosition(long position) const
{
    // Counts UTF-16 code units over [0, position), a CR LF as two.
    return SendScintilla(SCI_COUNTCODEUNITS, 0L, position);
}

void Editor::replaceRange(long start, long end, QByteArrayView utf8)
{
    // Sized by the larger of the new and the replaced bytes, so a big deletion also suspends wrap.
    const WrapSuspended wrap(*this, std::max<long>(long(utf8.size()), end - start));
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_SETTARGETSTART, start);
    SendScintilla(SCI_SETTARGETEND, end);
    // The control stops the program on a null text, even an empty one.
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(utf8.size()), utf8.isNull() ? "" : utf8.data());
    SendScintilla(SCI_ENDUNDOACTION);
    announcePendingChange();
}

// Replaces [start, end) piece by piece, shift tracking how far earlier pieces moved the rest; for
// example start 100, end 110, 12 new bytes and one cut (104, 6): first [100, 104) gets bytes 0-6
// and shift becomes 2, then old [104, 110), now [106, 112), gets bytes 6-12.
void Editor::replaceInPieces(long start, long end, QByteArrayView utf8,
                             const QList<QPair<qsizetype, qsizetype>> &cuts,
                             const std::function<void()> &between)
{
    // The changed text is coloured when it is all in, not between pieces.
    const long idleStyling = SendScintilla(SCI_GETIDLESTYLING);
    SendScintilla(SCI_SETIDLESTYLING, long(SC_IDLESTYLING_NONE));
    // A change made before the batch is announced now, so it is not counted inside it.
    announcePendingChange();
    m_changeNotices->beginBatch();
    // Each replaceRange opens its own undo action inside this one, so the whole replacement is one
    // undo step.
    SendScintilla(SCI_BEGINUNDOACTION);
    qsizetype oldFrom = start;
    qsizetype newFrom = 0;
    long shift = 0;
    QList<QPair<qsizetype, qsizetype>> all = cuts;
    all.append({end, utf8.size()});
    for (const auto &[oldTo, newTo] : all) {
        const QByteArrayView piece = utf8.sliced(newFrom, newTo - newFrom);
        replaceRange(long(oldFrom) + shift, long(oldTo) + shift, piece);
        shift += long(piece.size()) - long(oldTo - oldFrom);
        oldFrom = oldTo;
        newFrom = newTo;
        // between is not run after the last piece, whose new end is the whole of utf8.
        if (newTo < utf8.size() && between)
            between();
    }
    SendScintilla(SCI_ENDUNDOACTION);
    m_changeNotices->endBatch(between);
    // The earlier idle styling comes back only after the batch is told.
    SendScintilla(SCI_SETIDLESTYLING, idleStyling);
}

// Undoing or redoing a big change is a big change too.
void Editor::undo()
{
    // Wrap is suspended by the whole text's length, since the size of the change undone is not
    // known beforehand; any text larger than kBigEdit suspends it.
    const WrapSuspended wrap(*this, long(textLengthUtf8()));
    announcePendingChange();
    m_changeNotices->beginBatch();
    QsciScintilla::undo();
    m_changeNotices->endBatch();
    announcePendingChange();
}

void Editor::redo()
{
    const WrapSuspended wrap(*this, long(textLengthUtf8()));
    announcePendingChange();
    m_changeNotices->beginBatch();
    QsciScintilla::redo();
    m_changeNotices->endBatch();
    announcePendingChange();
}

int Editor::selLength() const
{
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    // UTF-16 code units between the selection's ends, a CR LF as two.
    return static_cast<int>(SendScintilla(SCI_COUNTCODEUNITS, start, end));
}

long Editor::positionOf(QPoint columnLine) const
{
    const long lines = SendScintilla(SCI_GETLINECOUNT);
    // A line outside the text is taken as the nearest line that exists.
    const long line = std::clamp<long>(columnLine.y() - 1, 0, lines - 1);
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, line);
    const long pos = SendScintilla(SCI_POSITIONRELATIVECODEUNITS, lineStart,
                                   static_cast<long>(std::max(0, columnLine.x() - 1)));
    // Past the end of the line (or a failed move) stays at the line's end.
    return (pos == 0 && columnLine.x() > 1 && lineStart > 0) || pos > lineEnd ? lineEnd : pos;
}

QPoint Editor::columnLineOf(long position) const
{
    const long line = SendScintilla(SCI_LINEFROMPOSITION, position);
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long column = SendScintilla(SCI_COUNTCODEUNITS, lineStart, position);
    // The column counts UTF-16 code units from the line's start; both values are made 1-based.
    return QPoint(static_cast<int>(column) + 1, static_cast<int>(line) + 1);
}

QPoint Editor::caretXY() const
{
    return columnLineOf(SendScintilla(SCI_GETCURRENTPOS));
}

int Editor::caretX() const { return caretXY().x(); }
int Editor::caretY() const { return caretXY().y(); }

void Editor::setCaretXY(QPoint columnLine)
{
    const long pos = positionOf(columnLine);
    SendScintilla(SCI_SETEMPTYSELECTION, pos);
    SendScintilla(SCI_SCROLLCARET);
    SendScintilla(SCI_CHOOSECARETX);
}

void Editor::setCaretAndSelection(QPoint caret, QPoint selStart, QPoint selEnd)
{
    const long caretPos = positionOf(caret);
    const long a = positionOf(selStart);
    const long b = positionOf(selEnd);
    // The anchor is the end of the selection away from the caret.
    const long anchor = caretPos == a ? b : a;
    SendScintilla(SCI_SETSEL, anchor, caretPos);
    SendScintilla(SCI_CHOOSECARETX);
}

int Editor::lineCount() const
{
    return static_cast<int>(SendScintilla(SCI_GETLINECOUNT));
}

QString Editor::line(int index) const
{
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<long>(index));
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<long>(index));
    // A line number outside the text gives an empty string.
    if (start < 0 || end < start)
        return QString();
    return QString::fromUtf8(buffer() + start, end - start);
}

QStringList Editor::lines() const
{
    // One call for the buffer, then split: cheaper than a call per line.
    QStringList result = QString::fromUtf8(textUtf8()).split(QStringLiteral("\r\n"));
    return result;
}

void Editor::setLines(const QStringList &lines)
{
    // The whole text is one target replaced in a single undo action; the caret then goes to the
    // start.
    const QByteArray utf8 = lines.join(QStringLiteral("\r\n")).toUtf8();
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_SETTARGETSTART, 0L);
    SendScintilla(SCI_SETTARGETEND, SendScintilla(SCI_GETLENGTH));
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(utf8.size()), utf8.constData());
    SendScintilla(SCI_ENDUNDOACTION);
    announcePendingChange();
    SendScintilla(SCI_GOTOPOS, 0L);
}

void Editor::beginLoad()
{
    // A new load starts with no kept edits and a fresh soft breaker.
    m_keptEdits.reset();
    m_softBreaker.reset();
    unrecorded([this] { SendScintilla(SCI_CLEARALL); });
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    // The save point is set on the empty buffer, so the appends that follow leave the text
    // unmodified.
    SendScintilla(SCI_SETSAVEPOINT);
}

void Editor::reserveText(qsizetype bytes)
{
    // Only ever grows the buffer, with one byte more than the text asked for.
    if (bytes > textLengthUtf8())
        SendScintilla(SCI_ALLOCATE, static_cast<long>(bytes + 1));
}

namespace {

// The indicator that marks the soft line breaks; never drawn.
constexpr int kSoftBreak = QsciScintillaBase::INDIC_CONTAINER + 20;

} // namespace

void Editor::appendLoaded(const char *data, qsizetype length)
{
    // An empty piece changes nothing.
    if (length <= 0)
        return;
    QByteArray pieces;
    QList<qsizetype> breaks;
    // When split declines, the bytes go in as they are; otherwise the bytes it gives go in, with
    // its break offsets turned into positions by adding the text's length before the append.
    if (!m_softBreaker.split(QByteArrayView(data, length), &pieces, &breaks)) {
        unrecorded([&] { SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(length), data); });
        return;
    }
    const long start = SendScintilla(SCI_GETLENGTH);
    unrecorded([&] {
        SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(pieces.size()), pieces.constData());
        markSoftBreaks(start, breaks);
    });
}

void Editor::markSoftBreaks(long start, const QList<qsizetype> &breaks)
{
    if (breaks.isEmpty())
        return;
    // The indicator is hidden; value 1 marks each break's bytes, kBreak.size() of them from each
    // position.
    SendScintilla(SCI_INDICSETSTYLE, kSoftBreak, INDIC_HIDDEN);
    SendScintilla(SCI_SETINDICATORCURRENT, kSoftBreak);
    SendScintilla(SCI_SETINDICATORVALUE, 1);
    for (const qsizetype at : breaks)
        SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start + at),
                      static_cast<long>(SoftBreaker::kBreak.size()));
}

QList<qsizetype> Editor::softBreaks(long start, long end) const
{
    // The marked line breaks, each still whole; offsets from start.
    QList<qsizetype> breaks;
    // Clamped to the text's length, so a range past the end reads only what exists.
    const long length = SendScintilla(SCI_GETLENGTH);
    end = std::min(end, length);
    // Steps from run to run of the indicator; inside marked runs it reports each CR LF with both
    // bytes in the run and in [start, end), as an offset from start.
    for (long at = std::max(start, 0L); at < end;) {
        const long runEnd = SendScintilla(SCI_INDICATOREND, kSoftBreak, at);
        if (SendScintilla(SCI_INDICATORVALUEAT, kSoftBreak, at) != 0) {
            for (long p = at; p + 1 < runEnd && p + 1 < end; ++p)
                if (byteAt(p) == '\r' && byteAt(p + 1) == '\n' && p >= start)
                    breaks.append(p - start);
        }
        // A run that does not move forward ends the walk, so the loop cannot run forever.
        if (runEnd <= at)
            break;
        at = runEnd;
    }
    return breaks;
}

bool Editor::hasSoftBreaks() const
{
    // The control answers 0 for the end of a run of an indicator it never
    // held; a text with soft breaks has a run after the first.
    const long length = SendScintilla(SCI_GETLENGTH);
    const long firstRunEnd = SendScintilla(SCI_INDICATOREND, kSoftBreak, 0L);
    return length > 0
           && (SendScintilla(SCI_INDICATORVALUEAT, kSoftBreak, 0L) != 0
               || (firstRunEnd > 0 && firstRunEnd < length));
}

QByteArray Editor::textWithoutSoftBreaks() const
{
    const long length = SendScintilla(SCI_GETLENGTH);
    // The whole text with every marked break taken out.
    return withoutSoftBreaks(textView(), softBreaks(0, length));
}

QByteArray Editor::bytesWithoutSoftBreaks(long start, long end) const
{
    return withoutSoftBreaks(bytes(start, end - start), softBreaks(start, end));
}

void Editor::copy()
{
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    // No selection, a column selection or no soft break in it: the control's own copy.
    if (start == end || selectionMode() == SelectionMode::Column || softBreaks(start, end).isEmpty()) {
        QsciScintilla::copy();
        return;
    }
    // The clipboard gets the selection's text without its soft breaks.
    QApplication::clipboard()->setText(QString::fromUtf8(bytesWithoutSoftBreaks(start, end)));
}

void Editor::endLoad()
{
    // Nothing to do for the text: the save point was set on the empty buffer
    // and the file's text never moved it. The lines are counted afresh for
    // those who missed the notifications.
    emit linesChanged();
}

void Editor::setEditsRefused(bool refused)
{
    // Read-only in the control; acceptsEdits reads the same state back.
    SendScintilla(SCI_SETREADONLY, long(refused));
}

void Editor::clearLoaded()
{
    m_keptEdits.reset();
    // Like beginLoad, but the soft breaker is kept.
    unrecorded([this] { SendScintilla(SCI_CLEARALL); });
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    // A failed allocation left in the status would keep hasRoom false after the buffer is cleared.
    SendScintilla(SCI_SETSTATUS, long(SC_STATUS_OK));
}

bool Editor::hasRoom() const
{
    // Only a failed allocation counts as no room.
    return SendScintilla(SCI_GETSTATUS) != SC_STATUS_BADALLOC;
}

void Editor::loadUtf8(const QByteArray &utf8)
{
    // The full load order on one buffer: empty, reserve, append once, finish.
    beginLoad();
    reserveText(utf8.size());
    appendLoaded(utf8.constData(), utf8.size());
    endLoad();
}

QByteArray Editor::textUtf8() const
{
    return textView().toByteArray();
}

QByteArrayView Editor::textView() const
{
    // Valid only until the next change, like the buffer pointer it wraps.
    return QByteArrayView(buffer(), SendScintilla(SCI_GETLENGTH));
}

QByteArray Editor::bytes(qint64 start, qint64 length) const
{
    return range(start, length).toByteArray();
}

QByteArrayView Editor::range(qint64 start, qint64 length) const
{
    const qint64 total = SendScintilla(SCI_GETLENGTH);
    // Start and length are clamped to the text; for example start 90 and length 20 in a 100-byte
    // text gives [90, 100), and an empty range gives a null view without asking the control.
    start = std::clamp<qint64>(start, 0, total);
    length = std::clamp<qint64>(length, 0, total - start);
    if (length == 0)
        return QByteArrayView();
    // The control makes only this range contiguous, not the whole text.
    const auto *range = reinterpret_cast<const char *>(SendScintilla(
        SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), static_cast<long>(length)));
    return QByteArrayView(range, length);
}

const char *Editor::buffer() const
{
    // The editor's own text, made contiguous; valid until the next change.
    return static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
}

qsizetype Editor::textLengthUtf8() const
{
    return SendScintilla(SCI_GETLENGTH);
}

bool Editor::isColumnSelection() const
{
    return SendScintilla(SCI_SELECTIONISRECTANGLE) != 0;
}

QList<Editor::Range> Editor::rowRanges() const
{
    // The control lists the rows from the anchor's side, which may be the bottom.
    QList<Range> ranges;
    const long count = SendScintilla(SCI_GETSELECTIONS);
    for (long i = 0; i < count; ++i)
        ranges.append({SendScintilla(SCI_GETSELECTIONNSTART, i), SendScintilla(SCI_GETSELECTIONNEND, i)});
    // Sorted by start so that row i is the i-th row from the top.
    std::sort(ranges.begin(), ranges.end(),
              [](const Range &a, const Range &b) { return a.start < b.start; });
    return ranges;
}

QStringList Editor::selRows() const
{
    QStringList rows;
    // Read with their lengths, so that NUL characters survive.
    for (const Range &range : rowRanges())
        rows << QString::fromUtf8(buffer() + range.start, range.end - range.start);
    return rows;
}

void Editor::setSelRows(const QStringList &rows)
{
    const QList<Range> ranges = rowRanges();
    // A different number of rows leaves the text unchanged.
    if (ranges.size() != rows.size())
        return;
    bool sameShape = true;
    // The shape holds only when every new row has as many UTF-16 code units as the piece it
    // replaces.
    for (qsizetype i = 0; i < rows.size(); ++i)
        sameShape = sameShape && rows[i].size() == SendScintilla(SCI_COUNTCODEUNITS, ranges[i].start,
                                                                 ranges[i].end);
    // The corners of the block as (column, line) and virtual space, which
    // stay valid when no piece changes its length.
    const QPoint anchor = columnLineOf(SendScintilla(SCI_GETRECTANGULARSELECTIONANCHOR));
    const long anchorSpace = SendScintilla(SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE);
    const QPoint caret = columnLineOf(SendScintilla(SCI_GETRECTANGULARSELECTIONCARET));
    const long caretSpace = SendScintilla(SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE);

    long total = 0;
    for (const QString &row : rows)
        total += long(row.size());
    const WrapSuspended wrap(*this, total);
    // From the top down; each replacement moves the rows below it by its growth.
    long shift = 0;
    long lastEnd = 0;
    SendScintilla(SCI_BEGINUNDOACTION);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QByteArray utf8 = rows[i].toUtf8();
        const long start = ranges[i].start + shift;
        const long end = ranges[i].end + shift;
        SendScintilla(SCI_SETTARGETSTART, start);
        SendScintilla(SCI_SETTARGETEND, end);
        SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(utf8.size()), utf8.constData());
        // A row that grows moves the rows below by its growth; one that shrinks moves them back.
        shift += utf8.size() - (end - start);
        lastEnd = start + utf8.size();
    }
    SendScintilla(SCI_ENDUNDOACTION);
    announcePendingChange();

    // The block's corners are set back only when no row changed its length; otherwise the caret
    // goes after the last new row.
    if (sameShape) {
        SendScintilla(SCI_SETRECTANGULARSELECTIONANCHOR, positionOf(anchor));
        SendScintilla(SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE, anchorSpace);
        SendScintilla(SCI_SETRECTANGULARSELECTIONCARET, positionOf(caret));
        SendScintilla(SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE, caretSpace);
    } else {
        SendScintilla(SCI_GOTOPOS, lastEnd);
    }
    SendScintilla(SCI_CHOOSECARETX);
}

bool Editor::acceptsEdits() const
{
    return SendScintilla(SCI_GETREADONLY) == 0;
}

int Editor::lineOfPosition(long position) const
{
    return int(SendScintilla(SCI_LINEFROMPOSITION, position));
}

long Editor::wordStart(long position) const
{
    // Only word characters count, so the start is found by the word around position.
    return SendScintilla(SCI_WORDSTARTPOSITION, position, 1L);
}

long Editor::wordEnd(long position) const
{
    return SendScintilla(SCI_WORDENDPOSITION, position, 1L);
}

void Editor::beginEdit()
{
    SendScintilla(SCI_BEGINUNDOACTION);
}

void Editor::endEdit()
{
    SendScintilla(SCI_ENDUNDOACTION);
    announcePendingChange();
}

long Editor::caretPosition() const
{
    return SendScintilla(SCI_GETCURRENTPOS);
}

long Editor::selectionStart() const
{
    return SendScintilla(SCI_GETSELECTIONSTART);
}

long Editor::selectionEnd() const
{
    return SendScintilla(SCI_GETSELECTIONEND);
}

void Editor::select(long anchor, long caret)
{
    SendScintilla(SCI_SETSEL, anchor, caret);
    SendScintilla(SCI_SCROLLRANGE, anchor, caret);
    SendScintilla(SCI_CHOOSECARETX);
}

void Editor::setCaretPosition(long position)
{
    SendScintilla(SCI_SETEMPTYSELECTION, position);
    SendScintilla(SCI_SCROLLCARET);
    SendScintilla(SCI_CHOOSECARETX);
}

QRect Editor::screenRectOf(long position) const
{
    // The position's point inside the view, mapped to the screen; the rectangle spans the view's
    // width and the height of the first line, taken as every line's.
    const QPoint inView(int(SendScintilla(SCI_POINTXFROMPOSITION, 0UL, position)),
                        int(SendScintilla(SCI_POINTYFROMPOSITION, 0UL, position)));
    const int lineHeight = int(SendScintilla(SCI_TEXTHEIGHT, 0UL, 0L));
    return QRect(viewport()->mapToGlobal(inView), QSize(viewport()->width(), lineHeight));
}

void Editor::centreLine(int line)
{
    const long visible = SendScintilla(SCI_VISIBLEFROMDOCLINE, long(line - 1));
    const long onScreen = SendScintilla(SCI_LINESONSCREEN);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, std::max(0L, visible - onScreen / 2));
}

void Editor::caretLeft()
{
    SendScintilla(SCI_CHARLEFT);
}

void Editor::showEnd()
{
    SendScintilla(SCI_DOCUMENTEND);
}

// The text interface for the features that lay the text out themselves.

int Editor::tabWidth() const
{
    return QsciScintilla::tabWidth();
}
