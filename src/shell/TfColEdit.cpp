/*
 * A modal dialog that edits the style bits and colours of each highlighter's attributes. Picking a
 * language in cLangs refills cAttributes and the preview, then selects the first attribute.
 * Picking an attribute loads its bits and colours into the toolbar buttons. Each toolbar click
 * writes one change straight into the selected highlighter. run builds the dialog over the
 * program's highlighter list and saves the colour schemes only when it is accepted; a rejected
 * dialog leaves the edits in memory. The colour picker is reached through the replaceable dlgColor
 * function.
 */
#include "shell/TfColEdit.h"

#include "platform/editor/Editor.h"
#include "highlight/ColourMapping.h"
#include "highlight/Highlighter.h"
#include "highlight/ScintillaLexer.h"
#include "program/HighlighterSet.h"
#include "ui/Prompts.h"

#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kSwatchSize = 16;

// Fills a 16-pixel square with the colour as toQColor resolves it against the palette. An invalid
// result stands for "no colour" and gets white with a red diagonal stroke. A frame in the
// palette's shadow colour outlines every swatch.
QIcon swatch(ColourValue colour, const QPalette &palette)
{
    QPixmap pixmap(kSwatchSize, kSwatchSize);
    const QColor shown = toQColor(colour, palette);
    pixmap.fill(shown.isValid() ? shown : QColor(Qt::white));
    QPainter painter(&pixmap);
    if (!shown.isValid()) {
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(1, kSwatchSize - 2, kSwatchSize - 2, 1);
    }
    painter.setPen(palette.color(QPalette::Shadow));
    painter.drawRect(0, 0, kSwatchSize - 1, kSwatchSize - 1);
    return QIcon(pixmap);
}

} // namespace

ColourButton::ColourButton(QWidget *parent)
    : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // m_colour starts as kNoColour, so a fresh button shows the struck-through swatch until
    // setColour is called.
    setIcon(swatch(m_colour, palette()));
}

void ColourButton::setColour(ColourValue colour)
{
    m_colour = colour;
    // The icon is redrawn from the current palette each time the colour changes.
    setIcon(swatch(m_colour, palette()));
}

