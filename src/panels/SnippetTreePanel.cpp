/*
 * Implements the dockable snippet tree used by the HTML and CSS panels. setItems turns a
 * SnippetForest into tree items, storing each node's picture number and line flag in item data,
 * and items reads the same data back, so loading and saving round-trip the tree. A click runs
 * insertSnippet on the active text document; expanding or collapsing runs itemExpandedOrCollapsed,
 * which marks the tree as changed. m_keepFile and m_changed together decide whether saveListFile
 * may write over the list file.
 */
#include "panels/SnippetTreePanel.h"

#include "html/HtmlCommands.h"
#include "panels/SnippetText.h"
#include "panels/TreeListFile.h"
#include "platform/fileio/SafeWrite.h"
#include "platform/fileio/SystemErrorText.h"
#include "model/TextDocument.h"
#include "platform/editor/DocumentText.h"
#include "ui/DocumentWindow.h"

#include <QFile>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

// The picture number is kept in item data, because items() saves that number and a QIcon cannot be
// turned back into its index.
constexpr int kIconRole = Qt::UserRole;
// Flag for the line under a top-level row; itemExpandedOrCollapsed flips it and items() saves it.
constexpr int kDividerRole = Qt::UserRole + 1;
constexpr int kRowHeight = 18;
const QColor kLineColour(Qt::red);

// 18-pixel rows; a top-level item with its flag set has a line under its row.
class SnippetDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Every row is exactly 18 pixels high whatever the font, which fits the uniform row heights
    // set in the constructor.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem plain = option;
        plain.state &= ~QStyle::State_HasFocus; // no selection rectangle
        QStyledItemDelegate::paint(painter, plain, index);
        // Only top-level rows draw the line, and it starts at x 0, so it also crosses the branch
        // area to the left of the item.
        if (!index.parent().isValid() && index.data(kDividerRole).toBool()) {
            painter->save();
            painter->setPen(option.palette.color(QPalette::Mid));
            const int y = option.rect.bottom();
            painter->drawLine(0, y, option.rect.right(), y);
            painter->restore();
        }
    }
};

// The lines between the levels in red, with a small box to open an item.
class SnippetTreeWidget : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override
    {
        painter->save();
        QPen pen(kLineColour);
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        // Worked example: with indentation 20 and rect.right() 59, x is 40, midX is 50, and the
        // horizontal stub runs from 50 to 58.
        const int step = indentation();
        const int midY = rect.top() + rect.height() / 2;
        // From the item's own column leftwards: its connector, then a line
        // for each ancestor that has siblings below it.
        int x = rect.right() - step + 1;
        const QModelIndex parent = index.parent();
        const bool last = index.row() == model()->rowCount(parent) - 1;
        const int midX = x + step / 2;
        // A lone top-level item gets no connector. The line for the first top-level row starts at
        // its middle, and the line for a last row stops there, so no line runs past either end of
        // a level.
        if (parent.isValid() || model()->rowCount(parent) > 1) {
            painter->drawLine(midX, index.row() == 0 && !parent.isValid() ? midY : rect.top(),
                              midX, last ? midY : rect.bottom());
            painter->drawLine(midX, midY, x + step - 2, midY);
        }
        // Each step left is one level up; an ancestor that is not last among its siblings needs a
        // line running through this row.
        for (QModelIndex up = parent; up.isValid(); up = up.parent()) {
            x -= step;
            if (up.row() < model()->rowCount(up.parent()) - 1)
                painter->drawLine(x + step / 2, rect.top(), x + step / 2, rect.bottom());
        }
        // The box is drawn over the connector and filled with the base colour; it always shows a
        // minus, with a vertical bar added while the item is collapsed.
        if (model()->hasChildren(index)) {
            const QRect box(midX - 4, midY - 4, 8, 8);
            painter->setPen(kLineColour);
            painter->fillRect(box, palette().base());
            painter->drawRect(box);
            painter->setPen(palette().color(QPalette::Text));
            painter->drawLine(box.left() + 2, midY, box.right() - 2, midY);
            if (!isExpanded(index))
                painter->drawLine(midX, box.top() + 2, midX, box.bottom() - 2);
        }
        painter->restore();
    }
};

} // namespace

SnippetTreePanel::SnippetTreePanel(Setup setup, ActiveDocument activeDocument, QWidget *parent)
    : QDockWidget(setup.caption, parent), m_activeDocument(std::move(activeDocument)),
      m_icons(std::move(setup.icons))
{
    setObjectName(QString::fromLatin1(setup.panelName));
    m_tree = new SnippetTreeWidget(this);
    m_tree->setObjectName(QString::fromLatin1(setup.treeName));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setUniformRowHeights(true);
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setItemDelegate(new SnippetDelegate(m_tree));
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setFocusPolicy(Qt::NoFocus);
    // With no pictures the icon size is zero, so no empty space is left before the text.
    if (m_icons.isEmpty())
        m_tree->setIconSize(QSize(0, 0));
    setWidget(m_tree);
    // The built-in tree is shown until loadListFile replaces it; m_filling keeps this filling from
    // counting as a user change.
    setItems(setup.builtIn);

    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { insertSnippet(item); });
    connect(m_tree, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *item) { itemExpandedOrCollapsed(item, true); });
    connect(m_tree, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem *item) { itemExpandedOrCollapsed(item, false); });
}

