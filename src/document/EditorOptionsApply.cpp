/*
 * Applies an EditorOptions to an Editor and reads it back. A hidden child, AppliedOptions, holds
 * the last set applied for the values the control cannot report. It reapplies them on editor
 * signals: look on lexer change, caret on status change, gutter width on line changes, and undo
 * trimming on edits. It also handles focus and the bookmark keys. applyEditorOptions is the main
 * entry point, and editorOptionsOf merges the stored copy with what the editor reports. The
 * single-option setters change the stored copy and reapply only their part.
 */
#include "document/EditorOptionsApply.h"

#include "document/EditorOptionsKeys.h"
#include "platform/editor/Editor.h"
#include "highlight/ColourMapping.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <algorithm>

namespace {

using Flag = EditorOptions::Flag;
using CaretShape = EditorOptions::CaretShape;

// The gutter uses two margins: index 0 for bookmark glyphs and index 1 for the digits.
constexpr int kBookmarkMargin = 0; // bookmark glyphs, the gutter's left strip
constexpr int kGutterMargin = 1;   // digits or blank
constexpr int kBookmarkMarginWidth = 14;
constexpr int kGutterPadding = 8; // pixels around the digits
const QColor kCaretLineColour(0xEF, 0xEF, 0xF8);

int bookmarkMask()
{
    // Ten consecutive marker bits from kFirstBookmarkMarker, one for each bookmark digit 0 to 9.
    return ((1 << 10) - 1) << kFirstBookmarkMarker;
}

QColor resolved(ColourValue colour, const QColor &fallback, const QPalette &palette)
{
    // A colour toQColor cannot turn into a valid QColor is replaced by the palette colour the
    // caller passes.
    const QColor c = toQColor(colour, palette);
    return c.isValid() ? c : fallback;
}

// The members Scintilla cannot give back as they were set, and the work of
// keeping them in force.
class AppliedOptions : public QObject {
public:
    // Parented to the editor, so it dies with it; the signal connections keep the options in force
    // after later changes.
    explicit AppliedOptions(Editor &editor)
        : QObject(&editor), m_editor(editor)
    {
        setObjectName(QStringLiteral("AppliedEditorOptions"));
        editor.installEventFilter(this);
        connect(&editor, &Editor::statusChanged, this, &AppliedOptions::applyCaret);
        connect(&editor, &QsciScintilla::linesChanged, this, &AppliedOptions::applyGutterWidth);
        connect(&editor, &Editor::lexerChanged, this, &AppliedOptions::applyLook);
        // Forgetting the history inside the change notification would cut
        // an edit in half; it waits until the edit is over.
        connect(&editor, &Editor::changed, this, [this] {
            if (options.MaxUndo == 0)
                QTimer::singleShot(0, this, [this] { m_editor.forgetUndoHistory(); });
        });
    }

    static AppliedOptions *of(const Editor &editor)
    {
        // Looked up by object name among direct children, so an editor has at most one when it is
        // reached through ensure.
        return editor.findChild<AppliedOptions *>(QStringLiteral("AppliedEditorOptions"),
                                                  Qt::FindDirectChildrenOnly);
    }
    static AppliedOptions &ensure(Editor &editor)
    {
        if (AppliedOptions *applied = of(editor))
            return *applied;
        return *new AppliedOptions(editor);
    }

    // The last set applied. Members the editor can report are read back from it instead, in
    // editorOptionsOf.
    EditorOptions options;

    void applyLook()
    {
        const QPalette palette = m_editor.palette();
        const QFont font = toQFont(options.Font);
        const QColor text = resolved(options.Font.colour, palette.color(QPalette::Text), palette);
        const QColor paper = resolved(options.Color, palette.color(QPalette::Base), palette);
        // A lexer's font and colours are used over the editor's own, so they go to the lexer when
        // there is one. Reconnected to lexerChanged so a new lexer gets them too.
        if (QsciLexer *lexer = m_editor.lexer()) {
            lexer->setFont(font);
            lexer->setColor(text);
            lexer->setPaper(paper);
        } else {
            m_editor.setFont(font);
            m_editor.setColor(text);
            m_editor.setPaper(paper);
        }
        const EditorOptions::GutterSpec &gutter = options.Gutter;
        m_editor.setMarginsFont(toQFont(gutter.font));
        m_editor.setMarginsForegroundColor(
            resolved(gutter.font.colour, palette.color(QPalette::WindowText), palette));
        m_editor.setMarginsBackgroundColor(
            resolved(gutter.colour, palette.color(QPalette::Button), palette));
        m_editor.setSelectionForegroundColor(resolved(
            options.SelectedColor.foreground, palette.color(QPalette::HighlightedText), palette));
        m_editor.setSelectionBackgroundColor(resolved(
            options.SelectedColor.background, palette.color(QPalette::Highlight), palette));
        m_editor.setEdgeColor(resolved(options.RightEdgeColor, Qt::lightGray, palette));
        // Both widths depend on fonts, so they are measured after the fonts are set.
        applyScrollWidth();
        applyGutterWidth();
    }

