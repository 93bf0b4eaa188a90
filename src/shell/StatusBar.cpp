/*
 * Builds the main window's status bar from a table of nine panel designs, each an ElidedLabel that
 * keeps its full text and shows a copy cut to fit its width. Callers reach panels by their Panel
 * index through the text and enabled setters and getters. The lock-key panels start disabled, and
 * the modified panel shows a picture rather than text. A work widget with a progress bar and a
 * cancel button sits hidden at the right and appears only while showProgress is given a value. A
 * right click is passed on as a signal instead of opening a menu here.
 */
#include "shell/StatusBar.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QProgressBar>
#include <QToolButton>

#include <algorithm>

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget *parent)
    : QLabel(parent), m_mode(mode)
{
}

void ElidedLabel::setFullText(const QString &text)
{
    // The full text is stored apart from the shown text, so every later resize can cut it again
    // from the original.
    m_text = text;
    // Only eliding panels get the full text as a tooltip, because only they can hide part of it.
    setToolTip(m_mode == Qt::ElideNone ? QString() : text);
    updateShown();
}

QSize ElidedLabel::minimumSizeHint() const
{
    if (m_mode == Qt::ElideNone)
        return QLabel::minimumSizeHint();
    // A zero minimum width lets the layout squeeze an eliding label below its text width; the
    // ellipsis then absorbs the shortfall. The height stays the label's own.
    return QSize(0, QLabel::minimumSizeHint().height());
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // Runs after the base resize, so contentsRect already has the new width.
    updateShown();
}

void ElidedLabel::updateShown()
{
    if (m_mode == Qt::ElideNone) {
        setText(m_text);
        return;
    }
    // The room is the content width minus the margin on both sides, floored at zero. For example,
    // a 40-pixel rect with a margin of 2 gives 36; a rect narrower than both margins gives 0,
    // never a negative width.
    const int room = std::max(0, contentsRect().width() - 2 * margin());
    setText(fontMetrics().elidedText(m_text, m_mode, room));
}

