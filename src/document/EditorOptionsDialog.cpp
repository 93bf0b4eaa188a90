/*
 * Shows a dialog that edits a copy of an EditorOptions set across four tab pages: options, font
 * and colours, gutter, and keys. Each page's widgets are filled from the copy when the dialog is
 * built, and options() later reads every widget back into a fresh copy, so the set the caller
 * passed in is untouched until edit() accepts. Key assignments are edited in a separate working
 * list, m_keystrokes, shown in a table whose row index equals the list index. OptionColourButton
 * holds one colour plus a default offered from its menu, and emits colourChanged on every set; the
 * font preview listens to that signal.
 */
#include "document/EditorOptionsDialog.h"

#include "document/EditorOptionsApply.h"
#include "document/EditorOptionsKeys.h"
#include "highlight/ColourMapping.h"

#include <Qsci/qscicommand.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <bit>
#include <iterator>

namespace {

using Options = EditorOptions;

// Captions of the option flags, in bit order.
const char16_t *const kFlagCaptions[] = {
    u"Automatyczne wcięcia",
    u"Przeciąganie i upuszczanie tekstu",
    u"Pokaż znaki niedrukowalne",
    u"Zamieniaj tabulatory na spacje",
    u"Tab w obrębie wcięcia wcina wiersz",
    u"Backspace w obrębie wcięcia cofa wcięcie",
    u"Kursor za końcem wiersza",
    u"Przewijanie za koniec tekstu",
};
// The eight captions here require the highest bit set in kAllFlags to be bit 7; adding a flag
// without adding a caption stops compilation. createOptionsPage and options() both rely on caption
// index equalling bit number.
static_assert(std::size(kFlagCaptions) == std::bit_width(Options::kAllFlags));

// Indexed by CaretShape value: caretBox selects index int(shape) and options() casts the index
// back, so the order here must match the enum's order.
const char16_t *const kCaretCaptions[] = {u"Pionowa kreska", u"Pozioma kreska", u"Pół bloku",
                                          u"Blok"};

// Parallel to kStyleBits: caption i labels the checkbox for style bit kStyleBits[i].
// createFontControls and fontOf both loop over exactly four entries.
const char16_t *const kStyleCaptions[] = {u"Pogrubiona", u"Kursywa", u"Podkreślona",
                                          u"Przekreślona"};
const int kStyleBits[] = {StyleBold, StyleItalic, StyleUnderline, StyleStrikeOut};

// Turns the UTF-16 literals above into QStrings.
QString qs(const char16_t *text) { return QString::fromUtf16(text); }

// A key for the table: "" for none, in the user's spelling of the keys.
QString keyCaption(int key)
{
    // A key of 0 means no key and shows as an empty cell; any other combined key code is spelled
    // in the platform's native form.
    return key == 0 ? QString() : QKeySequence(key).toString(QKeySequence::NativeText);
}

// Column indexes of the key table, in the same order as its header labels.
enum KeyColumn { CommandColumn, KeyColumn, AlternateColumn };

} // namespace

// ---- OptionColourButton ----

OptionColourButton::OptionColourButton(ColourValue colour, ColourValue defaultColour, QWidget *parent)
    : QPushButton(parent), m_colour(colour), m_default(defaultColour)
{
    // The menu is a child of the button, so it is destroyed with it. Its second action restores
    // the default colour given at construction.
    auto *menu = new QMenu(this);
    menu->addAction(QStringLiteral("Wybierz kolor..."), this, &OptionColourButton::chooseColour);
    menu->addAction(QStringLiteral("Kolor domyślny"), this, [this] { setColour(m_default); });
    setMenu(menu);
    // Draws the first swatch and caption. This also emits colourChanged, but at that point nothing
    // in the dialog is connected yet.
    setColour(colour);
}