    void applyGutterWidth()
    {
        const EditorOptions::GutterSpec &gutter = options.Gutter;
        int width = 0;
        if (gutter.visible) {
            int digits = gutter.digits;
            // With 3 digits, line numbers on and 12345 lines, digits becomes 5. The width is then
            // that of "99999" plus 8 pixels.
            if (gutter.lineNumbers)
                digits = std::max<int>(digits, QString::number(m_editor.lineCount()).size());
            const QByteArray nines(digits, '9');
            width = m_editor.lineNumberWidth(nines) + kGutterPadding;
        }
        // Set only on a change, since this runs on every change in the line count.
        if (m_editor.marginWidth(kGutterMargin) != width)
            m_editor.setMarginWidth(kGutterMargin, width);
        // The bookmark strip shows while a bookmark is set. Only a document
        // with bookmarks is searched, so that typing in a long one costs nothing.
        if (m_hasBookmarks)
            m_hasBookmarks = m_editor.markerFindNext(0, bookmarkMask()) >= 0;
        // The strip needs the gutter visible, the glyph option on and a bookmark present.
        const bool strip = gutter.visible
                           && (options.BookMarkOptions & EditorOptions::bmGlyphsVisible)
                           && m_hasBookmarks;
        const int stripWidth = strip ? kBookmarkMarginWidth : 0;
        if (m_editor.marginWidth(kBookmarkMargin) != stripWidth)
            m_editor.setMarginWidth(kBookmarkMargin, stripWidth);
    }

    void applyScrollWidth()
    {
        // Takes the width of "0" as a character's width, at least 1. MaxScrollWidth 1024 at 8
        // pixels per digit gives 8192 pixels.
        const int digitWidth = std::max(1, m_editor.textWidth("0"));
        m_editor.setScrollWidth(options.MaxScrollWidth * digitWidth);
    }

    // Scintilla draws a line caret upright while inserting and as a bar under
    // the character while overwriting; a half block is its widest line. Run
    // on every caret move: the control redraws everything when the style is
    // set, so it is set only when it changes.
    void applyCaret()
    {
        const bool overwrite = m_editor.overwriteMode();
        const CaretShape shape = overwrite ? options.OverwriteCaret : options.InsertCaret;
        // HalfBlock gives a 3-wide line while inserting and a block while overwriting.
        // HorizontalLine gives width 2, VerticalLine width 1, and Block always a block.
        const bool block = shape == CaretShape::Block || (overwrite && shape == CaretShape::HalfBlock);
        const int width = shape == CaretShape::HalfBlock ? 3 : shape == CaretShape::HorizontalLine ? 2 : 1;
        m_editor.setCaretShape(block, width);
    }

    void applyBookmarks()
    {
        const QPalette palette = m_editor.palette();
        const QColor text = resolved(options.Gutter.font.colour, palette.color(QPalette::WindowText), palette);
        const QColor back = resolved(options.Gutter.colour, palette.color(QPalette::Button), palette);
        // Each digit gets a pixmap marker in the gutter's colours, so this must run again when
        // those colours change.
        for (int n = 0; n < 10; ++n)
            m_editor.markerDefine(bookmarkGlyph(n, text, back), kFirstBookmarkMarker + n);
        m_editor.setMarginType(kBookmarkMargin, QsciScintilla::SymbolMargin);
        m_editor.setMarginMarkerMask(kBookmarkMargin, bookmarkMask());
        // Mask 0 keeps bookmark glyphs out of the digit margin.
        m_editor.setMarginMarkerMask(kGutterMargin, 0);
    }

