#pragma once

#include "model/ByteBuffer.h"
#include "hex/OffsetFormat.h"

#include <QAbstractScrollArea>
#include <QColor>

#include <functional>

// The hex control: any file as bytes, 16 to a row, with the offsets at the
// left, a ruler above, the bytes in hexadecimal and as characters. Only the
// rows in view are read and painted, so a file of any size opens and scrolls
// at once; the bytes come from a ByteBuffer over the mapped file.
//
// Typing edits the column the cursor is in: hexadecimal digits a half-byte at
// a time, or characters in the program's 8-bit code page. Insert and
// overwrite modes, selection by keys and mouse, the clipboard (hex text and
// raw bytes), undo and redo.
class HexEditor : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit HexEditor(QWidget *parent = nullptr);

    static constexpr int BytesPerRow = 16;
    // The clipboard's raw bytes, beside the text.
    static const QString BytesMimeType;

    struct Colours {
        QColor background;
        QColor changedBackground{255, 255, 168};
        QColor changedText{128, 0, 0};
        QColor oddColumn{0, 0, 255};
        QColor evenColumn{0, 0, 128};
        QColor offsetText{0, 0, 0};
        QColor offsetBackground;
        QColor currentOffsetText;
        QColor currentOffsetBackground;
        QColor grid;
        QColor cursorFrame{0, 0, 128};
        QColor cursorFrameUnfocused{0, 255, 255};
    };
    Colours colours;

    // Shows (and edits) buffer, from the top; the control has an empty
    // buffer of its own until it is given one, which must outlive it.
    void showBuffer(ByteBuffer &buffer);
    // The content was replaced as a whole: the cursor at the first byte,
    // the view at the top.
    void showFromTheTop();

    qint64 dataSize() const { return m_buffer->size(); }
    QByteArray data(qint64 offset, qint64 length) const { return m_buffer->bytes(offset, length); }
    bool byteChanged(qint64 offset) const { return m_buffer->isChanged(offset); }

    bool canUndo() const;
    bool canRedo() const;
    bool canCut() const;
    bool canCopy() const;
    bool canPaste() const;
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void selectAll();
    qint64 selectionStart() const { return qMin(m_anchor, m_cursor); }
    qint64 selectionLength() const { return qAbs(m_cursor - m_anchor); }
    void setSelection(qint64 start, qint64 length);
    // Deletes the selected bytes as one undo step with the description; false
    // when nothing is selected.
    bool deleteSelection(const QString &description);
    QString undoDescription() const { return m_buffer->undoDescription(); }

    // The byte under the cursor, never past the last one (0 when empty).
    qint64 cursorOffset() const;
    // Where the next byte typed goes (may be just past the last byte).
    qint64 cursorPosition() const { return m_cursor; }
    void setCursorPosition(qint64 offset);
    bool inCharacterColumn() const { return m_inCharacters; }
    OffsetFormat offsetFormat() const { return m_offsetFormat; }
    void setOffsetFormat(const OffsetFormat &format);
    // An offset as the control writes it, padded to the offset column.
    QString offsetText(qint64 offset) const;

    bool insertMode() const { return m_insertMode; }
    void setInsertMode(bool insert);
    // While true, nothing changes the bytes (a save is reading them).
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    // Where a byte is drawn, for tests: the hex cell or the character cell.
    QRect cellRect(qint64 offset, bool characters) const;

signals:
    // The bytes changed (typing, clipboard, delete, undo, redo).
    void changed();
    void keyReleased();
    void mouseReleased();
    // Bytes on the screen could not be read: another program shortened the
    // file. Told once for each content shown.
    void bytesMissing();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    // The scroll bar counts rows, not pixels: every scroll paints anew.
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Metrics {
        int charWidth = 8;
        int rowHeight = 14;
        int ascent = 11;
        int offsetWidth = 0; // the offset column, margins included
        int hexLeft = 0;
        int cellWidth = 0;   // one byte in the hex area
        int charLeft = 0;
        int totalWidth = 0;
        int rulerHeight = 0;
    };
    void updateMetrics();
    void updateScrollBars();
    qint64 rowCount() const;
    qint64 firstVisibleRow() const;
    int visibleRows() const;
    void ensureCursorVisible();
    void moveCursor(qint64 to, bool extend);
    // The byte under a point of the viewport and the column it is in; -1 when none.
    qint64 hitTest(const QPoint &pos, bool *characters) const;
    void typeHexDigit(int digit);
    void typeBytes(const QByteArray &bytes);
    // Replaces the selection (or, in overwrite mode, as many bytes as come)
    // by the bytes, as one undo step, and puts the cursor after them.
    void putBytes(const QByteArray &bytes, const QString &description);
    void edit(qint64 offset, qint64 removeLength, const QByteArray &bytes, const QString &description);
    void afterUndoRedo(const ByteBuffer::Step &step);
    void paintRuler(QPainter &painter);

    ByteBuffer m_ownBuffer;
    ByteBuffer *m_buffer = &m_ownBuffer;
    Metrics m_metrics;
    OffsetFormat m_offsetFormat;
    qint64 m_cursor = 0;
    qint64 m_anchor = 0;
    bool m_lowNibble = false; // the next hex digit goes into the low half
    bool m_inCharacters = false;
    bool m_insertMode = true;
    bool m_readOnly = false;
    bool m_toldShortened = false;
    qint64 m_pressed = -1; // the byte the mouse went down on, while it is down
};