void OptionColourButton::setColour(ColourValue colour)
{
    m_colour = colour;
    // toQColor resolves system colours against the button's palette; an invalid QColor here means
    // no colour is set.
    const QColor shown = toQColor(colour, palette());
    // A 24×14 swatch. The rectangle is shrunk by one pixel on the right and bottom so the black
    // border (0..23, 0..13) stays inside the pixmap. With no colour set, the swatch is filled with
    // a white diagonal hatch.
    QPixmap swatch(24, 14);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.setBrush(shown.isValid() ? QBrush(shown) : QBrush(Qt::white, Qt::BDiagPattern));
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
    // The caption is "brak" with no colour, "systemowy" for a system colour, and otherwise the
    // upper-case hex name, e.g. "#EFEFF8".
    if (!shown.isValid())
        setText(QStringLiteral("brak"));
    else if (isSystemColour(colour))
        setText(QStringLiteral("systemowy"));
    else
        setText(shown.name(QColor::HexRgb).toUpper());
    // Emitted on every call, even when the colour has not changed.
    emit colourChanged();
}

// The colour dialog starts from the current colour as resolved against the palette. Cancelling
// returns an invalid colour, which leaves the button as it is.
void OptionColourButton::chooseColour()
{
    const QColor chosen = QColorDialog::getColor(toQColor(m_colour, palette()), this,
                                                 QStringLiteral("Kolor"));
    if (chosen.isValid())
        setColour(fromQColor(chosen));
}

// ---- TfEditorOptions ----