    // The bookmark's digit on a small tab in the gutter's text colour.
    static QPixmap bookmarkGlyph(int n, const QColor &text, const QColor &back)
    {
        QPixmap glyph(11, 12);
        // The tab is filled in the text colour and the digit drawn in the back colour, so the
        // colours appear swapped against the gutter.
        glyph.fill(Qt::transparent);
        QPainter painter(&glyph);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(text);
        painter.drawRoundedRect(QRectF(glyph.rect()), 2, 2);
        QFont font = painter.font();
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(back);
        painter.drawText(glyph.rect(), Qt::AlignCenter, QString::number(n));
        return glyph;
    }

    void applyHideSelection()
    {
        // Hidden only when the option is on and the editor has no focus at the moment of applying;
        // the focus events keep it up to date afterwards.
        m_editor.setSelectionHidden(options.HideSelection && !m_editor.hasFocus());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_editor)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // Returns false so the editor still handles its focus change.
            if (options.HideSelection)
                m_editor.setSelectionHidden(event->type() == QEvent::FocusOut);
            return false;
        case QEvent::KeyPress:
            // The key is consumed only when bookmark keys are enabled and it is a bookmark key.
            return options.BookMarkOptions & EditorOptions::bmEnableKeys
                   && bookmarkKey(*static_cast<QKeyEvent *>(event));
        default:
            return false;
        }
    }

private:
    // Ctrl+digit goes to bookmark digit, Ctrl+Shift+digit sets it on the
    // caret's line or, when it is there already, removes it.
    bool bookmarkKey(const QKeyEvent &key)
    {
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
        const bool set = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
        if (!set && modifiers != Qt::ControlModifier)
            return false;
        int n = -1;
        if (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9)
            n = key.key() - Qt::Key_0;
        else if (set && key.key() < 0x80)
            // With Shift held the key reports the character above the digit.
            n = int(QStringView(u")!@#$%^&*(").indexOf(QChar(key.key())));
        if (n < 0)
            return false;
        const int marker = kFirstBookmarkMarker + n;
        // caretY counts rows from 1 and markers count lines from 0.
        const long line = m_editor.caretY() - 1;
        if (set) {
            const bool here = m_editor.markersAtLine(line) & (1u << marker);
            // Removed from every line first, so each digit marks at most one line. When it was on
            // the caret's line, it stays removed, which toggles it off.
            m_editor.markerDeleteAll(marker);
            if (!here)
                m_editor.markerAdd(line, marker);
            m_hasBookmarks = true; // looked up again by the gutter
            applyGutterWidth();
        } else {
            const int found = m_editor.markerFindNext(0, 1u << marker);
            if (found >= 0)
                m_editor.setCaretXY(QPoint(1, int(found) + 1));
        }
        return true;
    }

    Editor &m_editor;
    // Starts true so the first gutter update searches. It becomes true again only when a bookmark
    // key is pressed.
    bool m_hasBookmarks = true; // false once no bookmark was found
};

