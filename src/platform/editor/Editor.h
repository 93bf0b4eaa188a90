#pragma once

#include "platform/editor/DocumentText.h"
#include "platform/editor/SoftBreaks.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QColor>
#include <QEvent>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The editor control: a QsciScintilla with the operations the program is
// written against, and the text interface documents hand to features.
// Positions are 1-based (column, line) in UTF-16 code units; the buffer
// always holds CR LF between lines, so a line break counts as two characters
// in lengths.
class ChangeNotices;
class TextBuilder;

class Editor : public QsciScintilla, public DocumentText {
    Q_OBJECT
public:
    explicit Editor(QWidget *parent = nullptr);

    // The selected text; empty when nothing is selected.
    QString selText() const override;
    // Replaces the selection (or inserts at the caret) as one undoable edit;
    // the caret ends after the new text with nothing selected.
    void setSelText(const QString &text) override;
    int selLength() const override;
    // Moves the caret back by codeUnits UTF-16 units (a line break counts
    // two), clearing the selection: after setSelText, a place inside the
    // text just put in.
    void moveCaretBack(int codeUnits) override;

    // A column (rectangular) selection is one piece of text on each row of
    // the block; a row shorter than the block holds less of it, or nothing.
    bool isColumnSelection() const override;
    // The pieces of a column selection, top row first.
    QStringList selRows() const override;
    // Puts rows[i] in place of the piece of row i, all rows as one undoable
    // edit; no row gains or loses a line. When every piece keeps its length
    // the block stays selected; otherwise the caret ends after the last
    // row's text with nothing selected.
    void setSelRows(const QStringList &rows) override;

    int caretX() const;     // column, from 1
    int caretY() const;     // line, from 1
    QPoint caretXY() const override; // (column, line)
    void setCaretXY(QPoint columnLine) override; // clears the selection
    // Selects from selStart to selEnd (both (column, line)) with the caret at caret.
    void setCaretAndSelection(QPoint caret, QPoint selStart, QPoint selEnd) override;

    enum class SelectionMode { Normal, Line, Column };
    SelectionMode selectionMode() const;
    void setSelectionMode(SelectionMode mode);
    // Insert mode, or overwrite mode when false.
    bool insertMode() const;
    void setInsertMode(bool on);
    // Tab is typed into the text (the default), or moves the focus on when false.
    bool wantTabs() const { return m_wantTabs; }
    void setWantTabs(bool on) { m_wantTabs = on; }
    // Announces the change with lexerChanged(). A text held without style
    // bytes (a big plain text) takes no lexer: it is shown plain.
    void setLexer(QsciLexer *lexer = nullptr) override;
    // Whether the text has a style byte per byte of text, for colouring.
    bool hasStyles() const;

    // Buffer positions (UTF-8 bytes, as the control counts them) and
    // character indexes (UTF-16 code units, a line break as two).
    long positionOfIndex(qsizetype index) const override;
    qsizetype indexOfPosition(long position) const override;
    // Puts utf8 in place of the bytes [start, end) as one undoable edit; the
    // selection and caret are left to the caller.
    void replaceRange(long start, long end, QByteArrayView utf8) override;
    // The same a piece at a time: cuts are places between pieces as
    // (offset in the old text, offset in utf8), in order; between() runs
    // after each piece but the last (to let the window paint). One undo step.
    void replaceInPieces(long start, long end, QByteArrayView utf8,
                         const QList<QPair<qsizetype, qsizetype>> &cuts,
                         const std::function<void()> &between) override;

    int lineCount() const override;
    QString line(int index) const override; // from 0, without its line break
    QStringList lines() const override;
    // Replaces the whole text as one undoable edit.
    void setLines(const QStringList &lines) override;

    // Fills the buffer with UTF-8 text (line breaks already CR LF) as the
    // document's unchanged content: without an undo record and without a
    // change notification. appendLoaded lets a loader hand the text over in
    // pieces; between them the user may edit what is there, and the next
    // piece still goes at the end. endLoad keeps those edits undoable.
    void beginLoad();
    // Room for a text of this size, so that appending does not copy it over
    // and over.
    void reserveText(qsizetype bytes);
    void appendLoaded(const char *data, qsizetype length);
    void endLoad();
    // Refuses every change to the text, ours too, for a while (a load or a
    // save running in slices). Unlike setReadOnly() it leaves the input
    // method alone, which must not change under a focused editor.
    void setEditsRefused(bool refused);
    // While loading: drops what was appended and what was typed meanwhile (a
    // load that failed or stopped), leaving an empty, unmodified text.
    void clearLoaded();
    // False once the control could not get memory for text it was given.
    bool hasRoom() const;
    void loadUtf8(const QByteArray &utf8);
    // A big text is built elsewhere (TextBuilder) while the first part of
    // it is shown here and may be edited: from beginBuiltLoad() on those
    // edits are kept, and showBuilt() shows the built text in place of what
    // was shown, with the same edits made on it again (one undo step), the
    // caret and the view where they were.
    void beginBuiltLoad();
    void showBuilt(TextBuilder &built);

