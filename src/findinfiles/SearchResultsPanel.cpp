/*
 * A dock panel that lists a search's results as a tree. begin clears the tree and shows the
 * progress row. add takes batches of FileResult: each file with hits becomes an expanded group
 * with one row per hit line, and skipped files go into one group that stays last. finish hides the
 * progress row and shows the summary, and showReplacement adds the files a replacement left
 * unchanged. Hit rows carry path, line, column, length and marks in item roles; MarkedTextDelegate
 * paints the marks, and activate turns a double-click or Enter into openHit.
 */
#include "findinfiles/SearchResultsPanel.h"

#include "findinfiles/SearchSummary.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// Paints a row's text with its matches marked (bold on yellow).
class MarkedTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Rows without MarksRole (file groups, skipped and unchanged rows) are painted the default
        // way.
        const QVariant marks = index.data(SearchResultsPanel::MarksRole);
        if (!marks.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // The text is cleared so the style draws only the background, selection and focus; the
        // marked text is then drawn over it from the HTML document.
        opt.text.clear();
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        QTextDocument doc;
        doc.setDefaultFont(opt.font);
        doc.setDocumentMargin(0);
        doc.setHtml(markedHtml(text, marks.toList()));
        const QRect rect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
        painter->save();
        // The document is centred vertically in the text rectangle and clipped to it, so a long
        // line does not spill over the next column or row.
        painter->translate(rect.left(), rect.top() + (rect.height() - doc.size().height()) / 2);
        painter->setClipRect(QRect(0, 0, rect.width(), rect.height()));
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = opt.palette;
        // On a selected row the unmarked text takes the highlighted text colour; the marks keep
        // their own black on yellow.
        if (opt.state & QStyle::State_Selected)
            context.palette.setColor(QPalette::Text, opt.palette.color(QPalette::HighlightedText));
        doc.documentLayout()->draw(painter, context);
        painter->restore();
    }

    // marks: (start, length) pairs into text.
    static QString markedHtml(const QString &text, const QVariantList &marks)
    {
        // white-space:pre keeps runs of blanks as they are in the line.
        QString html = QStringLiteral("<span style=\"white-space:pre\">");
        int at = 0;
        // The marks come in pairs; an odd last element is ignored.
        for (int k = 0; k + 1 < marks.size(); k += 2) {
            // Each start is clamped to no earlier than the last mark's end, and each end to the
            // text, so overlapping marks never go back. Example: text of 10 characters, marks
            // (4,3) and (5,3): the first marks 4..7, and the second starts at clamp(5,7,10)=7 and
            // ends at 10.
            const int start = std::clamp(marks[k].toInt(), at, int(text.size()));
            const int end = std::clamp(start + marks[k + 1].toInt(), start, int(text.size()));
            html += text.mid(at, start - at).toHtmlEscaped();
            html += QStringLiteral("<b style=\"background-color:#ffe850;color:#000000\">")
                    + text.mid(start, end - start).toHtmlEscaped() + QStringLiteral("</b>");
            at = end;
        }
        html += text.mid(at).toHtmlEscaped() + QStringLiteral("</span>");
        return html;
    }
};

// Enter opens the row, as a double-click does.
class ResultsTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    // Set by the panel; while it is unset, Enter gets the tree's own handling.
    std::function<void(QTreeWidgetItem *)> onEnter;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem() && onEnter) {
            onEnter(currentItem());
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }
};

} // namespace

SearchResultsPanel::SearchResultsPanel(QWidget *parent)
    : QDockWidget(QStringLiteral("Wyniki wyszukiwania"), parent)
{
    setObjectName(QStringLiteral("pnlSearchResults"));
    auto *body = new QWidget(this);
    auto *tree = new ResultsTree(body);
    // m_tree keeps the tree as a plain QTreeWidget; the local keeps its own type so that onEnter
    // can be set.
    m_tree = tree;
    m_tree->setObjectName(QStringLiteral("tvResults"));
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setItemDelegate(new MarkedTextDelegate(m_tree));
    tree->onEnter = [this](QTreeWidgetItem *item) { activate(item); };
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { activate(item); });

    m_progress = new QLabel(body);
    m_progress->setObjectName(QStringLiteral("lbProgress"));
    m_cancel = new QPushButton(QStringLiteral("Anuluj"), body);
    m_cancel->setObjectName(QStringLiteral("btCancelSearch"));
    connect(m_cancel, &QPushButton::clicked, this, &SearchResultsPanel::cancelRequested);
    m_summary = new QLabel(body);
    m_summary->setObjectName(QStringLiteral("lbSummary"));
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_summary->setWordWrap(true);

    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(progressRow);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_summary);
    setWidget(body);
    // The progress label and cancel button stay hidden until begin.
    m_progress->hide();
    m_cancel->hide();
}

