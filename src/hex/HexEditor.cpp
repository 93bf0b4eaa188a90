/*
 * A scrolled hex editor over a ByteBuffer: an offset column, a ruler of column digits, a hex cell
 * and a character cell for each byte. m_anchor and m_cursor are byte offsets bounding a half-open
 * selection, and the cursor may sit at the buffer size, the place after the last byte; m_lowNibble
 * marks a byte with only its first hex digit typed. Tab switches typing between the hex and the
 * character column, and Insert switches between inserting and overwriting. Every change goes
 * through edit(), which replaces bytes in the buffer, recomputes the metrics because the row count
 * and offset width can change, and emits changed. Painting reads only the visible rows from the
 * buffer each time.
 */
#include "hex/HexEditor.h"

#include "hex/HexText.h"
#include "platform/codepage/Windows1250.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <limits>
#include <memory>

// A private clipboard format carrying the raw bytes, so a paste from this editor gets the bytes
// exactly whatever text form went with them.
const QString HexEditor::BytesMimeType = QStringLiteral("application/x-kalvero-bytes");

namespace {

const char HexDigits[] = "0123456789ABCDEF";

// The character a byte shows in the character column: the byte in the
// program's code page, a dot for control codes.
QChar shownCharacter(unsigned char byte)
{
    // Control bytes are caught before conversion; after it, any character the code page maps into
    // the C0 or C1 control ranges or to DEL also shows as a dot, so 0x0A shows '.' and 0x41 shows
    // 'A'.
    if (byte < 0x20 || byte == 0x7f)
        return u'.';
    const char16_t ch = Windows1250::toUnicode(byte);
    return ch < 0x20 || (ch >= 0x7f && ch < 0xa0) ? QChar(u'.') : QChar(ch);
}

QFont controlFont()
{
    QFont font(QStringLiteral("Courier New"), 9);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

} // namespace

HexEditor::HexEditor(QWidget *parent) : QAbstractScrollArea(parent)
{
    // The result of parsing the fixed pattern is dereferenced without a check, so that pattern has
    // to parse.
    m_offsetFormat = *parseOffsetFormat(u"-!10:0x|");
    const QPalette palette = this->palette();
    colours.background = palette.color(QPalette::Base);
    colours.offsetBackground = palette.color(QPalette::Button);
    colours.currentOffsetText = palette.color(QPalette::Highlight);
    colours.currentOffsetBackground = palette.color(QPalette::Dark);
    colours.grid = palette.color(QPalette::Button);
    setFont(controlFont());
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    updateMetrics();
}

void HexEditor::showBuffer(ByteBuffer &buffer)
{
    m_buffer = &buffer;
    // Only the buffer's address is kept; the buffer has to stay alive while it is shown.
    showFromTheTop();
}

void HexEditor::showFromTheTop()
{
    // Clearing the flag lets a newly shown buffer raise bytesMissing once more.
    m_toldShortened = false;
    m_cursor = m_anchor = 0;
    m_lowNibble = false;
    updateMetrics();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

bool HexEditor::canUndo() const
{
    // A read-only editor offers no undo even when the buffer holds steps.
    return !m_readOnly && m_buffer->canUndo();
}

bool HexEditor::canRedo() const
{
    return !m_readOnly && m_buffer->canRedo();
}

bool HexEditor::canCut() const
{
    return !m_readOnly && selectionLength() > 0;
}

bool HexEditor::canCopy() const
{
    return selectionLength() > 0;
}

bool HexEditor::canPaste() const
{
    if (m_readOnly)
        return false;
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    // Any non-empty text enables paste; whether it is hex text is decided only when pasting.
    return mime && (mime->hasFormat(BytesMimeType) || (mime->hasText() && !mime->text().isEmpty()));
}

void HexEditor::undo()
{
    if (canUndo())
        afterUndoRedo(m_buffer->undo());
}

void HexEditor::redo()
{
    if (canRedo())
        afterUndoRedo(m_buffer->redo());
}

void HexEditor::afterUndoRedo(const ByteBuffer::Step &step)
{
    // The step's bytes end up selected: a step at offset 32 with length 4 gives anchor 32 and
    // cursor 36; a step of length 0, a removal, leaves a bare cursor at its offset.
    m_anchor = step.offset;
    m_cursor = step.offset + step.length;
    if (step.length == 0)
        m_anchor = m_cursor;
    m_lowNibble = false;
    // Undo and redo can change the size, so the row count, the offset width and the scroll range
    // are recomputed.
    updateMetrics();
    ensureCursorVisible();
    viewport()->update();
    emit changed();
}

void HexEditor::copy()
{
    if (!canCopy())
        return;
    const QByteArray bytes = m_buffer->bytes(selectionStart(), selectionLength());
    auto *mime = new QMimeData;
    mime->setData(BytesMimeType, bytes);
    // The clipboard gets the raw bytes in the private format and, as text, the form of the active
    // column: the characters decoded from the code page or the hex text.
    mime->setText(m_inCharacters ? Windows1250::decode(bytes) : toHexText(bytes));
    QGuiApplication::clipboard()->setMimeData(mime);
}

void HexEditor::cut()
{
    if (!canCut())
        return;
    // Copy runs first because deleteSelection collapses the selection it reads.
    copy();
    deleteSelection(QStringLiteral("wytnij"));
}

void HexEditor::paste()
{
    if (!canPaste())
        return;
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    QByteArray bytes;
    // The private format wins; hex text is taken as bytes only while the hex column is active, so
    // hex text pasted into the character column goes in as its characters.
    if (mime->hasFormat(BytesMimeType)) {
        bytes = mime->data(BytesMimeType);
    } else if (const auto parsed = parseHexText(mime->text()); parsed && !m_inCharacters) {
        bytes = *parsed;
    } else {
        // Text that is no hex text goes in as the character column types it.
        bytes = Windows1250::encode(mime->text());
    }
    // An empty result makes no edit at all.
    if (!bytes.isEmpty())
        putBytes(bytes, QStringLiteral("wklej"));
}

void HexEditor::selectAll()
{
    m_anchor = 0;
    // With the half-open selection, a cursor at the size takes in every byte.
    m_cursor = m_buffer->size();
    m_lowNibble = false;
    viewport()->update();
}

void HexEditor::setSelection(qint64 start, qint64 length)
{
    // Start is clamped to 0..size and the end to start..size: start 10 with length 100 in a
    // 50-byte buffer selects 10..50, and a negative length selects nothing.
    start = qBound<qint64>(0, start, m_buffer->size());
    m_anchor = start;
    m_cursor = qBound<qint64>(start, start + length, m_buffer->size());
    m_lowNibble = false;
    ensureCursorVisible();
    viewport()->update();
}

bool HexEditor::deleteSelection(const QString &description)
{
    if (m_readOnly || selectionLength() == 0)
        return false;
    const qint64 start = selectionStart();
    // Removing is a replace with no bytes, made as one edit carrying the caller's description.
    edit(start, selectionLength(), QByteArray(), description);
    m_cursor = m_anchor = start;
    ensureCursorVisible();
    return true;
}

qint64 HexEditor::cursorOffset() const
{
    // The cursor may stand past the last byte; the reported offset is clamped to the last byte,
    // and is 0 for an empty buffer.
    return m_buffer->size() == 0 ? 0 : qMin(m_cursor, m_buffer->size() - 1);
}

void HexEditor::setCursorPosition(qint64 offset)
{
    moveCursor(offset, false);
}

void HexEditor::setOffsetFormat(const OffsetFormat &format)
{
    m_offsetFormat = format;
    updateMetrics();
    viewport()->update();
}

QString HexEditor::offsetText(qint64 offset) const
{
    // Every offset gets the digit count of the largest offset, at least 4, so the offset column
    // keeps one width as the view scrolls.
    return formatOffset(offset, m_offsetFormat,
                        qMax(4, offsetDigits(qMax<qint64>(m_buffer->size() - 1, 0), m_offsetFormat)));
}

void HexEditor::setInsertMode(bool insert)
{
    m_insertMode = insert;
    m_lowNibble = false;
    viewport()->update();
}

void HexEditor::edit(qint64 offset, qint64 removeLength, const QByteArray &bytes,
                     const QString &description)
{
    if (m_readOnly)
        return;
    // Every change in the editor reaches the buffer as this single replace of a range by bytes.
    m_buffer->replace(offset, removeLength, bytes, description);
    updateMetrics();
    viewport()->update();
    emit changed();
}

void HexEditor::putBytes(const QByteArray &bytes, const QString &description)
{
    if (m_readOnly)
        return;
    // A selection is replaced; with none, insert mode inserts at the cursor and overwrite replaces
    // as many bytes as exist after it: 3 bytes at offset 8 of a 10-byte buffer replace bytes 8 and
    // 9 and the third lengthens the buffer.
    qint64 start = m_cursor;
    qint64 remove = 0;
    if (selectionLength() > 0) {
        start = selectionStart();
        remove = selectionLength();
    } else if (!m_insertMode) {
        remove = qMin<qint64>(bytes.size(), m_buffer->size() - m_cursor);
    }
    edit(start, remove, bytes, description);
    // The cursor ends just after the written bytes with nothing selected.
    m_cursor = m_anchor = start + bytes.size();
    m_lowNibble = false;
    ensureCursorVisible();
}

void HexEditor::typeHexDigit(int digit)
{
    if (m_readOnly)
        return;
    // Typing over a selection replaces it by one byte holding the digit in its high half, 0xA0 for
    // A, and waits for the low half at that byte.
    if (selectionLength() > 0) {
        const qint64 start = selectionStart();
        edit(start, selectionLength(), QByteArray(1, char(digit << 4)), QString());
        m_cursor = m_anchor = start;
        m_lowNibble = true;
    } else if (!m_lowNibble) {
        // Inserting or typing at the end makes a new byte with a zero low half; overwriting keeps
        // the old low half: digit 7 over 0x3C gives 0x7C.
        if (m_insertMode || m_cursor >= m_buffer->size()) {
            edit(m_cursor, 0, QByteArray(1, char(digit << 4)), QString());
        } else {
            const QByteArray current = m_buffer->bytes(m_cursor, 1);
            if (current.isEmpty())
                return; // the file under it was shortened
            const auto old = static_cast<unsigned char>(current.at(0));
            edit(m_cursor, 1, QByteArray(1, char(digit << 4 | (old & 0x0f))), QString());
        }
        m_lowNibble = true;
    } else {
        const QByteArray current = m_buffer->bytes(m_cursor, 1);
        if (current.isEmpty())
            return;
        const auto old = static_cast<unsigned char>(current.at(0));
        // The second digit keeps the high half already typed: digit 5 over 0x7C gives 0x75.
        const char byte = char((old & 0xf0) | digit);
        // The second half completes the step of the first: one byte, one undo.
        if (m_buffer->retypeLastByte(m_cursor, byte)) {
            viewport()->update();
            emit changed();
        } else {
            // When the buffer will not fold the change into its last step, the low half becomes an
            // edit of its own.
            edit(m_cursor, 1, QByteArray(1, byte), QString());
        }
        // Only a completed byte moves the cursor on.
        m_cursor = m_anchor = m_cursor + 1;
        m_lowNibble = false;
    }
    ensureCursorVisible();
}

// ---- layout and painting ----

void HexEditor::updateMetrics()
{
    const QFontMetrics fm(font());
    Metrics &m = m_metrics;
    // The width is kept at least 1 so the divisions in hitTest never divide by zero.
    m.charWidth = qMax(1, fm.horizontalAdvance(u'0'));
    m.rowHeight = fm.height() + 2;
    m.ascent = fm.ascent() + 1;
    // The offset column holds the text for offset 0, already padded to the width of the largest
    // offset, plus a character of margin on each side: with a 10-character offset text and
    // charWidth 7 it is 84 pixels and the hex column starts at 87.
    m.offsetWidth = int(offsetText(0).size() + 2) * m.charWidth;
    m.hexLeft = m.offsetWidth + m.charWidth / 2;
    // Three characters a byte: two digits and a gap.
    m.cellWidth = 3 * m.charWidth;
    m.charLeft = m.hexLeft + BytesPerRow * m.cellWidth + m.charWidth;
    m.totalWidth = m.charLeft + BytesPerRow * m.charWidth + m.charWidth;
    m.rulerHeight = m.rowHeight + 2;
    updateScrollBars();
}

qint64 HexEditor::rowCount() const
{
    // One row more when the last is full: the place for bytes added at the end.
    return m_buffer->size() / BytesPerRow + 1;
}

int HexEditor::visibleRows() const
{
    // At least one row, even when the viewport is shorter than the ruler and a row, so page steps
    // never drop to zero.
    return qMax(1, (viewport()->height() - m_metrics.rulerHeight) / m_metrics.rowHeight);
}

qint64 HexEditor::firstVisibleRow() const
{
    // The vertical scroll bar counts rows, not pixels.
    return verticalScrollBar()->value();
}

void HexEditor::updateScrollBars()
{
    const qint64 last = qMax<qint64>(0, rowCount() - visibleRows());
    // The scroll bar takes an int, so the row range is capped at the largest int.
    verticalScrollBar()->setRange(0, int(qMin<qint64>(last, std::numeric_limits<int>::max())));
    verticalScrollBar()->setPageStep(visibleRows());
    verticalScrollBar()->setSingleStep(1);
    // The horizontal scroll bar counts pixels of the full row width.
    horizontalScrollBar()->setRange(0, qMax(0, m_metrics.totalWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(m_metrics.charWidth);
}

void HexEditor::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void HexEditor::changeEvent(QEvent *event)
{
    // A font change changes every metric, so they are recomputed and the view repainted.
    if (event->type() == QEvent::FontChange) {
        updateMetrics();
        viewport()->update();
    }
    QAbstractScrollArea::changeEvent(event);
}

void HexEditor::ensureCursorVisible()
{
    // The view moves only when the cursor's row is outside it: above, it becomes the top row;
    // below, the bottom row.
    const qint64 row = m_cursor / BytesPerRow;
    const qint64 first = firstVisibleRow();
    if (row < first)
        verticalScrollBar()->setValue(int(row));
    else if (row >= first + visibleRows())
        verticalScrollBar()->setValue(int(row - visibleRows() + 1));
}

QRect HexEditor::cellRect(qint64 offset, bool characters) const
{
    const Metrics &m = m_metrics;
    const int column = int(offset % BytesPerRow);
    // Viewport coordinates: the rows above the view and the horizontal scroll are taken off.
    const int y = m.rulerHeight + int(offset / BytesPerRow - firstVisibleRow()) * m.rowHeight;
    const int x = (characters ? m.charLeft + column * m.charWidth : m.hexLeft + column * m.cellWidth)
                  - horizontalScrollBar()->value();
    return QRect(x, y, characters ? m.charWidth : 2 * m.charWidth + 2, m.rowHeight);
}

void HexEditor::paintRuler(QPainter &painter)
{
    const Metrics &m = m_metrics;
    painter.fillRect(QRect(0, 0, m.totalWidth, m.rulerHeight), colours.offsetBackground);
    painter.setPen(colours.offsetText);
    for (int column = 0; column < BytesPerRow; ++column) {
        const QString label = QString(QLatin1Char(HexDigits[column]));
        painter.drawText(m.hexLeft + column * m.cellWidth + m.charWidth / 2, m.ascent, label);
        painter.drawText(m.charLeft + column * m.charWidth, m.ascent, label);
    }
    painter.setPen(colours.grid.darker(130));
    painter.drawLine(0, m.rulerHeight - 1, m.totalWidth, m.rulerHeight - 1);
}

void HexEditor::paintEvent(QPaintEvent *)
{
    const Metrics &m = m_metrics;
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), colours.background);
    painter.setFont(font());
    // Drawing uses content x coordinates from here on; the translation scrolls everything, the
    // ruler too.
    painter.translate(-horizontalScrollBar()->value(), 0);

    const qint64 first = firstVisibleRow();
    // One row more for a row only partly shown at the bottom.
    const int rows = visibleRows() + 1;
    const qint64 start = first * BytesPerRow;
    QByteArray bytes(qsizetype(rows) * BytesPerRow, Qt::Uninitialized);
    // The buffer fills one changed flag per byte read, used for the changed highlighting.
    const std::unique_ptr<bool[]> changed(new bool[size_t(bytes.size())]);
    // got can be less than asked near the end of the buffer or when its source has shrunk.
    const qint64 got = m_buffer->read(start, bytes.size(), bytes.data(), changed.get());
    // Rows past what could be read stay empty; the window is told once.
    if (m_buffer->sourceShortened() && !m_toldShortened) {
        m_toldShortened = true;
        // Queued, so the receiver runs after this paint and not inside it.
        QMetaObject::invokeMethod(this, &HexEditor::bytesMissing, Qt::QueuedConnection);
    }
    const qint64 selStart = selectionStart();
    const qint64 selEnd = selStart + selectionLength();
    const qint64 cursorRow = m_cursor / BytesPerRow;
    const QPalette palette = this->palette();

    painter.fillRect(QRect(0, m.rulerHeight, m.offsetWidth, viewport()->height()), colours.offsetBackground);
    // Rows stop at rowCount, so nothing is drawn below the empty row kept for appending.
    for (int r = 0; r < rows && first + r < rowCount(); ++r) {
        const qint64 row = first + r;
        const int y = m.rulerHeight + r * m.rowHeight;
        const QRect offsetCell(0, y, m.offsetWidth, m.rowHeight);
        const bool current = row == cursorRow;
        if (current)
            painter.fillRect(offsetCell, colours.currentOffsetBackground);
        painter.setPen(current ? colours.currentOffsetText : colours.offsetText);
        painter.drawText(m.charWidth, y + m.ascent, offsetText(row * BytesPerRow));
        for (int column = 0; column < BytesPerRow; ++column) {
            const qint64 index = qint64(r) * BytesPerRow + column;
            // Cells past what was read stay blank while their row's offset is still drawn.
            if (index >= got)
                break;
            const qint64 offset = start + index;
            const auto byte = static_cast<unsigned char>(bytes[index]);
            const bool selected = offset >= selStart && offset < selEnd;
            const QRect hexCell(m.hexLeft + column * m.cellWidth, y, m.cellWidth - m.charWidth + 2, m.rowHeight);
            const QRect charCell(m.charLeft + column * m.charWidth, y, m.charWidth, m.rowHeight);
            QColor text = column % 2 ? colours.oddColumn : colours.evenColumn;
            // The selection outranks the changed highlighting; other bytes alternate colours by
            // column parity.
            if (selected) {
                painter.fillRect(hexCell, palette.color(QPalette::Highlight));
                painter.fillRect(charCell, palette.color(QPalette::Highlight));
                text = palette.color(QPalette::HighlightedText);
            } else if (changed[index]) {
                painter.fillRect(hexCell, colours.changedBackground);
                painter.fillRect(charCell, colours.changedBackground);
                text = colours.changedText;
            }
            painter.setPen(text);
            const char pair[2] = {HexDigits[byte >> 4], HexDigits[byte & 15]};
            painter.drawText(hexCell.x() + 1, y + m.ascent, QString::fromLatin1(pair, 2));
            painter.drawText(charCell.x(), y + m.ascent, QString(shownCharacter(byte)));
        }
    }

    // The grid: between the offsets and the bytes, between the byte columns,
    // and before the characters.
    painter.setPen(colours.grid);
    // Grid lines end with the last drawn row: with 30 rows visible and 5 left, they stop after 5.
    const int bottom = m.rulerHeight + int(qMin<qint64>(rows, rowCount() - first)) * m.rowHeight;
    for (int column = 1; column < BytesPerRow; ++column) {
        const int x = m.hexLeft + column * m.cellWidth - m.charWidth / 2;
        painter.drawLine(x, m.rulerHeight, x, bottom);
    }
    painter.setPen(colours.grid.darker(130));
    painter.drawLine(m.offsetWidth - 1, 0, m.offsetWidth - 1, viewport()->height());
    painter.drawLine(m.charLeft - m.charWidth / 2, 0, m.charLeft - m.charWidth / 2, viewport()->height());

    // The cursor: a frame round its byte in both columns, the typing column's
    // one drawn bold; aqua while the control has no focus.
    if (cursorRow >= first && cursorRow < first + rows) {
        const QColor frame = hasFocus() ? colours.cursorFrame : colours.cursorFrameUnfocused;
        const int column = int(m_cursor % BytesPerRow);
        const int y = m.rulerHeight + int(cursorRow - first) * m.rowHeight;
        QRect hexFrame(m.hexLeft + column * m.cellWidth - 1, y, 2 * m.charWidth + 3, m.rowHeight - 1);
        if (m_lowNibble)
            hexFrame.setLeft(hexFrame.left() + m.charWidth);
        const QRect charFrame(m.charLeft + column * m.charWidth - 1, y, m.charWidth + 1, m.rowHeight - 1);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(frame, m_inCharacters ? 1 : 2));
        painter.drawRect(hexFrame);
        painter.setPen(QPen(frame, m_inCharacters ? 2 : 1));
        painter.drawRect(charFrame);
    }
    // Painted last so it covers the full-height grid lines drawn from the top.
    paintRuler(painter);
}

// ---- keys and mouse ----

void HexEditor::moveCursor(qint64 to, bool extend)
{
    // The cursor is clamped to 0..size, so moving left at 0 or up on the first row stays in range;
    // without extend the selection collapses onto it.
    m_cursor = qBound<qint64>(0, to, m_buffer->size());
    if (!extend)
        m_anchor = m_cursor;
    m_lowNibble = false;
    ensureCursorVisible();
    viewport()->update();
}

// The deltas are not needed: paintEvent reads both scroll positions itself.
void HexEditor::scrollContentsBy(int, int)
{
    viewport()->update();
}

bool HexEditor::focusNextPrevChild(bool)
{
    // Returning false keeps Tab from moving focus, so keyPressEvent receives it.
    return false; // Tab switches between the hex and the character column
}

void HexEditor::keyPressEvent(QKeyEvent *event)
{
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const qint64 page = qint64(visibleRows()) * BytesPerRow;
    const qint64 rowStart = m_cursor - m_cursor % BytesPerRow;
    switch (event->key()) {
    case Qt::Key_Left: moveCursor(m_cursor - 1, extend); return;
    case Qt::Key_Right: moveCursor(m_cursor + 1, extend); return;
    case Qt::Key_Up: moveCursor(m_cursor - BytesPerRow, extend); return;
    // Down from the last row goes to the end instead of staying put.
    case Qt::Key_Down: moveCursor(qMin(m_cursor + BytesPerRow, m_buffer->size()), extend); return;
    case Qt::Key_PageUp:
        // The view scrolls by a page and the cursor moves by a page, so the cursor keeps its place
        // on screen where the range allows.
        verticalScrollBar()->setValue(verticalScrollBar()->value() - visibleRows());
        moveCursor(m_cursor - page, extend);
        return;
    case Qt::Key_PageDown:
        verticalScrollBar()->setValue(verticalScrollBar()->value() + visibleRows());
        moveCursor(qMin(m_cursor + page, m_buffer->size()), extend);
        return;
    case Qt::Key_Home: moveCursor(control ? 0 : rowStart, extend); return;
    case Qt::Key_End:
        // End goes to the row's last byte, or to the size when the row is shorter; Ctrl+End goes
        // to the size.
        moveCursor(control ? m_buffer->size() : qMin(rowStart + BytesPerRow - 1, m_buffer->size()), extend);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        m_inCharacters = !m_inCharacters;
        m_lowNibble = false;
        viewport()->update();
        return;
    case Qt::Key_Insert:
        if (event->modifiers() == Qt::NoModifier) {
            setInsertMode(!m_insertMode);
            return;
        }
        break;
    case Qt::Key_Delete:
        if (event->modifiers() != Qt::NoModifier)
            break;
        // Without a selection the byte under the cursor is removed and the cursor stays, so the
        // next byte moves under it.
        if (!deleteSelection(QString()) && m_cursor < m_buffer->size() && !m_readOnly) {
            edit(m_cursor, 1, QByteArray(), QString());
            m_anchor = m_cursor;
        }
        return;
    case Qt::Key_Backspace:
        if (deleteSelection(QString()))
            return;
        // Only insert mode removes the byte before the cursor; overwrite mode just steps back.
        if (m_insertMode && m_cursor > 0 && !m_readOnly) {
            const qint64 at = m_cursor - 1;
            edit(at, 1, QByteArray(), QString());
            moveCursor(at, false);
        } else {
            moveCursor(m_cursor - 1, false);
        }
        return;
    default:
        break;
    }
    const QString text = event->text();
    // Printable text without Ctrl is typed: the character column encodes all of it; the hex column
    // takes only a first character that is a hex digit. Anything else goes to the base class.
    if (!control && !text.isEmpty() && text.at(0).isPrint()) {
        if (m_inCharacters) {
            putBytes(Windows1250::encode(text), QString());
            return;
        }
        const char16_t c = text.at(0).toUpper().unicode();
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')) {
            typeHexDigit(c <= u'9' ? c - u'0' : c - u'A' + 10);
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void HexEditor::keyReleaseEvent(QKeyEvent *event)
{
    QAbstractScrollArea::keyReleaseEvent(event);
    emit keyReleased();
}

qint64 HexEditor::hitTest(const QPoint &pos, bool *characters) const
{
    const Metrics &m = m_metrics;
    const int x = pos.x() + horizontalScrollBar()->value();
    // A point above the rows counts as the first visible row; a point past the content is caught
    // by the cap on the result.
    const qint64 row = firstVisibleRow() + qMax(0, pos.y() - m.rulerHeight) / m.rowHeight;
    int column = 0;
    *characters = x >= m.charLeft - m.charWidth / 2;
    if (*characters)
        column = (x - m.charLeft) / m.charWidth;
    else if (x >= m.hexLeft)
        column = (x - m.hexLeft) / m.cellWidth;
    column = qBound(0, column, BytesPerRow - 1);
    // Capped at the size, so a click past the last byte puts the cursor at the end.
    return qMin(row * BytesPerRow + column, m_buffer->size());
}

void HexEditor::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    bool characters = false;
    const qint64 hit = hitTest(event->position().toPoint(), &characters);
    m_inCharacters = characters;
    // The pressed offset anchors dragging; -1 means no drag is under way.
    m_pressed = hit;
    moveCursor(hit, event->modifiers() & Qt::ShiftModifier);
}

void HexEditor::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    bool characters = false;
    const qint64 hit = hitTest(event->position().toPoint(), &characters);
    // Dragging selects the bytes from the pressed one to the one under the mouse.
    if (hit >= m_pressed) {
        m_anchor = m_pressed;
        m_cursor = qMin(hit + 1, m_buffer->size());
    } else {
        m_anchor = qMin(m_pressed + 1, m_buffer->size());
        m_cursor = hit;
    }
    m_lowNibble = false;
    ensureCursorVisible();
    viewport()->update();
}

void HexEditor::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Any release ends the drag.
    m_pressed = -1;
    emit mouseReleased();
}

void HexEditor::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Repainted so the cursor frame takes the focused or unfocused colour.
    viewport()->update();
}

void HexEditor::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}
