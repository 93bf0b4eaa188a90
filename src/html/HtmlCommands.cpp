#include "html/HtmlCommands.h"

#include "html/ElementMarkup.h"
#include "html/HtmlTemplates.h"
#include "html/TfForm.h"
#include "html/TfInsAnchor.h"
#include "html/TfInsDiv.h"
#include "html/TfInsPic.h"
#include "html/TfInsTable.h"
#include "platform/editor/Editor.h"
#include "program/Settings.h"
#include "ui/Prompts.h"

#include <algorithm>

namespace HtmlCommands {

void insert(Editor &editor, const Markup &markup)
{
    editor.setSelText(markup.text);
    const qsizetype back = markup.text.size() - std::clamp<qsizetype>(markup.caret, 0, markup.text.size());
    if (back > 0)
        editor.moveCaretBack(int(back));
}

void mInsBoldClick(Editor &editor, QuickTags::Emphasis kind)
{
    insert(editor, QuickTags::emphasis(kind, editor.selText()));
}

void tInsTagBRClick(Editor &editor, const Settings &settings)
{
    editor.setSelText(QuickTags::lineBreak(settings.xhtml, false));
}

void tInsTagBRnlClick(Editor &editor, const Settings &settings)
{
    editor.setSelText(QuickTags::lineBreak(settings.xhtml, true));
}

void tInsTagSPANClick(Editor &editor, int tag)
{
    for (const QuickTags::FastTag &fast : QuickTags::fastTags())
        if (fast.tag == tag)
            insert(editor, QuickTags::fastTag(fast.pattern, editor.selText()));
}

void tAmpNBSPClick(Editor &editor, int tag)
{
    const QStringList &entities = QuickTags::entities();
    if (tag >= 1 && tag <= entities.size())
        editor.setSelText(entities[tag - 1]);
}

void mMetaIsoClick(Editor &editor)
{
    insert(editor, QuickTags::metaLine(editor.selText()));
}

bool insertTemplate(Editor &editor, const QString &resourceName)
{
    QString error;
    const std::optional<QStringList> lines = HtmlTemplates::read(resourceName, &error);
    if (!lines) {
        Prompts::current().errorBox(editor.window(), error);
        return false;
    }
    editor.setLines(*lines);
    return true;
}

void mInsTableClick(Editor &editor)
{
    TfInsTable dialog(editor.window());
    if (dialog.exec() == QDialog::Accepted)
        insert(editor, ElementMarkup::table(dialog.fields(), editor.selText()));
}

void mInsAnchorClick(Editor &editor)
{
    TfInsAnchor dialog(editor.window());
    if (dialog.exec() == QDialog::Accepted)
        insert(editor, ElementMarkup::anchor(dialog.fields(), editor.selText()));
}

void mInsPicClick(Editor &editor, const Settings &settings)
{
    TfInsPic dialog(editor.window());
    if (dialog.exec() == QDialog::Accepted)
        insert(editor, ElementMarkup::image(dialog.fields(), settings.xhtml, editor.selText()));
}

void mInsDivClick(Editor &editor)
{
    TfInsDiv dialog(editor.window());
    if (dialog.exec() == QDialog::Accepted)
        insert(editor, ElementMarkup::block(dialog.fields(), editor.selText()));
}

void mInsFormClick(Editor &editor, const TokenSource *html)
{
    TfForm dialog(html, editor.window());
    if (dialog.exec() == QDialog::Accepted)
        insert(editor, FormMarkup::form(dialog.formFields(), dialog.previewText(), editor.selText()));
}

} // namespace HtmlCommands