void SearchResultsPanel::begin(const QString &folder)
{
    m_folder = folder;
    m_tree->clear();
    // clear() deleted every item, the skipped group too, so the pointer is reset and skippedGroup
    // makes a new group when one is needed.
    m_skipped = nullptr;
    m_results.clear();
    m_summary->clear();
    // The free function, not the member of the same name that reads the label back.
    m_progress->setText(::progressText(0, 0));
    m_progress->show();
    m_cancel->show();
    m_cancel->setEnabled(true);
    show();
    raise();
}

QTreeWidgetItem *SearchResultsPanel::skippedGroup()
{
    // Made on first use and added at the end of the tree.
    if (!m_skipped) {
        m_skipped = new QTreeWidgetItem(m_tree, QStringList{QStringLiteral("Pominięte pliki")});
        m_skipped->setExpanded(true);
    }
    return m_skipped;
}

void SearchResultsPanel::add(const QList<FileResult> &batch)
{
    const QDir base(m_folder);
    for (const FileResult &result : batch) {
        // Paths are shown relative to the folder given to begin, with the platform's separators.
        const QString shown = QDir::toNativeSeparators(base.relativeFilePath(result.path));
        if (result.skipped != FileResult::Skipped::No) {
            // A binary file gets a fixed reason; any other skip shows the result's own reason.
            const QString why = result.skipped == FileResult::Skipped::Binary ? QStringLiteral("plik binarny")
                                                                             : result.reason;
            auto *row = new QTreeWidgetItem(skippedGroup(), QStringList{shown + QStringLiteral(": ") + why});
            row->setData(0, PathRole, result.path);
            continue;
        }
        // m_results keeps only the files with hits, not the skipped ones.
        m_results.append(result);
        auto *group = new QTreeWidgetItem(QStringList{QStringLiteral("%1 (%2, %3)")
                                                          .arg(shown, codePageName(result.hits.codePage))
                                                          .arg(result.hits.count)});
        group->setData(0, PathRole, result.path);
        // The skipped files stay last.
        if (m_skipped)
            m_tree->insertTopLevelItem(m_tree->indexOfTopLevelItem(m_skipped), group);
        else
            m_tree->addTopLevelItem(group);
        for (const LineHit &hit : result.hits.lines) {
            const QString prefix = QStringLiteral("%1: ").arg(hit.line);
            auto *row = new QTreeWidgetItem(group, QStringList{prefix + hit.text});
            QVariantList marks;
            for (const auto &[start, length] : hit.matches) {
                // Each mark is moved right by the prefix length and left by shownFrom. Example:
                // prefix "12: " (4 characters), shownFrom 10, a match at 15 of length 3 becomes
                // the mark (9, 3) in the row's text.
                marks << int(prefix.size() + start - hit.shownFrom) << length;
            }
            row->setData(0, PathRole, result.path);
            row->setData(0, LineRole, hit.line);
            // The row opens at its first match: that match's column and length go to openHit.
            row->setData(0, ColumnRole, hit.matches.front().first);
            row->setData(0, LengthRole, hit.matches.front().second);
            row->setData(0, MarksRole, marks);
        }
        group->setExpanded(true);
    }
}

void SearchResultsPanel::setProgress(int searched, int total)
{
    m_progress->setText(::progressText(searched, total));
}

void SearchResultsPanel::finish(const QString &summary)
{
    // The tree and its rows stay; only the progress row goes.
    m_progress->hide();
    m_cancel->hide();
    m_summary->setText(summary);
}

void SearchResultsPanel::showReplacement(const QString &summary, const QList<QPair<QString, QString>> &problems)
{
    // The group is made only for the first problem, so an empty list adds no row. It is appended
    // after all existing items.
    QTreeWidgetItem *group = nullptr;
    const QDir base(m_folder);
    for (const auto &[path, why] : problems) {
        if (!group) {
            group = new QTreeWidgetItem(m_tree, QStringList{QStringLiteral("Nie zmienione pliki")});
            group->setExpanded(true);
        }
        auto *row = new QTreeWidgetItem(group, QStringList{QDir::toNativeSeparators(base.relativeFilePath(path))
                                                           + QStringLiteral(": ") + why});
        row->setData(0, PathRole, path);
    }
    m_summary->setText(summary);
}

QString SearchResultsPanel::summary() const
{
    return m_summary->text();
}

QString SearchResultsPanel::progressText() const
{
    // Empty once the progress label is hidden (before begin, after finish). isVisibleTo is checked
    // against the panel, so the panel being hidden itself does not matter.
    return m_progress->isVisibleTo(this) ? m_progress->text() : QString();
}

void SearchResultsPanel::activate(QTreeWidgetItem *item)
{
    // Only hit rows carry LineRole, so file groups and skipped or unchanged rows open nothing.
    if (!item || !item->data(0, LineRole).isValid())
        return;
    emit openHit(item->data(0, PathRole).toString(), item->data(0, LineRole).toInt(),
                 item->data(0, ColumnRole).toInt(), item->data(0, LengthRole).toInt());
}
