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
#include "tools/SelectionCommand.h"
#include "ui/Prompts.h"

#include <QStringList>

#include <algorithm>
#include <functional>

namespace HtmlCommands {

void insert(DocumentText &text, const Markup &markup)
{
    text.setSelText(markup.text);
    const qsizetype back = markup.text.size() - std::clamp<qsizetype>(markup.caret, 0, markup.text.size());
    if (back > 0)
        text.moveCaretBack(int(back));
}

namespace {

using MarkupOf = std::function<Markup(QStringView selection)>;

// A column block takes the markup on each row's piece, so that the rows stay
// where they are. A row that holds nothing of the block stays as it is,
// unless no row holds anything: then the block is a caret on several rows,
// and each row gets the markup.
void insertInRows(DocumentText &text, const MarkupOf &markupOf)
{
    QStringList rows = text.selRows();
    const bool caretOnRows = std::all_of(rows.begin(), rows.end(), [](const QString &row) { return row.isEmpty(); });
    for (QString &row : rows)
        if (caretOnRows || !row.isEmpty())
            row = markupOf(row).text;
    text.setSelRows(rows);
}

// The markup made of the selection, or of each row's piece of a column block.
void insertAround(DocumentText &text, const MarkupOf &markupOf)
{
    if (text.isColumnSelection())
        insertInRows(text, markupOf);
    else
        insert(text, markupOf(text.selText()));
}

// A text in place of the selection, or of each row's piece of a column block.
void replaceSelection(DocumentText &text, const QString &replacement)
{
    insertAround(text, [&replacement](QStringView) { return caretAtEnd(replacement); });
}

// What puts a line of its own would move the rows of a column block below
// it: it needs a normal selection, and says so.
bool refusedOnColumnBlock(DocumentText &text, QWidget *parent)
{
    if (!text.isColumnSelection())
        return false;
    Prompts::current().errorBox(parent, SelectionCommand::NeedsNormalSelectionMessage);
    return true;
}

} // namespace

void mInsBoldClick(DocumentText &text, QuickTags::Emphasis kind)
{
    insertAround(text, [kind](QStringView selection) { return QuickTags::emphasis(kind, selection); });
}

void tInsTagBRClick(DocumentText &text, const Settings &settings)
{
    replaceSelection(text, QuickTags::lineBreak(settings.xhtml, false));
}

void tInsTagBRnlClick(DocumentText &text, QWidget *parent, const Settings &settings)
{
    if (!refusedOnColumnBlock(text, parent))
        text.setSelText(QuickTags::lineBreak(settings.xhtml, true));
}

void tInsTagSPANClick(DocumentText &text, int tag)
{
    for (const QuickTags::FastTag &fast : QuickTags::fastTags())
        if (fast.tag == tag)
            insertAround(text, [&fast](QStringView selection) { return QuickTags::fastTag(fast.pattern, selection); });
}

void tAmpNBSPClick(DocumentText &text, int tag)
{
    const QStringList &entities = QuickTags::entities();
    if (tag >= 1 && tag <= entities.size())
        replaceSelection(text, entities[tag - 1]);
}

void mMetaIsoClick(DocumentText &text, QWidget *parent)
{
    if (!refusedOnColumnBlock(text, parent))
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