namespace {

struct PanelDesign {
    // A negative width means no fixed width at all; in the constructor such a panel gets the
    // stretch instead.
    int width; // 0: the default width
    Qt::Alignment alignment;
    const char *caption;
    Qt::TextElideMode elide;
};

constexpr int DefaultWidth = 50;

// One row per Panel value, in enum order. The caption is each panel's starting text. Path is the
// only row with -1, so it alone stretches and elides in the middle.
const std::array<PanelDesign, StatusBar::PanelCount> panelDesigns = {{
    {150, Qt::AlignLeft | Qt::AlignVCenter, "", Qt::ElideRight},
    {0, Qt::AlignCenter, "", Qt::ElideNone},
    {60, Qt::AlignCenter, "", Qt::ElideNone},
    {32, Qt::AlignCenter, "NUM", Qt::ElideNone},
    {40, Qt::AlignCenter, "CAPS", Qt::ElideNone},
    {0, Qt::AlignCenter, "SCROLL", Qt::ElideNone},
    {21, Qt::AlignCenter, "", Qt::ElideNone},
    {45, Qt::AlignCenter, "", Qt::ElideNone},
    {-1, Qt::AlignLeft | Qt::AlignVCenter, "", Qt::ElideMiddle},
}};

// Prefers the theme's save icon in Normal or Disabled mode. Without a theme icon it draws a
// 9-pixel circle in a transparent 16×16 pixmap, in one of two colour sets.
QPixmap modifiedPixmap(bool modified)
{
    // One picture, drawn plainly or greyed out, reads at a glance.
    const QIcon icon = QIcon::fromTheme(QStringLiteral("document-save"));
    if (!icon.isNull())
        return icon.pixmap(16, 16, modified ? QIcon::Normal : QIcon::Disabled);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(modified ? 0x902020 : 0xa0a0a0));
    p.setBrush(QColor(modified ? 0xe04040 : 0xd8d8d8));
    p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    return pixmap;
}

} // namespace

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("cStatusBar"));
    setSizeGripEnabled(true);
    setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
    for (int i = 0; i < PanelCount; ++i) {
        const PanelDesign &d = panelDesigns[i];
        // Each label is parented to the bar, so the bar owns and deletes all nine panels.
        auto *label = new ElidedLabel(d.elide, this);
        label->setObjectName(QStringLiteral("panel%1").arg(i));
        label->setAlignment(d.alignment);
        label->setFullText(QString::fromLatin1(d.caption));
        // A width of 0 means DefaultWidth and a positive width is used as given; negative widths
        // skip this.
        if (d.width >= 0)
            label->setFixedWidth(d.width == 0 ? DefaultWidth : d.width);
        // A stretch factor of 10 for the negative-width panel and 0 for the rest gives all the
        // spare space to the path panel.
        addWidget(label, d.width < 0 ? 10 : 0);
        m_panels[i] = label;
    }
    // The caret panel holds a line number of seven digits (a text of a
    // million lines) and a position of three without cutting them.
    ElidedLabel *caret = m_panels[Caret];
    // Uses the larger of DefaultWidth and the sample's advance plus both margins and 6 pixels, so
    // narrow fonts never make the panel smaller than the default.
    caret->setFixedWidth(std::max(DefaultWidth, caret->fontMetrics().horizontalAdvance(QStringLiteral("0000000:000"))
                                                    + 2 * caret->margin() + 6));
    // The lock panels start disabled, so they show greyed until the main window reads the real
    // lock state.
    for (int lock : {Num, Caps, Scroll})
        setPanelEnabled(lock, false);
    // This also sets m_modified, so the panel holds a picture from the start.
    setModifiedImage(false);

    // The work panel: hidden before it joins the bar, so that the bar never
    // shows it, nor makes room for it, while nothing runs.
    m_work = new QWidget(this);
    auto *workLayout = new QHBoxLayout(m_work);
    workLayout->setContentsMargins(0, 0, 0, 0);
    m_progress = new QProgressBar(m_work);
    m_progress->setObjectName(QStringLiteral("cProgress"));
    m_progress->setRange(0, 100);
    m_progress->setFixedWidth(220);
    m_progress->setTextVisible(true);
    m_cancel = new QToolButton(m_work);
    m_cancel->setObjectName(QStringLiteral("btnCancelWork"));
    m_cancel->setText(QStringLiteral("Anuluj"));
    m_cancel->setToolTip(QStringLiteral("Przerwij"));
    connect(m_cancel, &QToolButton::clicked, this, &StatusBar::cancelRequested);
    workLayout->addWidget(m_progress);
    workLayout->addWidget(m_cancel);
    m_work->hide();
    addPermanentWidget(m_work);
}

void StatusBar::showProgress(const std::optional<DocumentWindow::Progress> &progress)
{
    // Visibility follows whether a value was given; an empty optional hides the work widget and
    // leaves the last text and value in place.
    m_work->setVisible(progress.has_value());
    if (!progress)
        return;
    // %p is QProgressBar's percentage placeholder. For example, "Loading" at 40 shows "Loading:
    // 40%".
    m_progress->setFormat(progress->what + QStringLiteral(": %p%"));
    m_progress->setValue(progress->percent);
}

bool StatusBar::showsProgress() const
{
    // Uses isHidden rather than isVisible, so the answer reflects the work widget's own state even
    // while the bar or window is not shown.
    return !m_work->isHidden();
}

void StatusBar::setPanelText(int panel, const QString &text)
{
    // std::array::at throws for an index outside 0–8 instead of reading past the panels.
    m_panels.at(panel)->setFullText(text);
}

QString StatusBar::panelText(int panel) const
{
    return m_panels.at(panel)->fullText();
}

void StatusBar::setPanelEnabled(int panel, bool enabled)
{
    m_panels.at(panel)->setEnabled(enabled);
}

bool StatusBar::isPanelEnabled(int panel) const
{
    return m_panels.at(panel)->isEnabled();
}

void StatusBar::setModifiedImage(bool modified)
{
    m_modified = modified;
    // The Modified panel shows only the pixmap; its text from the table is empty.
    m_panels[Modified]->setPixmap(modifiedPixmap(modified));
    m_panels[Modified]->setToolTip(modified ? QStringLiteral("Zmodyfikowany")
                                            : QStringLiteral("Niezmodyfikowany"));
}

void StatusBar::contextMenuEvent(QContextMenuEvent *event)
{
    emit contextMenuWanted(event->globalPos());
    // The event is accepted so it does not travel on to the parent window, which would otherwise
    // handle the right click itself.
    event->accept();
}