    // Very long lines are loaded in pieces (SoftBreaks.h): the line breaks
    // put between them are marked as soft, and the user's edits never make
    // one. Deleted, a soft break is gone; the text is then joined there.
    bool hasSoftBreaks() const;
    // The text as the file holds it: without the soft breaks.
    QByteArray textWithoutSoftBreaks() const;
    // The stretch [start, end) without the soft breaks in it.
    QByteArray bytesWithoutSoftBreaks(long start, long end) const;
    // The selection goes to the clipboard without the soft breaks.
    void copy() override;

    // The whole buffer as UTF-8, in one call.
    QByteArray textUtf8() const;
    // The same without a copy; valid until the text changes.
    QByteArrayView textView() const override;
    qsizetype textLengthUtf8() const;

    // The rest of the text interface.
    qsizetype textLength() const override { return textLengthUtf8(); }
    bool acceptsEdits() const override;
    int lineOfPosition(long position) const override;
    QPoint columnLineOf(long position) const override;
    long wordStart(long position) const override;
    long wordEnd(long position) const override;
    void beginEdit() override;
    void endEdit() override;
    long caretPosition() const override;
    long selectionStart() const override;
    long selectionEnd() const override;
    void select(long anchor, long caret) override;
    void setCaretPosition(long position) override;
    QRect screenRectOf(long position) const override;
    void centreLine(int line) override;
    // Moves the caret one character left (after a typed pair of brackets).
    void caretLeft();
    // Puts the caret at the end of the text, nothing selected, and scrolls to it.
    void showEnd();

    // View settings the QsciScintilla interface leaves out (EditorView.cpp).
    // Forgets every undo step (an undo depth of none).
    void forgetUndoHistory();
    // The width in pixels of text in the text's font, or in the line numbers' font.
    int textWidth(const QByteArray &text) const;
    int lineNumberWidth(const QByteArray &digits) const;
    // The caret as a block or an upright line of width pixels; nothing is
    // redrawn when it is already so.
    void setCaretShape(bool block, int width);
    // Hides the selection's colour (while the control has no focus, say).
    void setSelectionHidden(bool hidden);
    // The caret may go past a line's end (into virtual space).
    bool scrollsPastLineEnd() const;
    void setScrollPastLineEnd(bool on);
    // The last line may scroll up to the top of the view.
    bool scrollsPastEnd() const;
    void setScrollPastEnd(bool on);

    // Marks painted over the text (EditorMarks.cpp): mark numbers 8 to 31.
    enum class MarkLook { Box, TextColour };
    void defineMark(int mark, MarkLook look, const QColor &colour);
    void paintMark(int mark, long position, long length);
    void clearMark(int mark, long position, long length);
    // The style the lexer gave the byte at position, styling the text up to
    // it first when it has not been yet.
    int styleAt(long position);
    // The byte at position (0 past the end), without making the text contiguous.
    char byteAt(long position) const;
    // A stretch of the text as UTF-8, moving only what lies between it and
    // where the text was last changed (not the whole text, as textView()).
    QByteArray bytes(qint64 start, qint64 length) const;
    // The same where it lies, valid until the next change.
    QByteArrayView range(qint64 start, qint64 length) const;

    // Gives the notice of the last change to the text now, if it is still
    // owed (see ChangeNotices): before the text is changed without notices.
    void announcePendingChange();
    // The control's own edits, their change told before they return.
    void append(const QString &text) override;
    void clear() override;
    void cut() override;
    void insert(const QString &text) override;
    void insertAt(const QString &text, int line, int index) override;
    void paste() override;
    void redo() override;
    void removeSelectedText() override;
    void replaceSelectedText(const QString &text) override;
    void setText(const QString &text) override;
    void undo() override;

signals:
    // An edit was recorded in the undo history (typing, deleting, pasting,
    // a replacement of the selection). Appending loaded text never fires it.
    void changed();
    // The text is about to change: removed bytes at position replaced by
    // inserted ones (every change, the file's own text too; a change made
    // without the control's notices reports the whole text).
    void textAboutToChange(qint64 position, qint64 removed, qint64 inserted);
    // The caret, the selection, the view or a mode changed.
    void statusChanged();
    // Another lexer (or none) colours the text.
    void lexerChanged();

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    // Dropped files are not text: they go on to the window that opens them.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    struct Range {
        long start;
        long end;
    };
    QList<Range> rowRanges() const;
    long positionOf(QPoint columnLine) const;
    const char *buffer() const;
    template <typename Change>
    void unrecorded(Change change);

    QList<qsizetype> softBreaks(long start, long end) const;
    void markSoftBreaks(long start, const QList<qsizetype> &breaks);

    // An edit made while a text was built elsewhere.
    struct KeptEdit {
        long position;
        long removed;
        QByteArray inserted;
        long inserting; // bytes whose text is still to be taken
    };
    void keepEdit(long position, int type, int length);
    void takeKeptInsertion();
    struct DocumentSettings;
    DocumentSettings documentSettings() const;
    void applyDocumentSettings(const DocumentSettings &settings);

    ChangeNotices *m_changeNotices = nullptr;
    SoftBreaker m_softBreaker;
    bool m_appending = false;
    std::optional<QList<KeptEdit>> m_keptEdits;
    bool m_wantTabs = true;

    // The text interface for the features that lay the text out themselves.
public:
    int tabWidth() const override;
};
