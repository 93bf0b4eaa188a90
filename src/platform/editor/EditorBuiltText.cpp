// Editor: showing a text built on another thread in place of its first part.

#include "platform/editor/Editor.h"
#include "platform/editor/EditorUnrecorded.h"
#include "platform/editor/TextBuilder.h"

// What belongs to the control's document rather than to the view: a new
// document starts with the control's defaults and must get them again.
struct Editor::DocumentSettings {
    long codePage;
    long eolMode;
    long tabWidth;
    long indent;
    long useTabs;
    long tabIndents;
    long backspaceUnindents;
    long lineEndTypes;
    long lexer;
    bool readOnly;
    QByteArray wordChars;
    QByteArray whitespaceChars;
    QByteArray punctuationChars;
};

namespace {

QByteArray characterSet(const QsciScintillaBase &editor, unsigned int message)
{
    const long length = editor.SendScintilla(message, 0UL, static_cast<void *>(nullptr));
    QByteArray characters(length, '\0');
    editor.SendScintilla(message, 0UL, static_cast<void *>(characters.data()));
    return characters;
}

} // namespace

void Editor::beginBuiltLoad()
{
    m_keptEdits.emplace();
}

void Editor::keepEdit(long position, int type, int length)
{
    // The control tells an insertion before it is made, without its text:
    // the text is taken when the next change is told, or at the end.
    takeKeptInsertion();
    if (type & SC_MOD_BEFOREINSERT)
        m_keptEdits->append({position, 0, QByteArray(), length});
    else if (type & SC_MOD_BEFOREDELETE)
        m_keptEdits->append({position, length, QByteArray(), 0});
}

void Editor::takeKeptInsertion()
{
    if (m_keptEdits->isEmpty())
        return;
    KeptEdit &last = m_keptEdits->last();
    if (last.inserting > 0) {
        last.inserted = bytes(last.position, last.inserting);
        last.inserting = 0;
    }
}

Editor::DocumentSettings Editor::documentSettings() const
{
    return DocumentSettings{
        SendScintilla(SCI_GETCODEPAGE),
        SendScintilla(SCI_GETEOLMODE),
        SendScintilla(SCI_GETTABWIDTH),
        SendScintilla(SCI_GETINDENT),
        SendScintilla(SCI_GETUSETABS),
        SendScintilla(SCI_GETTABINDENTS),
        SendScintilla(SCI_GETBACKSPACEUNINDENTS),
        SendScintilla(SCI_GETLINEENDTYPESALLOWED),
        SendScintilla(SCI_GETLEXER),
        SendScintilla(SCI_GETREADONLY) != 0,
        characterSet(*this, SCI_GETWORDCHARS),
        characterSet(*this, SCI_GETWHITESPACECHARS),
        characterSet(*this, SCI_GETPUNCTUATIONCHARS),
    };
}

void Editor::applyDocumentSettings(const DocumentSettings &settings)
{
    SendScintilla(SCI_SETCODEPAGE, settings.codePage);
    SendScintilla(SCI_SETEOLMODE, settings.eolMode);
    SendScintilla(SCI_SETTABWIDTH, settings.tabWidth);
    SendScintilla(SCI_SETINDENT, settings.indent);
    SendScintilla(SCI_SETUSETABS, settings.useTabs);
    SendScintilla(SCI_SETTABINDENTS, settings.tabIndents);
    SendScintilla(SCI_SETBACKSPACEUNINDENTS, settings.backspaceUnindents);
    SendScintilla(SCI_SETLINEENDTYPESALLOWED, settings.lineEndTypes);
    SendScintilla(SCI_SETLEXER, settings.lexer);
    // The word characters first: the other two sets are taken out of them.
    SendScintilla(SCI_SETWORDCHARS, 0UL, settings.wordChars.constData());
    SendScintilla(SCI_SETWHITESPACECHARS, 0UL, settings.whitespaceChars.constData());
    SendScintilla(SCI_SETPUNCTUATIONCHARS, 0UL, settings.punctuationChars.constData());
}

void Editor::showBuilt(TextBuilder &built)
{
    if (m_keptEdits)
        takeKeptInsertion();
    const QList<KeptEdit> edits = m_keptEdits.value_or(QList<KeptEdit>());
    m_keptEdits.reset();
    void *document = built.takeDocument();
    if (!document)
        return;
    const DocumentSettings settings = documentSettings();
    const long anchor = SendScintilla(SCI_GETANCHOR);
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long firstLine = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long xOffset = SendScintilla(SCI_GETXOFFSET);
    unrecorded([&] {
        // The view takes its own reference; the builder's goes.
        SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
        SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document);
        applyDocumentSettings(settings);
        markSoftBreaks(0, built.softBreaks());
    });
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    if (!edits.isEmpty()) {
        // The text shown was the start of this one: every place in it is
        // the same place here.
        SendScintilla(SCI_BEGINUNDOACTION);
        for (const KeptEdit &edit : edits)
            replaceRange(edit.position, edit.position + edit.removed, edit.inserted);
        SendScintilla(SCI_ENDUNDOACTION);
    }
    SendScintilla(SCI_SETREADONLY, long(settings.readOnly));
    if (!hasStyles() && lexer())
        setLexer(nullptr); // its look would be that of its first style
    SendScintilla(SCI_SETSEL, anchor, caret);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, firstLine);
    SendScintilla(SCI_SETXOFFSET, xOffset);
    emit linesChanged();
}
