/*
 * Shows the PHP snippets as a list of multi-line items, each with a grey rule beneath, and inserts
 * one into the active text document on double-click. The list shows a tidied copy of each snippet,
 * while the raw text, with its CRLF breaks and "|" marker, is kept in the item data. On insertion
 * SnippetText::phpInsertion turns that raw text into two edits applied one after the other, with
 * the caret put back between them.
 */
#include "panels/PhpPanel.h"

#include "panels/SnippetText.h"
#include "model/TextDocument.h"
#include "platform/editor/DocumentText.h"
#include "ui/DocumentWindow.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Item data role for the raw snippet, kept apart from the shown text, whose line breaks are
// changed.
constexpr int kSnippetRole = Qt::UserRole;

// Items of several lines, each with a silver line under it.
class SeparatedItems : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The three extra pixels of height leave room for the rule drawn along the bottom of each row.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 3);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QColor(192, 192, 192));
        const int y = option.rect.bottom();
        painter->drawLine(option.rect.left(), y, option.rect.right(), y);
        painter->restore();
    }
};

} // namespace

// A snippet without "|" is all "before", so on insertion the selection is put back right after it,
// unchanged.
QStringList PhpPanel::snippets()
{
    return {QStringLiteral("<?php\r\n|\r\n?>"),
            QStringLiteral("$polaczenie = mysqli_connect('localhost', 'uzytkownik', 'haslo');\r\n"
                           "mysqli_select_db($polaczenie, 'baza');\r\n"
                           "$wynik = mysqli_query($polaczenie, 'SELECT * FROM tabela');\r\n"
                           "$wiersz = mysqli_fetch_assoc($wynik);\r\n"),
            QStringLiteral("echo '|';")};
}

PhpPanel::PhpPanel(ActiveDocument activeDocument, QWidget *parent)
    : QDockWidget(QStringLiteral("PHP"), parent), m_activeDocument(std::move(activeDocument))
{
    setObjectName(QStringLiteral("pnlPHP"));
    pPHPList = new QListWidget(this);
    pPHPList->setObjectName(QStringLiteral("pPHPList"));
    pPHPList->setItemDelegate(new SeparatedItems(pPHPList));
    pPHPList->setFocusPolicy(Qt::NoFocus);
    // Only the shown copy is tidied: "<?php\r\n|\r\n?>" shows as the lines "<?php", "|" and "?>",
    // and a final CRLF is dropped from the shown text.
    for (const QString &snippet : snippets()) {
        QString shown = snippet;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (shown.endsWith(u'\n'))
            shown.chop(1);
        auto *item = new QListWidgetItem(shown, pPHPList);
        item->setData(kSnippetRole, snippet);
    }
    setWidget(pPHPList);
    connect(pPHPList, &QListWidget::itemDoubleClicked, this, &PhpPanel::insertSnippet);
}

void PhpPanel::insertSnippet(QListWidgetItem *item)
{
    // Nothing happens when no document is active or when it is not a text document.
    DocumentWindow *document = m_activeDocument ? m_activeDocument() : nullptr;
    auto *textDocument = document ? qobject_cast<TextDocument *>(&document->document()) : nullptr;
    if (!textDocument || !item)
        return;
    DocumentText &text = textDocument->text();
    const SnippetText::TwoSteps steps =
        SnippetText::phpInsertion(item->data(kSnippetRole).toString(), text.selText());
    text.setSelText(steps.first);
    // Read between the two edits. For "<?php\r\n|\r\n?>" around "x", this is just past
    // "<?php\r\n", and the last step puts the caret back there, in front of "x".
    const QPoint afterBefore = text.caretXY();
    text.setSelText(steps.second);
    text.setCaretXY(afterBefore);
    document->focusDocument();
}