void applyFlags(Editor &editor, unsigned flags)
{
    editor.setAutoIndent(flags & EditorOptions::eoAutoIndent);
    editor.viewport()->setAcceptDrops(flags & EditorOptions::eoDragDropEditing);
    const bool special = flags & EditorOptions::eoShowSpecialChars;
    editor.setWhitespaceVisibility(special ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
    // The one flag drives both whitespace marks and line-end marks.
    editor.setEolVisibility(special);
    // The flag means spaces, so it is inverted for the tab setting.
    editor.setIndentationsUseTabs(!(flags & EditorOptions::eoTabsToSpaces));
    editor.setTabIndents(flags & EditorOptions::eoTabIndent);
    editor.setBackspaceUnindents(flags & EditorOptions::eoSmartTabDelete);
    editor.setScrollPastLineEnd(flags & EditorOptions::eoScrollPastEol);
    editor.setScrollPastEnd(flags & EditorOptions::eoScrollPastEof);
}

unsigned flagsOf(const Editor &editor)
{
    unsigned flags = 0;
    const auto set = [&](Flag flag, bool on) {
        if (on)
            flags |= flag;
    };
    set(EditorOptions::eoAutoIndent, editor.autoIndent());
    set(EditorOptions::eoDragDropEditing, editor.viewport()->acceptDrops());
    set(EditorOptions::eoShowSpecialChars,
        editor.whitespaceVisibility() != QsciScintilla::WsInvisible);
    set(EditorOptions::eoTabsToSpaces, !editor.indentationsUseTabs());
    set(EditorOptions::eoTabIndent, editor.tabIndents());
    set(EditorOptions::eoSmartTabDelete, editor.backspaceUnindents());
    set(EditorOptions::eoScrollPastEol, editor.scrollsPastLineEnd());
    set(EditorOptions::eoScrollPastEof, editor.scrollsPastEnd());
    return flags;
}

void applyKeystrokes(Editor &editor, const QList<EditorOptions::Keystroke> &keystrokes)
{
    QsciCommandSet *commands = editor.standardCommands();
    // All keys go first, so that a key moving from one command to another is
    // not taken away again when its old command gets its new key.
    commands->clearKeys();
    commands->clearAlternateKeys();
    // A binding whose command name is unknown is skipped. Because all keys were cleared first, a
    // key that is 0 or invalid leaves the command without that key.
    for (const EditorOptions::Keystroke &keystroke : keystrokes) {
        const EditorCommand *command = EditorCommands::find(keystroke.command);
        if (!command)
            continue;
        if (QsciCommand *c = commands->find(static_cast<QsciCommand::Command>(command->id))) {
            if (QsciCommand::validKey(keystroke.key))
                c->setKey(keystroke.key);
            if (QsciCommand::validKey(keystroke.alternateKey))
                c->setAlternateKey(keystroke.alternateKey);
        }
    }
}

QList<EditorOptions::Keystroke> keystrokesOf(const Editor &editor)
{
    QList<EditorOptions::Keystroke> keystrokes;
    const QsciCommandSet *commands = editor.standardCommands();
    // One entry for each command in EditorCommands::all, in its order; a command the set lacks
    // gets 0 and 0.
    for (const EditorCommand &command : EditorCommands::all()) {
        EditorOptions::Keystroke keystroke{command.name, 0, 0};
        if (const QsciCommand *c = commands->find(static_cast<QsciCommand::Command>(command.id))) {
            keystroke.key = c->key();
            keystroke.alternateKey = c->alternateKey();
        }
        keystrokes.append(keystroke);
    }
    return keystrokes;
}

void applyGutterKind(Editor &editor, const EditorOptions::GutterSpec &gutter)
{
    // In a symbol margin no numbers are drawn, so with line numbers off the gutter shows blank.
    editor.setMarginType(kGutterMargin, gutter.lineNumbers ? QsciScintilla::NumberMargin
                                                           : QsciScintilla::SymbolMargin);
    // The gutter's two margins are the only ones.
    for (int margin = std::max(kGutterMargin, kBookmarkMargin) + 1;
         margin < editor.margins();
         ++margin)
        editor.setMarginWidth(margin, 0);
}

} // namespace

QFont toQFont(const EditorOptions::FontSpec &fontSpec)
{
    QFont font(fontSpec.family);
    // The hint makes Qt pick a fixed-pitch font when the family is not installed.
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(fontSpec.size);
    font.setBold(fontSpec.style & StyleBold);
    font.setItalic(fontSpec.style & StyleItalic);
    font.setUnderline(fontSpec.style & StyleUnderline);
    font.setStrikeOut(fontSpec.style & StyleStrikeOut);
    return font;
}

EditorOptions::FontSpec toFontSpec(const QFont &font, ColourValue colour)
{
    int style = 0;
    if (font.bold())
        style |= StyleBold;
    if (font.italic())
        style |= StyleItalic;
    if (font.underline())
        style |= StyleUnderline;
    if (font.strikeOut())
        style |= StyleStrikeOut;
    // pointSize is -1 for a font sized in pixels. The rounded pointSizeF, at least 1, is used
    // then.
    const int size = font.pointSize() > 0 ? font.pointSize()
                                          : std::max(1, qRound(font.pointSizeF()));
    return EditorOptions::FontSpec{font.family(), size, style, colour};
}

