#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

// The text of a document as features see it: reading, replacing, the
// selection and the caret, with no knowledge of the control that shows it.
//
// Two ways to name a place, as the control and the design count:
// - a position is a byte offset into the UTF-8 text (fast, for whole-buffer
//   work such as search and replace);
// - an index counts UTF-16 code units from the start, a line break as two;
// - (column, line) pairs are 1-based, columns in UTF-16 code units.
// Lines are separated by CR LF in the text, whatever the file had.
class DocumentText {
public:
    virtual ~DocumentText() = default;

    // Reading.
    // The whole text as UTF-8; valid until the text changes.
    virtual QByteArrayView textView() const = 0;
    virtual qsizetype textLength() const = 0; // in bytes
    virtual int lineCount() const = 0;
    virtual QString line(int index) const = 0; // from 0, without its line break
    virtual QStringList lines() const = 0;
    // False while edits are refused (a load or a save running in slices).
    virtual bool acceptsEdits() const = 0;

    // Places.
    virtual long positionOfIndex(qsizetype index) const = 0;
    virtual qsizetype indexOfPosition(long position) const = 0;
    virtual int lineOfPosition(long position) const = 0; // from 0
    virtual QPoint columnLineOf(long position) const = 0; // (column, line)
    // The word around position: [wordStart, wordEnd).
    virtual long wordStart(long position) const = 0;
    virtual long wordEnd(long position) const = 0;

    // Changing. Each call is one undo step unless inside a grouped edit.
    // Puts utf8 in place of the bytes [start, end); selection and caret are
    // left to the caller.
    virtual void replaceRange(long start, long end, QByteArrayView utf8) = 0;
    // The same a piece at a time: cuts are places between pieces as (offset
    // in the old text, offset in utf8), in order; between() runs after each
    // piece but the last (to let the window paint). One undo step.
    virtual void replaceInPieces(long start, long end, QByteArrayView utf8,
                                 const QList<QPair<qsizetype, qsizetype>> &cuts,
                                 const std::function<void()> &between) = 0;
    // Replaces the whole text.
    virtual void setLines(const QStringList &lines) = 0;
    // Edits between these two are one undo step.
    virtual void beginEdit() = 0;
    virtual void endEdit() = 0;

    // The selection and the caret.
    virtual long caretPosition() const = 0;
    virtual long selectionStart() const = 0;
    virtual long selectionEnd() const = 0;
    // Selects from anchor to caret (positions) and scrolls it into view.
    virtual void select(long anchor, long caret) = 0;
    // Puts the caret at position with nothing selected and scrolls to it.
    virtual void setCaretPosition(long position) = 0;
    virtual QString selText() const = 0;
    // Replaces the selection (or inserts at the caret) as one undo step; the
    // caret ends after the new text with nothing selected.
    virtual void setSelText(const QString &text) = 0;
    virtual int selLength() const = 0; // UTF-16 code units, a line break as two
    // Whether anything is selected: asked on every caret move, so it counts
    // nothing (selLength counts the whole selection, 50 MB after "select all").
    bool anythingSelected() const { return selectionEnd() > selectionStart(); }
    // Moves the caret back by codeUnits, clearing the selection: after
    // setSelText, a place inside the text just put in.
    virtual void moveCaretBack(int codeUnits) = 0;
    // A column selection is one piece of text on each row of the block.
    virtual bool isColumnSelection() const = 0;
    virtual QStringList selRows() const = 0;
    // Puts rows[i] in place of row i's piece, one undo step.
    virtual void setSelRows(const QStringList &rows) = 0;
    virtual QPoint caretXY() const = 0; // (column, line)
    virtual void setCaretXY(QPoint columnLine) = 0; // clears the selection
    // Selects from selStart to selEnd (both (column, line)) with the caret at caret.
    virtual void setCaretAndSelection(QPoint caret, QPoint selStart, QPoint selEnd) = 0;

    // Where the text is shown, for what must stand beside it (a question
    // about a match): the rectangle of position's line, in screen pixels.
    virtual QRect screenRectOf(long position) const = 0;
    // Scrolls so that line (from 1) stands in the middle of the view.
    virtual void centreLine(int line) = 0;

    // For the features that lay the text out in columns of their own (an
    // export, a printout): how many columns a tab stands for where the text
    // is shown.
    virtual int tabWidth() const = 0;
};