TfEditorOptions::TfEditorOptions(const EditorOptions &options, QWidget *parent)
    : QDialog(parent), m_options(options), m_keystrokes(options.Keystrokes)
{
    setObjectName(QStringLiteral("TfEditorOptions"));
    setWindowTitle(QStringLiteral("Ustawienia Edytora"));

    // Pages are built in tab order. The preview connections made in createLookPage need m_font,
    // m_textColour and m_background, which that page creates.
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    pages->addTab(createOptionsPage(), QStringLiteral("Opcje"));
    pages->addTab(createLookPage(), QStringLiteral("Czcionka i kolory"));
    pages->addTab(createGutterPage(), QStringLiteral("Margines"));
    pages->addTab(createKeysPage(), QStringLiteral("Klawisze"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
    // Called once by hand so the preview starts with the loaded font and colours; its connections
    // fire only on later changes.
    updatePreview();
}

// Runs the dialog modally. On cancel, options is left as it was; on OK it is replaced as a whole
// by the dialog's result.
bool TfEditorOptions::edit(EditorOptions &options, QWidget *parent)
{
    TfEditorOptions dialog(options, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options = dialog.options();
    return true;
}

QSpinBox *TfEditorOptions::spinBox(const QString &name, int value, int low, int high)
{
    auto *box = new QSpinBox(this);
    box->setObjectName(name);
    // The range is set before the value because QSpinBox would otherwise clamp the value to its
    // default range of 0 to 99.
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

QCheckBox *TfEditorOptions::checkBox(const QString &name, const QString &caption, bool checked)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

QComboBox *TfEditorOptions::caretBox(const QString &name, EditorOptions::CaretShape shape)
{
    auto *box = new QComboBox(this);
    box->setObjectName(name);
    for (const char16_t *caption : kCaretCaptions)
        box->addItem(qs(caption));
    // Assumes shape is a valid index into the four captions.
    box->setCurrentIndex(int(shape));
    return box;
}

QWidget *TfEditorOptions::createOptionsPage()
{
    auto *page = new QWidget(this);
    // Two columns: flags and bookmarks on the left, numbers and caret shapes on the right.
    auto *columns = new QHBoxLayout(page);
    auto *layout = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(layout);
    columns->addLayout(right);

    auto *flags = new QGroupBox(QStringLiteral("Opcje edytora"), page);
    auto *flagLayout = new QVBoxLayout(flags);
    // One checkbox per flag bit. m_flagBoxes[bit] must stay at index bit, because options()
    // rebuilds the mask from those indexes.
    for (int bit = 0; bit < int(std::size(kFlagCaptions)); ++bit) {
        QCheckBox *box = checkBox(QStringLiteral("flag%1").arg(bit), qs(kFlagCaptions[bit]),
                                  m_options.Options & (1u << bit));
        m_flagBoxes << box;
        flagLayout->addWidget(box);
    }
    // WantTabs and HideSelection are separate fields, not bits of the Options mask.
    m_wantTabs = checkBox(QStringLiteral("wantTabs"),
                          QStringLiteral("Klawisz Tab wpisuje tabulator (nie przechodzi dalej)"),
                          m_options.WantTabs);
    m_hideSelection = checkBox(QStringLiteral("hideSelection"),
                               QStringLiteral("Ukrywaj zaznaczenie, gdy edytor jest nieaktywny"),
                               m_options.HideSelection);
    flagLayout->addWidget(m_wantTabs);
    flagLayout->addWidget(m_hideSelection);
    layout->addWidget(flags);

    auto *bookmarks = new QGroupBox(QStringLiteral("Zakładki"), page);
    auto *bookmarkLayout = new QVBoxLayout(bookmarks);
    // Order matters: options() reads [0] as bmEnableKeys and [1] as bmGlyphsVisible.
    m_bookMarkBoxes << checkBox(QStringLiteral("bookmarkKeys"),
                                QStringLiteral("Klawisze zakładek (Ctrl+Shift+cyfra ustawia, "
                                               "Ctrl+cyfra przechodzi)"),
                                m_options.BookMarkOptions & Options::bmEnableKeys)
                    << checkBox(QStringLiteral("bookmarkGlyphs"),
                                QStringLiteral("Znaczniki zakładek na marginesie"),
                                m_options.BookMarkOptions & Options::bmGlyphsVisible);
    for (QCheckBox *box : m_bookMarkBoxes)
        bookmarkLayout->addWidget(box);
    layout->addWidget(bookmarks);
    layout->addStretch();

    auto *numbersGroup = new QGroupBox(QStringLiteral("Wartości"), page);
    auto *numbers = new QFormLayout(numbersGroup);
    // The limits come from EditorOptions. By the row captions, 0 means no right edge and no undo;
    // the scroll width starts at 1.
    m_tabWidth = spinBox(QStringLiteral("tabWidth"), m_options.TabWidth, Options::kMinTabWidth,
                         Options::kMaxTabWidth);
    m_extraLineSpacing = spinBox(QStringLiteral("extraLineSpacing"), m_options.ExtraLineSpacing, 0,
                                 Options::kMaxExtraLineSpacing);
    m_rightEdge = spinBox(QStringLiteral("rightEdge"), m_options.RightEdge, 0,
                          Options::kMaxRightEdge);
    m_maxUndo = spinBox(QStringLiteral("maxUndo"), m_options.MaxUndo, 0, Options::kMaxUndoLimit);
    m_maxScrollWidth = spinBox(QStringLiteral("maxScrollWidth"), m_options.MaxScrollWidth, 1,
                               Options::kMaxScrollWidthLimit);
    m_insertCaret = caretBox(QStringLiteral("insertCaret"), m_options.InsertCaret);
    m_overwriteCaret = caretBox(QStringLiteral("overwriteCaret"), m_options.OverwriteCaret);
    numbers->addRow(QStringLiteral("Szerokość tabulatora:"), m_tabWidth);
    numbers->addRow(QStringLiteral("Odstęp między wierszami (piksele):"), m_extraLineSpacing);
    numbers->addRow(QStringLiteral("Prawy margines (kolumna, 0 - brak):"), m_rightEdge);
    numbers->addRow(QStringLiteral("Kroki cofania (0 - bez cofania):"), m_maxUndo);
    numbers->addRow(QStringLiteral("Przewijanie w poziomie (znaki):"), m_maxScrollWidth);
    right->addWidget(numbersGroup);

    auto *carets = new QGroupBox(QStringLiteral("Kursor"), page);
    auto *caretForm = new QFormLayout(carets);
    caretForm->addRow(QStringLiteral("Przy wstawianiu:"), m_insertCaret);
    caretForm->addRow(QStringLiteral("Przy zastępowaniu:"), m_overwriteCaret);
    right->addWidget(carets);
    right->addStretch();
    return page;
}

// Fills the given FontControls and returns their container. name prefixes every object name so the
// text and gutter fonts can be told apart.
QWidget *TfEditorOptions::createFontControls(FontControls &controls,
                                             const EditorOptions::FontSpec &font,
                                             const QString &name)
{
    auto *box = new QWidget(this);
    auto *layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // An editable list: a font that is not installed keeps its name.
    controls.family = new QComboBox(box);
    controls.family->setObjectName(name + QStringLiteral("Family"));
    controls.family->setEditable(true);
    // NoInsert keeps typed names out of the list, while setCurrentText still shows a family that
    // is not installed.
    controls.family->setInsertPolicy(QComboBox::NoInsert);
    controls.family->addItems(QFontDatabase::families());
    controls.family->setCurrentText(font.family);
    controls.size = spinBox(name + QStringLiteral("Size"), font.size, Options::kMinFontSize,
                            Options::kMaxFontSize);
    layout->addWidget(new QLabel(QStringLiteral("Nazwa:"), box), 0, 0);
    layout->addWidget(controls.family, 0, 1, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Rozmiar:"), box), 0, 4);
    layout->addWidget(controls.size, 0, 5);
    // Row 1 holds the four style checkboxes, one per grid column.
    for (int i = 0; i < 4; ++i) {
        controls.styles[i] = checkBox(name + QStringLiteral("Style%1").arg(i), qs(kStyleCaptions[i]),
                                      font.style & kStyleBits[i]);
        layout->addWidget(controls.styles[i], 1, i);
    }
    return box;
}

// Builds a FontSpec from the widgets. The family is trimmed, and the style mask is rebuilt from
// zero; for example, Bold and Underline checked gives StyleBold | StyleUnderline. The colour is
// passed in because no font control holds one.
EditorOptions::FontSpec TfEditorOptions::fontOf(const FontControls &controls,
                                                ColourValue colour) const
{
    EditorOptions::FontSpec font;
    font.family = controls.family->currentText().trimmed();
    font.size = controls.size->value();
    font.style = 0;
    for (int i = 0; i < 4; ++i)
        if (controls.styles[i]->isChecked())
            font.style |= kStyleBits[i];
    font.colour = colour;
    return font;
}

QWidget *TfEditorOptions::createLookPage()
{
    // A default-constructed option set supplies the colour each button's menu restores.
    const Options defaults;
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);

    auto *fontGroup = new QGroupBox(QStringLiteral("Czcionka"), page);
    auto *fontLayout = new QVBoxLayout(fontGroup);
    fontLayout->addWidget(createFontControls(m_font, m_options.Font, QStringLiteral("font")));
    // Plain text, so the tags in the sample are shown literally.
    m_preview = new QLabel(QStringLiteral("AaBbCc ĄąĘęŻż 0123 <p>{}</p>"), fontGroup);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setTextFormat(Qt::PlainText);
    m_preview->setAutoFillBackground(true);
    m_preview->setMinimumHeight(40);
    m_preview->setFrameShape(QFrame::StyledPanel);
    fontLayout->addWidget(m_preview);
    layout->addWidget(fontGroup);

    auto *colourGroup = new QGroupBox(QStringLiteral("Kolory"), page);
    auto *colours = new QFormLayout(colourGroup);
    const auto colourButton = [&](const QString &name, ColourValue colour, ColourValue def) {
        auto *button = new OptionColourButton(colour, def, colourGroup);
        button->setObjectName(name);
        return button;
    };
    m_textColour = colourButton(QStringLiteral("textColour"), m_options.Font.colour,
                                defaults.Font.colour);
    m_background = colourButton(QStringLiteral("background"), m_options.Color, defaults.Color);
    m_selectedText = colourButton(QStringLiteral("selectedText"),
                                  m_options.SelectedColor.foreground,
                                  defaults.SelectedColor.foreground);
    m_selectedBackground = colourButton(QStringLiteral("selectedBackground"),
                                        m_options.SelectedColor.background,
                                        defaults.SelectedColor.background);
    m_rightEdgeColour = colourButton(QStringLiteral("rightEdgeColour"), m_options.RightEdgeColor,
                                     defaults.RightEdgeColor);
    colours->addRow(QStringLiteral("Tekst:"), m_textColour);
    colours->addRow(QStringLiteral("Tło:"), m_background);
    colours->addRow(QStringLiteral("Tekst zaznaczenia:"), m_selectedText);
    colours->addRow(QStringLiteral("Tło zaznaczenia:"), m_selectedBackground);
    colours->addRow(QStringLiteral("Linia prawego marginesu:"), m_rightEdgeColour);
    layout->addWidget(colourGroup);
    layout->addStretch();

    // The preview follows the font and the two text colours.
    connect(m_font.family, &QComboBox::currentTextChanged, this, &TfEditorOptions::updatePreview);
    connect(m_font.size, &QSpinBox::valueChanged, this, &TfEditorOptions::updatePreview);
    for (QCheckBox *style : m_font.styles)
        connect(style, &QCheckBox::toggled, this, &TfEditorOptions::updatePreview);
    // Only the text and background colours affect the preview; the selection and right-edge
    // colours do not.
    for (OptionColourButton *button : {m_textColour, m_background})
        connect(button, &OptionColourButton::colourChanged, this, &TfEditorOptions::updatePreview);
    return page;
}

QWidget *TfEditorOptions::createGutterPage()
{
    // Same layout as the font page. The gutter font's colour comes from m_gutterText, not from its
    // own font controls.
    const Options defaults;
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    m_gutterVisible = checkBox(QStringLiteral("gutterVisible"), QStringLiteral("Pokaż margines"),
                               m_options.Gutter.visible);
    m_lineNumbers = checkBox(QStringLiteral("lineNumbers"), QStringLiteral("Numerowanie wierszy"),
                             m_options.Gutter.lineNumbers);
    layout->addWidget(m_gutterVisible);
    layout->addWidget(m_lineNumbers);

    auto *form = new QFormLayout;
    m_gutterDigits = spinBox(QStringLiteral("gutterDigits"), m_options.Gutter.digits,
                             Options::kMinGutterDigits, Options::kMaxGutterDigits);
    form->addRow(QStringLiteral("Szerokość (cyfry):"), m_gutterDigits);
    m_gutterText = new OptionColourButton(m_options.Gutter.font.colour, defaults.Gutter.font.colour, page);
    m_gutterText->setObjectName(QStringLiteral("gutterText"));
    m_gutterColour = new OptionColourButton(m_options.Gutter.colour, defaults.Gutter.colour, page);
    m_gutterColour->setObjectName(QStringLiteral("gutterColour"));
    form->addRow(QStringLiteral("Kolor tekstu:"), m_gutterText);
    form->addRow(QStringLiteral("Kolor tła:"), m_gutterColour);
    layout->addLayout(form);

    auto *fontGroup = new QGroupBox(QStringLiteral("Czcionka marginesu"), page);
    auto *fontLayout = new QVBoxLayout(fontGroup);
    fontLayout->addWidget(
        createFontControls(m_gutterFont, m_options.Gutter.font, QStringLiteral("gutterFont")));
    layout->addWidget(fontGroup);
    layout->addStretch();
    return page;
}

QWidget *TfEditorOptions::createKeysPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);

    // One row per entry in the working list, fixed when the page is built.
    m_keyTable = new QTableWidget(int(m_keystrokes.size()), 3, page);
    m_keyTable->setObjectName(QStringLiteral("keyTable"));
    m_keyTable->setHorizontalHeaderLabels(
        {QStringLiteral("Polecenie"), QStringLiteral("Klawisz"), QStringLiteral("Klawisz alternatywny")});
    // Cells cannot be edited in place; keys change only through the buttons below.
    m_keyTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_keyTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_keyTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_keyTable->verticalHeader()->hide();
    m_keyTable->horizontalHeader()->setSectionResizeMode(CommandColumn, QHeaderView::Stretch);
    for (int row = 0; row < m_keystrokes.size(); ++row) {
        // Shows the command's description when EditorCommands knows the command, and the raw
        // command name otherwise.
        const EditorCommand *command = EditorCommands::find(m_keystrokes[row].command);
        m_keyTable->setItem(row, CommandColumn,
                            new QTableWidgetItem(command ? command->description
                                                         : m_keystrokes[row].command));
        m_keyTable->setItem(row, KeyColumn, new QTableWidgetItem);
        m_keyTable->setItem(row, AlternateColumn, new QTableWidgetItem);
        showKeystroke(row);
    }
    m_keyTable->resizeColumnToContents(KeyColumn);
    m_keyTable->resizeColumnToContents(AlternateColumn);
    layout->addWidget(m_keyTable, 1);

    auto *editRow = new QHBoxLayout;
    editRow->addWidget(new QLabel(QStringLiteral("Nowy klawisz:"), page));
    m_keyEdit = new QKeySequenceEdit(page);
    m_keyEdit->setObjectName(QStringLiteral("keyEdit"));
    // The placeholder is set only if the sequence editor has an inner QLineEdit.
    if (auto *line = m_keyEdit->findChild<QLineEdit *>())
        line->setPlaceholderText(QStringLiteral("Naciśnij klawisze"));
    editRow->addWidget(m_keyEdit, 1);
    const auto button = [&](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, page);
        b->setObjectName(name);
        // Keeps these buttons from becoming the dialog's default when they take focus, so Enter
        // still goes to OK.
        b->setAutoDefault(false);
        editRow->addWidget(b);
        return b;
    };
    connect(button(QStringLiteral("assignKey"), QStringLiteral("Przypisz")), &QPushButton::clicked,
            this, [this] { assignKey(false); });
    connect(button(QStringLiteral("assignAlternate"), QStringLiteral("Przypisz jako alternatywny")),
            &QPushButton::clicked, this, [this] { assignKey(true); });
    connect(button(QStringLiteral("clearKeys"), QStringLiteral("Usuń klawisze")),
            &QPushButton::clicked, this, &TfEditorOptions::clearKeys);
    layout->addLayout(editRow);

    auto *bottomRow = new QHBoxLayout;
    m_keyNote = new QLabel(page);
    m_keyNote->setObjectName(QStringLiteral("keyNote"));
    m_keyNote->setWordWrap(true);
    bottomRow->addWidget(m_keyNote, 1);
    auto *defaults = new QPushButton(QStringLiteral("Przywróć domyślne"), page);
    defaults->setObjectName(QStringLiteral("defaultKeys"));
    defaults->setAutoDefault(false);
    connect(defaults, &QPushButton::clicked, this, &TfEditorOptions::restoreDefaultKeys);
    bottomRow->addWidget(defaults);
    layout->addLayout(bottomRow);
    return page;
}

// Refreshes both key cells of one row from m_keystrokes; every change to the list is followed by a
// call to this.
void TfEditorOptions::showKeystroke(int row)
{
    m_keyTable->item(row, KeyColumn)->setText(keyCaption(m_keystrokes[row].key));
    m_keyTable->item(row, AlternateColumn)->setText(keyCaption(m_keystrokes[row].alternateKey));
}

void TfEditorOptions::assignKey(bool alternate)
{
    const int row = m_keyTable->currentRow();
    const QKeySequence sequence = m_keyEdit->keySequence();
    // A table row must be selected and a sequence entered; otherwise nothing happens.
    if (row < 0 || sequence.isEmpty())
        return;
    // Only the first chord is used; for a sequence Ctrl+K, Ctrl+D, only Ctrl+K is assigned.
    const int key = sequence[0].toCombined();
    // Keys that QScintilla rejects are reported in the note and not assigned.
    if (!QsciCommand::validKey(key)) {
        m_keyNote->setText(QStringLiteral("Klawisza %1 nie można przypisać.").arg(keyCaption(key)));
        return;
    }
    // A key belongs to one command: the one that had it loses it.
    QString note;
    // Takes the key away from every other row, whether it was that row's main or alternate key. If
    // several rows lose it, the note names the last one.
    for (int other = 0; other < m_keystrokes.size(); ++other) {
        EditorOptions::Keystroke &k = m_keystrokes[other];
        if (other == row || (k.key != key && k.alternateKey != key))
            continue;
        if (k.key == key)
            k.key = 0;
        if (k.alternateKey == key)
            k.alternateKey = 0;
        showKeystroke(other);
        note = QStringLiteral("Klawisz %1 odebrano poleceniu „%2”.")
                   .arg(keyCaption(key), m_keyTable->item(other, CommandColumn)->text());
    }
    EditorOptions::Keystroke &k = m_keystrokes[row];
    (alternate ? k.alternateKey : k.key) = key;
    // If both slots now hold the same key, the alternate is dropped. For example, a row with main
    // key Ctrl+K that is assigned Ctrl+K as alternate ends with alternate 0.
    if (k.key == k.alternateKey)
        k.alternateKey = 0;
    showKeystroke(row);
    // When no other row lost the key, the note is empty, which also clears an earlier message.
    m_keyNote->setText(note);
    m_keyEdit->clear();
}

// Removes both keys from the selected row; with no row selected it does nothing.
void TfEditorOptions::clearKeys()
{
    const int row = m_keyTable->currentRow();
    if (row < 0)
        return;
    m_keystrokes[row].key = 0;
    m_keystrokes[row].alternateKey = 0;
    showKeystroke(row);
    m_keyNote->clear();
}

void TfEditorOptions::restoreDefaultKeys()
{
    m_keystrokes = EditorOptions::defaultKeystrokes();
    // The loop stops at whichever is shorter: the default list or the table, whose row count was
    // fixed when the page was built.
    for (int row = 0; row < m_keystrokes.size() && row < m_keyTable->rowCount(); ++row)
        showKeystroke(row);
    m_keyNote->clear();
}

void TfEditorOptions::updatePreview()
{
    // The colour passed to fontOf is not used for the preview; the text colour is applied through
    // the palette below.
    m_preview->setFont(toQFont(fontOf(m_font, 0)));
    QPalette palette = m_preview->palette();
    const QColor text = toQColor(m_textColour->colour(), this->palette());
    const QColor paper = toQColor(m_background->colour(), this->palette());
    // A colour that resolves to invalid (none) falls back to the dialog palette's Text or Base
    // colour.
    palette.setColor(QPalette::WindowText, text.isValid() ? text : this->palette().color(QPalette::Text));
    palette.setColor(QPalette::Window, paper.isValid() ? paper : this->palette().color(QPalette::Base));
    m_preview->setPalette(palette);
}

EditorOptions TfEditorOptions::options() const
{
    // Starts from the loaded set, so any field without a control keeps its value.
    EditorOptions o = m_options;
    // The flag mask is rebuilt from zero: bit i is set only if m_flagBoxes[i] is checked.
    o.Options = 0;
    for (int bit = 0; bit < m_flagBoxes.size(); ++bit)
        if (m_flagBoxes[bit]->isChecked())
            o.Options |= 1u << bit;
    o.BookMarkOptions = (m_bookMarkBoxes[0]->isChecked() ? Options::bmEnableKeys : 0u)
                        | (m_bookMarkBoxes[1]->isChecked() ? Options::bmGlyphsVisible : 0u);
    o.WantTabs = m_wantTabs->isChecked();
    o.HideSelection = m_hideSelection->isChecked();
    o.TabWidth = m_tabWidth->value();
    o.ExtraLineSpacing = m_extraLineSpacing->value();
    o.RightEdge = m_rightEdge->value();
    o.MaxUndo = m_maxUndo->value();
    o.MaxScrollWidth = m_maxScrollWidth->value();
    o.InsertCaret = static_cast<Options::CaretShape>(m_insertCaret->currentIndex());
    o.OverwriteCaret = static_cast<Options::CaretShape>(m_overwriteCaret->currentIndex());

    o.Font = fontOf(m_font, m_textColour->colour());
    // A family left blank (or only spaces, since fontOf trims) keeps the family the dialog was
    // opened with.
    if (o.Font.family.isEmpty())
        o.Font.family = m_options.Font.family;
    o.Color = m_background->colour();
    o.SelectedColor = {m_selectedText->colour(), m_selectedBackground->colour()};
    o.RightEdgeColor = m_rightEdgeColour->colour();

    o.Gutter.visible = m_gutterVisible->isChecked();
    o.Gutter.lineNumbers = m_lineNumbers->isChecked();
    o.Gutter.digits = m_gutterDigits->value();
    o.Gutter.font = fontOf(m_gutterFont, m_gutterText->colour());
    // The same fallback applies to the gutter font.
    if (o.Gutter.font.family.isEmpty())
        o.Gutter.font.family = m_options.Gutter.font.family;
    o.Gutter.colour = m_gutterColour->colour();

    // The working key list, including any edits from the Keys page, becomes the result's
    // keystrokes.
    o.Keystrokes = m_keystrokes;
    return o;
}