void applyEditorOptions(Editor &editor, const EditorOptions &options)
{
    AppliedOptions &applied = AppliedOptions::ensure(editor);
    // Stored first, so the handlers that the setters below trigger already see the new set.
    applied.options = options;
    applyFlags(editor, options.Options);
    editor.setTabWidth(options.TabWidth);
    editor.setWantTabs(options.WantTabs);
    // The extra spacing is split between above and below: 5 gives 2 above and 3 below.
    // editorOptionsOf adds the two back to 5.
    editor.setExtraAscent(options.ExtraLineSpacing / 2);
    editor.setExtraDescent(options.ExtraLineSpacing - options.ExtraLineSpacing / 2);
    // With RightEdge 0 no line is drawn, though column 0 is still stored.
    editor.setEdgeMode(options.RightEdge > 0 ? QsciScintilla::EdgeLine : QsciScintilla::EdgeNone);
    editor.setEdgeColumn(options.RightEdge);
    // The margin types and the bookmark markers are set before applyLook measures the gutter
    // width.
    applyGutterKind(editor, options.Gutter);
    applied.applyBookmarks();
    applied.applyLook(); // the gutter's width comes last
    applied.applyCaret();
    applied.applyHideSelection();
    if (options.MaxUndo == 0)
        editor.forgetUndoHistory();
    // Last, so clearing and rebinding the keys works on the full list in one pass.
    applyKeystrokes(editor, options.Keystrokes);
}

void setUpDocumentEditor(Editor &editor, const EditorOptions &options)
{
    // The highlighted caret line and word wrap are fixed for document editors and are not part of
    // EditorOptions.
    editor.setCaretLineVisible(true);
    editor.setCaretLineBackgroundColor(kCaretLineColour);
    editor.setWrapMode(QsciScintilla::WrapWord);
    applyEditorOptions(editor, options);
}

EditorOptions editorOptionsOf(const Editor &editor)
{
    const AppliedOptions *applied = AppliedOptions::of(editor);
    // Starts from the stored set, or the defaults when no options were ever applied. Members the
    // editor reports then take the editor's values.
    EditorOptions o = applied ? applied->options : EditorOptions();
    // What Scintilla holds is read back from it.
    o.Options = flagsOf(editor);
    o.TabWidth = editor.tabWidth();
    o.WantTabs = editor.wantTabs();
    o.ExtraLineSpacing = editor.extraAscent() + editor.extraDescent();
    o.RightEdge = editor.edgeMode() == QsciScintilla::EdgeNone ? 0 : editor.edgeColumn();
    // Taken from the margin width, so it reflects what is actually shown.
    o.Gutter.visible = editor.marginWidth(kGutterMargin) > 0;
    o.Gutter.lineNumbers = editor.marginType(kGutterMargin) == QsciScintilla::NumberMargin;
    o.Keystrokes = keystrokesOf(editor);
    return o;
}

bool editorOption(const Editor &editor, EditorOptions::Flag flag)
{
    return flagsOf(editor) & flag;
}

void setEditorOption(Editor &editor, EditorOptions::Flag flag, bool on)
{
    // Reads the editor's current flags, changes the one bit, applies all of them, then stores what
    // the editor reports.
    const unsigned flags = flagsOf(editor);
    applyFlags(editor, on ? flags | flag : flags & ~flag);
    AppliedOptions::ensure(editor).options.Options = flagsOf(editor);
}

bool gutterVisible(const Editor &editor)
{
    return editor.marginWidth(kGutterMargin) > 0;
}

void setGutterVisible(Editor &editor, bool visible)
{
    // Only the stored copy and the gutter width change; the margin type stays.
    AppliedOptions &applied = AppliedOptions::ensure(editor);
    applied.options.Gutter.visible = visible;
    applied.applyGutterWidth();
}

bool lineNumbersShown(const Editor &editor)
{
    return editor.marginType(kGutterMargin) == QsciScintilla::NumberMargin;
}

void setLineNumbersShown(Editor &editor, bool shown)
{
    AppliedOptions &applied = AppliedOptions::ensure(editor);
    applied.options.Gutter.lineNumbers = shown;
    // The type changes before the width is measured, so the digit count follows the new kind.
    applyGutterKind(editor, applied.options.Gutter);
    applied.applyGutterWidth();
}

QFont editorFont(const Editor &editor)
{
    const AppliedOptions *applied = AppliedOptions::of(editor);
    // Taken from the stored copy, since the font may sit on the lexer and not on the editor.
    return toQFont(applied ? applied->options.Font : EditorOptions().Font);
}

void setEditorFont(Editor &editor, const QFont &font)
{
    AppliedOptions &applied = AppliedOptions::ensure(editor);
    // The new font keeps the colour already stored, since a QFont carries none.
    applied.options.Font = toFontSpec(font, applied.options.Font.colour);
    applied.applyLook();
}