// Builds the item recursively, adding children in node order, which setItems relies on to pair
// child(i) with children.at(i). A picture number outside m_icons is still kept in data but shows
// no picture.
QTreeWidgetItem *SnippetTreePanel::makeItem(const SnippetNode &node)
{
    auto *item = new QTreeWidgetItem(QStringList{node.text});
    item->setData(0, kIconRole, node.icon);
    item->setData(0, kDividerRole, node.divider);
    if (node.icon >= 0 && node.icon < m_icons.size())
        item->setIcon(0, m_icons.at(node.icon));
    for (const SnippetNode &child : node.children)
        item->addChild(makeItem(child));
    return item;
}

void SnippetTreePanel::setItems(const SnippetForest &items)
{
    // Set during filling, so the expand signals sent by setExpanded below neither mark the tree as
    // changed nor flip the line flags.
    m_filling = true;
    m_tree->clear();
    QList<QTreeWidgetItem *> top;
    for (const SnippetNode &node : items)
        top << makeItem(node);
    m_tree->addTopLevelItems(top);
    // Expanded only once in the tree: an item outside it cannot be.
    std::function<void(QTreeWidgetItem *, const SnippetNode &)> expand =
        [&expand](QTreeWidgetItem *item, const SnippetNode &node) {
            item->setExpanded(node.expanded);
            for (int i = 0; i < item->childCount(); ++i)
                expand(item->child(i), node.children.at(i));
        };
    for (int i = 0; i < top.size(); ++i)
        expand(top.at(i), items.at(i));
    m_filling = false;
}

SnippetForest SnippetTreePanel::items() const
{
    // A recursive walk that mirrors makeItem. expanded comes from the live tree, so the opening
    // and closing done by the user is what gets saved.
    std::function<SnippetNode(const QTreeWidgetItem *)> node = [&node](const QTreeWidgetItem *item) {
        SnippetNode n;
        n.text = item->text(0);
        n.icon = item->data(0, kIconRole).toInt();
        n.divider = item->data(0, kDividerRole).toBool();
        n.expanded = item->isExpanded();
        for (int i = 0; i < item->childCount(); ++i)
            n.children << node(item->child(i));
        return n;
    };
    SnippetForest forest;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        forest << node(m_tree->topLevelItem(i));
    return forest;
}

bool SnippetTreePanel::loadListFile(const QString &path, QString *error)
{
    QFile file(path);
    // On any failure the tree is left as it was.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = polishErrorText(file.errorString());
        // A file that is there but cannot be read is still the user's.
        m_keepFile = file.exists();
        return false;
    }
    // read returns nothing on bad content and fills *error itself. A file that is there but
    // unusable is then kept, so the next save does not write over it.
    const std::optional<SnippetForest> read = TreeListFile::read(file.readAll(), error);
    if (!read) {
        m_keepFile = true;
        return false;
    }
    // A good load clears both flags, so the next save writes the tree out.
    setItems(*read);
    m_keepFile = false;
    m_changed = false;
    return true;
}

bool SnippetTreePanel::saveListFile(const QString &path, QString *error)
{
    // When the file is kept and the user has changed nothing, success is reported without touching
    // the file. Once the user expands or collapses anything, the tree is written over it.
    if (m_keepFile && !m_changed)
        return true;
    // If the write fails, m_keepFile keeps its value, so a later save follows the same rule again.
    if (!writeFileSafely(path, TreeListFile::write(items()), error))
        return false;
    m_keepFile = false;
    return true;
}

void SnippetTreePanel::insertSnippet(QTreeWidgetItem *item)
{
    DocumentWindow *document = m_activeDocument ? m_activeDocument() : nullptr;
    auto *textDocument = document ? qobject_cast<TextDocument *>(&document->document()) : nullptr;
    if (!textDocument || !item)
        return;
    DocumentText &text = textDocument->text();
    // Example: the item "<b>|</b>" with "x" selected inserts "<b>x</b>" with caret offset 4, right
    // after the "x".
    HtmlCommands::insert(text, SnippetText::treeInsertion(item->text(0), text.selText()));
    document->focusDocument();
    // The same item clicked again goes in again.
    m_tree->clearSelection();
    m_tree->setCurrentItem(nullptr);
}

void SnippetTreePanel::itemExpandedOrCollapsed(QTreeWidgetItem *item, bool expanded)
{
    // Ignored while setItems is filling the tree.
    if (m_filling)
        return;
    m_changed = true;
    // Only top-level rows carry the line: it is shown while the row is collapsed and removed while
    // it is expanded.
    if (!item->parent())
        item->setData(0, kDividerRole, !expanded);
    // Focus goes back to the document, so typing continues there after a click in the tree.
    if (DocumentWindow *document = m_activeDocument ? m_activeDocument() : nullptr)
        document->focusDocument();
}