TfColEdit::TfColEdit(const HighlighterList &highlighters, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_highlighters(highlighters)
{
    setObjectName(QStringLiteral("fColEdit"));
    setWindowTitle(QStringLiteral("Kolorowanie składni"));
    // The default picker is Qt's own, not the native dialog; cancelling yields an invalid colour,
    // which is turned into an empty optional.
    dlgColor = [this](const QColor &initial) -> std::optional<QColor> {
        const QColor chosen =
            QColorDialog::getColor(initial, this, QString(), QColorDialog::DontUseNativeDialog);
        return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
    };

    cLangs = new QComboBox(this);
    cLangs->setObjectName(QStringLiteral("cLangs"));
    // Combo rows match m_highlighters in order, so a combo index is also an index into the list;
    // selectedHighlighter relies on this.
    for (const HighlighterEntry &entry : m_highlighters)
        cLangs->addItem(entry.languageName);
    cAttributes = new QListWidget(this);
    cAttributes->setObjectName(QStringLiteral("cAttributes"));

    tbStyle = new QToolBar(this);
    tbStyle->setObjectName(QStringLiteral("tbStyle"));
    tbStyle->setIconSize(QSize(kSwatchSize, kSwatchSize));
    // Each style button is checkable; its checked state is the bit it stands for, and styleClicked
    // reads that state after a click.
    btnBold = styleButton("btnBold", "format-text-bold");
    btnItalic = styleButton("btnItalic", "format-text-italic");
    btnUnder = styleButton("btnUnder", "format-text-underline");
    btnStrike = styleButton("btnStrike", "format-text-strikethrough");
    tbStyle->addSeparator();
    tbStyle->addWidget(new QLabel(QStringLiteral("Znaki:"), tbStyle));
    btnForground = new ColourButton(tbStyle);
    btnForground->setObjectName(QStringLiteral("btnForground"));
    tbStyle->addWidget(btnForground);
    tbStyle->addWidget(new QLabel(QStringLiteral("Tło:"), tbStyle));
    btnBackground = new ColourButton(tbStyle);
    btnBackground->setObjectName(QStringLiteral("btnBackground"));
    tbStyle->addWidget(btnBackground);

    cPreview = new Editor(this);
    cPreview->setObjectName(QStringLiteral("cPreview"));
    // Every margin width of the preview is set to zero, so it shows the sample text with no
    // gutter.
    for (int margin = 0; margin < cPreview->margins(); ++margin)
        cPreview->setMarginWidth(margin, 0);

    lNote = new QLabel(QStringLiteral("Niezapisanie zmian nie powoduje powrotu do poprzednich ustawień. "
                                      "By cofnąć zmiany zrestartuj program."),
                       this);
    lNote->setObjectName(QStringLiteral("lNote"));
    lNote->setAlignment(Qt::AlignCenter);
    lNote->setWordWrap(true);
    QFont bold = lNote->font();
    bold.setBold(true);
    lNote->setFont(bold);
    btnOK = new QPushButton(QStringLiteral("Zapisz"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Nie zapisuj"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *left = new QVBoxLayout;
    left->addWidget(cLangs);
    left->addWidget(cAttributes, 1);
    left->addWidget(tbStyle);
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(cPreview, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lNote, 1);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    // The fixed size, together with MSWindowsFixedSizeDialogHint, keeps the dialog from being
    // resized.
    setFixedSize(599, 384);

    // The connections are made only after the combo is filled, so adding the languages calls no
    // handler.
    connect(cLangs, &QComboBox::currentIndexChanged, this, &TfColEdit::cLangsSelect);
    connect(cAttributes, &QListWidget::currentRowChanged, this, &TfColEdit::cAttributesClick);
    connect(btnBold, &QToolButton::clicked, this, &TfColEdit::btnBoldClick);
    connect(btnItalic, &QToolButton::clicked, this, &TfColEdit::btnItalicClick);
    connect(btnUnder, &QToolButton::clicked, this, &TfColEdit::btnUnderClick);
    connect(btnStrike, &QToolButton::clicked, this, &TfColEdit::btnStrikeClick);
    connect(btnForground, &QToolButton::clicked, this, &TfColEdit::btnForgroundClick);
    connect(btnBackground, &QToolButton::clicked, this, &TfColEdit::btnBackgroundClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The first language, as the editor opens.
    if (cLangs->count() > 0) {
        // The combo is already at index 0 after its first addItem, so setCurrentIndex(0) emits
        // nothing; cLangsSelect is therefore called directly.
        cLangs->setCurrentIndex(0);
        cLangsSelect();
    }
}

TfColEdit::~TfColEdit() = default;

QToolButton *TfColEdit::styleButton(const char *name, const char *icon)
{
    auto *button = new QToolButton(tbStyle);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setCheckable(true);
    tbStyle->addWidget(button);
    return button;
}

void TfColEdit::run(const HighlighterSet &highlighters, QWidget *parent)
{
    // The dialog lives on the stack and exec blocks until it closes, so the dialog and its preview
    // lexer are gone when run returns.
    TfColEdit dialog(highlighters.list(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    // Only an accepted dialog saves. The edits have already been applied to the shared
    // highlighters either way.
    if (!highlighters.saveColourSchemes(&error))
        Prompts::current().standardError(parent, error);
}

Highlighter *TfColEdit::selectedHighlighter() const
{
    const int index = cLangs->currentIndex();
    // With an empty combo the index is -1 and this returns null, so every handler below stops
    // early.
    if (index < 0 || index >= static_cast<int>(m_highlighters.size()))
        return nullptr;
    return m_highlighters[static_cast<size_t>(index)].highlighter;
}

int TfColEdit::selectedAttribute() const
{
    // -1 when no highlighter is chosen; otherwise the current row, which is itself -1 while the
    // list is empty.
    return selectedHighlighter() ? cAttributes->currentRow() : -1;
}

void TfColEdit::cLangsSelect()
{
    Highlighter *highlighter = selectedHighlighter();
    {
        // Signals are blocked only while the list is cleared, so clearing does not call
        // cAttributesClick against the old language.
        const QSignalBlocker quiet(cAttributes);
        cAttributes->clear();
    }
    cPreview->clear();
    // The old lexer is deleted only after the editor has switched away from it, so the editor
    // never points to a freed lexer.
    QsciLexer *old = cPreview->lexer();
    if (!highlighter) {
        cPreview->setLexer(nullptr);
        delete old;
        return;
    }
    for (int i = 0; i < highlighter->attributeCount(); ++i)
        cAttributes->addItem(highlighter->attribute(i).storageName);
    // The editor was just cleared, so inserting at the selection makes the sample the whole
    // preview text.
    cPreview->setSelText(highlighter->sampleSource());

    // The lexer is parented to cPreview and replaced on each language change; the explicit delete
    // frees the previous one at that moment instead of leaving it until the dialog closes.
    auto *lexer = new ScintillaLexer(*highlighter, cPreview);
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    lexer->setFont(font);
    // The palette's text and base colours are set as the lexer's colour and paper before it is
    // attached.
    lexer->setColor(cPreview->palette().color(QPalette::Text));
    lexer->setPaper(cPreview->palette().color(QPalette::Base));
    cPreview->setLexer(lexer);
    delete old;

    // If the highlighter has no attributes, row 0 does not exist, the current row stays -1, and
    // cAttributesClick returns without touching the buttons.
    cAttributes->setCurrentRow(0);
    cAttributesClick();
}

void TfColEdit::cAttributesClick()
{
    const Highlighter *highlighter = selectedHighlighter();
    const int index = selectedAttribute();
    if (!highlighter || index < 0)
        return;
    const Attribute &attribute = highlighter->attribute(index);
    // Each button is checked exactly when its bit is set in the attribute's style.
    btnBold->setChecked(attribute.style & StyleBold);
    btnItalic->setChecked(attribute.style & StyleItalic);
    btnUnder->setChecked(attribute.style & StyleUnderline);
    btnStrike->setChecked(attribute.style & StyleStrikeOut);
    btnForground->setColour(attribute.foreground);
    btnBackground->setColour(attribute.background);
}

// The six slots only pair a button with its style bit or colour slot; the shared helpers do the
// work.
void TfColEdit::btnBoldClick() { styleClicked(btnBold, StyleBold); }
void TfColEdit::btnItalicClick() { styleClicked(btnItalic, StyleItalic); }
void TfColEdit::btnUnderClick() { styleClicked(btnUnder, StyleUnderline); }
void TfColEdit::btnStrikeClick() { styleClicked(btnStrike, StyleStrikeOut); }
void TfColEdit::btnForgroundClick() { colourClicked(btnForground, true); }
void TfColEdit::btnBackgroundClick() { colourClicked(btnBackground, false); }

void TfColEdit::styleClicked(const QToolButton *button, StyleBit bit)
{
    Highlighter *highlighter = selectedHighlighter();
    const int index = selectedAttribute();
    if (!highlighter || index < 0)
        return;
    // The button has already changed its state; the bit follows it.
    const int style = highlighter->attribute(index).style;
    highlighter->setStyle(index, button->isChecked() ? style | bit : style & ~bit);
}

void TfColEdit::colourClicked(ColourButton *button, bool foreground)
{
    Highlighter *highlighter = selectedHighlighter();
    const int index = selectedAttribute();
    if (!highlighter || index < 0)
        return;
    // The picker opens on the button's current colour, resolved against the dialog's palette.
    const std::optional<QColor> chosen = dlgColor(toQColor(button->colour(), palette()));
    // The validity test also covers a replaced dlgColor that returns an invalid colour inside a
    // value.
    if (!chosen || !chosen->isValid())
        return;
    const ColourValue colour = fromQColor(*chosen);
    if (foreground)
        highlighter->setForeground(index, colour);
    else
        highlighter->setBackground(index, colour);
    // The button is updated only after the highlighter has taken the colour, so the swatch and the
    // attribute agree.
    button->setColour(colour);
}
