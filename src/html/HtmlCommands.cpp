#include "html/HtmlCommands.h"

#include "html/ElementMarkup.h"
#include "html/HtmlTemplates.h"
#include "html/TfForm.h"
#include "html/TfInsAnchor.h"
#include "html/TfInsDiv.h"
#include "html/TfInsPic.h"
#include "html/TfInsTable.h"
#include "platform/editor/DocumentText.h"
#include "program/Settings.h"
#include "ui/Prompts.h"

#include <algorithm>

namespace HtmlCommands {

void insert(DocumentText &text, const Markup &markup)
{
    text.setSelText(markup.text);
    const qsizetype back = markup.text.size() - std::clamp<qsizetype>(markup.caret, 0, markup.text.size());
    if (back > 0)
        text.moveCaretBack(int(back));
}

void mInsBoldClick(DocumentText &text, QuickTags::Emphasis kind)
{
    insert(text, QuickTags::emphasis(kind, text.selText()));
}

void tInsTagBRClick(DocumentText &text, const Settings &settings)
{
    text.setSelText(QuickTags::lineBreak(settings.xhtml, false));
}

void tInsTagBRnlClick(DocumentText &text, const Settings &settings)
{
    text.setSelText(QuickTags::lineBreak(settings.xhtml, true));
}

void tInsTagSPANClick(DocumentText &text, int tag)
{
    for (const QuickTags::FastTag &fast : QuickTags::fastTags())
        if (fast.tag == tag)
            insert(text, QuickTags::fastTag(fast.pattern, text.selText()));
}

void tAmpNBSPClick(DocumentText &text, int tag)
{
    const QStringList &entities = QuickTags::entities();
    if (tag >= 1 && tag <= entities.size())
        text.setSelText(entities[tag - 1]);
}

void mMetaIsoClick(DocumentText &text)
{
    insert(text, QuickTags::metaLine(text.selText()));
}

bool insertTemplate(DocumentText &text, QWidget *parent, const QString &resourceName)
{
    QString error;
    const std::optional<QStringList> lines = HtmlTemplates::read(resourceName, &error);
    if (!lines) {
        Prompts::current().errorBox(parent, error);
        return false;
    }
    text.setLines(*lines);
    return true;
}

void mInsTableClick(DocumentText &text, QWidget *parent)
{
    TfInsTable dialog(parent);
    if (dialog.exec() == QDialog::Accepted)
        insert(text, ElementMarkup::table(dialog.fields(), text.selText()));
}

void mInsAnchorClick(DocumentText &text, QWidget *parent)
{
    TfInsAnchor dialog(parent);
    if (dialog.exec() == QDialog::Accepted)
        insert(text, ElementMarkup::anchor(dialog.fields(), text.selText()));
}

void mInsPicClick(DocumentText &text, QWidget *parent, const Settings &settings)
{
    TfInsPic dialog(parent);
    if (dialog.exec() == QDialog::Accepted)
        insert(text, ElementMarkup::image(dialog.fields(), settings.xhtml, text.selText()));
}

void mInsDivClick(DocumentText &text, QWidget *parent)
{
    TfInsDiv dialog(parent);
    if (dialog.exec() == QDialog::Accepted)
        insert(text, ElementMarkup::block(dialog.fields(), text.selText()));
}

void mInsFormClick(DocumentText &text, QWidget *parent, const TokenSource *html)
{
    TfForm dialog(html, parent);
    if (dialog.exec() == QDialog::Accepted)
        insert(text, FormMarkup::form(dialog.formFields(), dialog.previewText(), text.selText()));
}

} // namespace HtmlCommands
