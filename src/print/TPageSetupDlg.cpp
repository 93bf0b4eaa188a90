/*
 * Builds and runs the page setup dialog: a margins tab of ten line edits and option boxes beside a
 * page picture, and a header and footer tab of six rich text boxes, one per block and alignment,
 * under a toolbar of macro and style commands. load() copies PrintSettings into the controls,
 * turning each header or footer item into a line of the box of its alignment; save() reads them
 * back as one item per text line. Margins are held in m_working in millimetres and only shown in
 * the chosen unit. The toolbar acts on m_current, the box last focused or edited, and
 * updateCommands() enables it only when that box has focus.
 */
#include "print/TPageSetupDlg.h"

#include "print/HeaderFooterText.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "highlight/ColourMapping.h"

namespace {

// A sheet with its margins drawn in: what the numbers beside it mean.
class PagePicture : public QWidget {
public:
    explicit PagePicture(QWidget *parent) : QWidget(parent) { setFixedSize(150, 200); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Fixed pixel geometry inside the 150 by 200 widget; the copy shifted 4 pixels under the
        // sheet draws its shadow.
        const QRect sheet(20, 10, 110, 156);
        p.fillRect(sheet.translated(4, 4), Qt::darkGray);
        p.fillRect(sheet, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(sheet);
        p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        // The dashed body stands for the margins; the grey band above and the line below it show a
        // shaded header and a footer line, as the default settings have.
        const QRect body = sheet.adjusted(12, 20, -12, -24);
        p.drawRect(body);
        p.setPen(QPen(Qt::lightGray, 1));
        for (int y = body.top() + 6; y < body.bottom() - 2; y += 6)
            p.drawLine(body.left() + 4, y, body.right() - 4 - (y * 7) % 30, y);
        p.fillRect(QRect(body.left(), sheet.top() + 8, body.width(), 8), QColor(0xC0, 0xC0, 0xC0));
        p.setPen(Qt::black);
        p.drawLine(body.left(), sheet.bottom() - 14, body.right(), sheet.bottom() - 14);
    }
};

PrintFont printFontOf(const QTextCharFormat &format, const QFont &fallback)
{
    // A format with no family of its own takes the whole fallback font, styles included.
    const QFont f = format.font().family().isEmpty() ? fallback : format.font();
    PrintFont font;
    font.family = f.family();
    // A font sized in pixels or not sized at all reports a non-positive point size, so the
    // fallback's size is used.
    font.pointSize = f.pointSizeF() > 0 ? f.pointSizeF() : fallback.pointSizeF();
    font.style = (f.bold() ? StyleBold : 0) | (f.italic() ? StyleItalic : 0)
                 | (f.underline() ? StyleUnderline : 0) | (f.strikeOut() ? StyleStrikeOut : 0);
    // An unset foreground is stored as black.
    font.colour = format.hasProperty(QTextFormat::ForegroundBrush)
                      ? fromQColor(format.foreground().color())
                      : rgbColour(0, 0, 0);
    return font;
}

QTextCharFormat charFormatOf(const PrintFont &font)
{
    QFont f(font.family);
    f.setPointSizeF(font.pointSize);
    f.setBold(font.style & StyleBold);
    f.setItalic(font.style & StyleItalic);
    f.setUnderline(font.style & StyleUnderline);
    f.setStrikeOut(font.style & StyleStrikeOut);
    QTextCharFormat format;
    format.setFont(f);
    // Only the red, green and blue parts are carried over.
    format.setForeground(QColor(colourRed(font.colour), colourGreen(font.colour), colourBlue(font.colour)));
    return format;
}

// The format of a line: that of its first character, or of the empty line itself.
QTextCharFormat lineFormat(const QTextBlock &block)
{
    // A block's length counts its closing separator, so 1 means an empty line. The cursor moves
    // one character in because charFormat() reports the format before the cursor, here the first
    // character's.
    if (block.length() > 1) {
        QTextCursor c(block);
        c.movePosition(QTextCursor::NextCharacter);
        return c.charFormat();
    }
    // An empty line has no character, so its format is the block char format, which loadBlock and
    // applyToCurrentLine both set.
    return block.charFormat();
}

QColor qColour(ColourValue c)
{
    return QColor(colourRed(c), colourGreen(c), colourBlue(c));
}

} // namespace

struct TPageSetupDlg::Block {
    // Indices 0..2 match ItemAlignment Left, Center, Right, which loadBlock uses to pick a box.
    std::array<QTextEdit *, 3> boxes; // left, centre, right
    QCheckBox *mirror, *line, *box, *shadow;
    ColourSample *lineColour, *shadowColour;
};

ColourSample::ColourSample(QWidget *parent) : QFrame(parent)
{
    setFixedSize(40, 20);
}

void ColourSample::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

void ColourSample::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_colour);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Both tabs are built before the focus watch is connected, since the watch reads the six box
// pointers.
TPageSetupDlg::TPageSetupDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PageSetupDlg"));
    setWindowTitle(QStringLiteral("Ustawienia strony"));
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    Margins = createMarginsPage();
    HeaderFooter = createHeaderFooterPage();
    pages->addTab(Margins, QStringLiteral("Marginesy i opcje"));
    pages->addTab(HeaderFooter, QStringLiteral("Nagłówek i stopka"));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TPageSetupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TPageSetupDlg::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addWidget(buttons);
    setFixedSize(632, 397 + 40); // the client area and the buttons' row
    // Centred on the primary screen, not on the parent.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(pages, &QTabWidget::currentChanged, this, [this] { updateCommands(); });
    // Kept as a handle because it is connected to the application object, which outlives the
    // dialog.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        for (QTextEdit *box : {REHeaderLeft, REHeaderCenter, REHeaderRight, REFooterLeft,
                               REFooterCenter, REFooterRight})
            if (now == box || (now && now->parentWidget() == box))
                setCurrentBox(box);
        // Runs on every focus move, so leaving the boxes for another control disables the
        // commands.
        updateCommands();
    });
    // The commands start out aimed at the header's left box.
    m_current = REHeaderLeft;
    pages->setCurrentIndex(0);
    updateCommands();
}

TPageSetupDlg::~TPageSetupDlg()
{
    // The base class hides the dialog as it goes, which moves the focus:
    // by then nothing of this class is left to hear it.
    disconnect(m_focusWatch);
}

QWidget *TPageSetupDlg::createMarginsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Margins"));
    CBUnits = new QComboBox(page);
    CBUnits->setObjectName(QStringLiteral("CBUnits"));
    CBUnits->addItems({QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("cale"),
                       QStringLiteral("tysięczne części cala")});
    // The new index is taken as a MarginUnit, so the list's order must stay that of the enum.
    connect(CBUnits, &QComboBox::currentIndexChanged, this, &TPageSetupDlg::CBUnitsChange);

    // Indexed like Margins::value(): entry i names the edit that holds value i.
    const std::pair<const char *, QString> edits[10] = {
        {"EditLeft", QStringLiteral("Lewy:")},
        {"EditRight", QStringLiteral("Prawy:")},
        {"EditTop", QStringLiteral("Górny:")},
        {"EditBottom", QStringLiteral("Dolny:")},
        {"EditGutter", QStringLiteral("Gutter:")},
        {"EditHeader", QStringLiteral("Nagłówek:")},
        {"EditFooter", QStringLiteral("Stopka:")},
        {"EditLeftHFTextIndent", QStringLiteral("LeftHFTextIndent:")},
        {"EditRightHFTextIndent", QStringLiteral("RightHFTextIndent:")},
        {"EditHFInternalMargin", QStringLiteral("HFInternalMargin:")},
    };
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Jednostki:"), CBUnits);
    // Shown as the design lays them out: the internal margin before the indents.
    const int shownOrder[10] = {0, 1, 2, 3, 4, 5, 6, 9, 7, 8};
    for (int i = 0; i < 10; ++i) {
        auto *edit = new QLineEdit(page);
        edit->setObjectName(QString::fromLatin1(edits[i].first));
        // marginEdits stays in value order whatever the rows' order, so readMargins, writeMargins
        // and save index it directly.
        marginEdits[size_t(i)] = edit;
    }
    // Rows are added in shown order; the edits were all made first so every index exists.
    for (int i : shownOrder)
        form->addRow(edits[i].second, marginEdits[size_t(i)]);
    EditLeft = marginEdits[0];
    EditRight = marginEdits[1];
    EditTop = marginEdits[2];
    EditBottom = marginEdits[3];

    const auto check = [page](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, page);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    CBMirrorMargins = check("CBMirrorMargins", QStringLiteral("Marginesy lustrzane"));
    CBLineNumbers = check("CBLineNumbers", QStringLiteral("Numery wierszy"));
    CBLineNumbersInMargin = check("CBLineNumbersInMargin", QStringLiteral("Drukuj numery wierszy na marginesie"));
    CBHighlight = check("CBHighlight", QStringLiteral("Drukowanie składni"));
    CBColors = check("CBColors", QStringLiteral("Użyj koloru"));
    CBWrap = check("CBWrap", QStringLiteral("Zawijaj wiersze"));

    auto *options = new QVBoxLayout;
    options->addWidget(new PagePicture(page), 0, Qt::AlignHCenter);
    for (QCheckBox *box : {CBMirrorMargins, CBLineNumbers, CBLineNumbersInMargin, CBHighlight,
                           CBColors, CBWrap})
        options->addWidget(box);
    options->addStretch();
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(form, 1);
    layout->addLayout(options, 1);
    return page;
}

// Plain-text boxes without wrapping, aligned like the items they hold.
QTextEdit *TPageSetupDlg::createBox(const char *name, Qt::Alignment alignment)
{
    auto *box = new QTextEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->setLineWrapMode(QTextEdit::NoWrap);
    box->setAcceptRichText(false);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A whole text option replaces the wrap mode set above: give it again.
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::NoWrap);
    box->document()->setDefaultTextOption(option);
    box->setFixedHeight(56);
    return box;
}

QWidget *TPageSetupDlg::createHeaderFooterPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("HeaderFooter"));
    commandBar = new QToolBar(page);
    commandBar->setObjectName(QStringLiteral("commandBar"));
    commandBar->setIconSize(QSize(16, 16));
    const auto command = [this](const char *name, const QString &hint, const char *icon) {
        QAction *a = commandBar->addAction(QIcon::fromTheme(QString::fromLatin1(icon)), hint);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        return a;
    };
    PageNumCmd = command("PageNumCmd", QStringLiteral("Page number"), "format-list-ordered");
    PagesCmd = command("PagesCmd", QStringLiteral("Num. pages"), "document-multiple");
    TimeCmd = command("TimeCmd", QStringLiteral("Time"), "appointment-new");
    DateCmd = command("DateCmd", QStringLiteral("Date"), "x-office-calendar");
    TitleCmd = command("TitleCmd", QStringLiteral("Title"), "text-x-generic");
    commandBar->addSeparator();
    FontCmd = command("FontCmd", QStringLiteral("Font"), "preferences-desktop-font");
    BoldCmd = command("BoldCmd", QStringLiteral("Bold"), "format-text-bold");
    ItalicCmd = command("ItalicCmd", QStringLiteral("Italic"), "format-text-italic");
    UnderlineCmd = command("UnderlineCmd", QStringLiteral("Underline"), "format-text-underline");
    // Clicking a tool button must not take the focus from the box it acts on.
    for (QAction *a : commandBar->actions())
        if (QWidget *w = commandBar->widgetForAction(a))
            w->setFocusPolicy(Qt::NoFocus);
    // Each macro is typed at the caret of the current box and is expanded only when a page is
    // printed or previewed.
    connect(PageNumCmd, &QAction::triggered, this, [this] { insertMacro(QStringLiteral("$PAGENUM$")); });
    connect(PagesCmd, &QAction::triggered, this, [this] { insertMacro(QStringLiteral("$PAGECOUNT$")); });
    connect(TimeCmd, &QAction::triggered, this, [this] { insertMacro(QStringLiteral("$TIME$")); });
    connect(DateCmd, &QAction::triggered, this, [this] { insertMacro(QStringLiteral("$DATE$")); });
    connect(TitleCmd, &QAction::triggered, this, [this] { insertMacro(QStringLiteral("$TITLE$")); });
    connect(FontCmd, &QAction::triggered, this, &TPageSetupDlg::FontCmdExecute);
    connect(BoldCmd, &QAction::triggered, this, [this] { toggleStyle(StyleBold); });
    connect(ItalicCmd, &QAction::triggered, this, [this] { toggleStyle(StyleItalic); });
    connect(UnderlineCmd, &QAction::triggered, this, [this] { toggleStyle(StyleUnderline); });

    // Builds the group box of the header or the footer and returns it with its controls; object
    // names take a Header or Footer prefix.
    const auto group = [this, page](bool header) {
        const QString prefix = header ? QStringLiteral("Header") : QStringLiteral("Footer");
        auto *box = new QGroupBox(header ? QStringLiteral("Nagłówek") : QStringLiteral("Stopka"), page);
        auto *grid = new QGridLayout(box);
        const char *names[2][3] = {{"REHeaderLeft", "REHeaderCenter", "REHeaderRight"},
                                   {"REFooterLeft", "REFooterCenter", "REFooterRight"}};
        const QString captions[3] = {QStringLiteral("Lewo"), QStringLiteral("Środek"), QStringLiteral("Prawo")};
        const Qt::Alignment alignments[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        QTextEdit *edits[3];
        for (int i = 0; i < 3; ++i) {
            // names[0] is the header's row, names[1] the footer's.
            edits[i] = createBox(names[header ? 0 : 1][i], alignments[i]);
            grid->addWidget(new QLabel(captions[i], box), 0, i);
            grid->addWidget(edits[i], 1, i);
        }
        auto *mirror = new QCheckBox(QStringLiteral("Pozycja lustrzana"), box);
        mirror->setObjectName("CB" + prefix + "Mirror");
        auto *look = new QGroupBox(QStringLiteral("Wygląd"), box);
        auto *lookGrid = new QGridLayout(look);
        auto *line = new QCheckBox(header ? QStringLiteral("Linia poniżej") : QStringLiteral("Linia powyżej"), look);
        line->setObjectName("CB" + prefix + "Line");
        auto *frame = new QCheckBox(QStringLiteral("Ramka"), look);
        frame->setObjectName("CB" + prefix + "Box");
        auto *shadow = new QCheckBox(QStringLiteral("Cień"), look);
        shadow->setObjectName("CB" + prefix + "Shadow");
        auto *lineSample = new ColourSample(look);
        lineSample->setObjectName("PB" + prefix + "Line");
        auto *shadowSample = new ColourSample(look);
        shadowSample->setObjectName("PB" + prefix + "Shadow");
        auto *lineButton = new QPushButton(QStringLiteral("Kolor linii"), look);
        lineButton->setObjectName(prefix + "LineColorBtn");
        auto *shadowButton = new QPushButton(QStringLiteral("Kolor cienia"), look);
        shadowButton->setObjectName(prefix + "ShadowColorBtn");
        // Each colour button edits only its sample, which is what saveBlock reads; a cancelled
        // colour dialog returns an invalid colour, which is ignored.
        for (const auto &pair : {std::pair{lineButton, lineSample}, std::pair{shadowButton, shadowSample}}) {
            ColourSample *sample = pair.second;
            connect(pair.first, &QPushButton::clicked, this, [this, sample] {
                const QColor chosen = QColorDialog::getColor(sample->colour(), this);
                if (chosen.isValid())
                    sample->setColour(chosen);
            });
        }
        lookGrid->addWidget(line, 0, 0);
        lookGrid->addWidget(frame, 1, 0);
        lookGrid->addWidget(shadow, 2, 0);
        lookGrid->addWidget(lineSample, 0, 1);
        lookGrid->addWidget(lineButton, 0, 2);
        lookGrid->addWidget(shadowSample, 2, 1);
        lookGrid->addWidget(shadowButton, 2, 2);
        grid->addWidget(mirror, 2, 0);
        // The look group spans all three rows of column 3, beside the boxes.
        grid->addWidget(look, 0, 3, 3, 1);
        // Block's fields in declaration order: boxes, mirror, line, box, shadow, then the two
        // samples.
        Block b{{edits[0], edits[1], edits[2]}, mirror, line, frame, shadow, lineSample, shadowSample};
        return std::pair{box, b};
    };
    const auto [headerBox, header] = group(true);
    const auto [footerBox, footer] = group(false);
    REHeaderLeft = header.boxes[0];
    REHeaderCenter = header.boxes[1];
    REHeaderRight = header.boxes[2];
    CBHeaderMirror = header.mirror;
    CBHeaderLine = header.line;
    CBHeaderBox = header.box;
    CBHeaderShadow = header.shadow;
    PBHeaderLine = header.lineColour;
    PBHeaderShadow = header.shadowColour;
    REFooterLeft = footer.boxes[0];
    REFooterCenter = footer.boxes[1];
    REFooterRight = footer.boxes[2];
    CBFooterMirror = footer.mirror;
    CBFooterLine = footer.line;
    CBFooterBox = footer.box;
    CBFooterShadow = footer.shadow;
    PBFooterLine = footer.lineColour;
    PBFooterShadow = footer.shadowColour;
    for (QTextEdit *box : {REHeaderLeft, REHeaderCenter, REHeaderRight, REFooterLeft, REFooterCenter,
                           REFooterRight})
        connect(box, &QTextEdit::cursorPositionChanged, this, [this, box] { setCurrentBox(box); });

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(commandBar);
    layout->addWidget(headerBox);
    layout->addWidget(footerBox);
    return page;
}

// Bundles the header's controls so loadBlock and saveBlock serve both blocks.
TPageSetupDlg::Block TPageSetupDlg::headerControls() const
{
    return {{REHeaderLeft, REHeaderCenter, REHeaderRight}, CBHeaderMirror, CBHeaderLine,
            CBHeaderBox, CBHeaderShadow, PBHeaderLine, PBHeaderShadow};
}

TPageSetupDlg::Block TPageSetupDlg::footerControls() const
{
    return {{REFooterLeft, REFooterCenter, REFooterRight}, CBFooterMirror, CBFooterLine,
            CBFooterBox, CBFooterShadow, PBFooterLine, PBFooterShadow};
}

void TPageSetupDlg::load(const PrintSettings &settings)
{
    m_working = settings.margins;
    // Signals are blocked so setting the unit does not run CBUnitsChange, which would read the
    // edits' old text as values of the new unit.
    CBUnits->blockSignals(true);
    CBUnits->setCurrentIndex(int(m_working.unit));
    CBUnits->blockSignals(false);
    // Runs after the unit is set so the edits show the values in it.
    writeMargins();
    CBMirrorMargins->setChecked(settings.margins.mirrorMargins);
    CBLineNumbers->setChecked(settings.lineNumbers);
    CBLineNumbersInMargin->setChecked(settings.lineNumbersInMargin);
    CBHighlight->setChecked(settings.highlight);
    CBColors->setChecked(settings.colors);
    CBWrap->setChecked(settings.wrap);
    loadBlock(settings.header, headerControls());
    loadBlock(settings.footer, footerControls());
    // Filling the boxes moved their carets; the dialog starts on the first box.
    m_current = REHeaderLeft;
    updateCommands();
}

void TPageSetupDlg::loadBlock(const ::HeaderFooter &source, Block c)
{
    ::HeaderFooter block = source;
    block.renumberLines();
    const QTextCharFormat defaultFormat = charFormatOf(block.defaultFont);
    std::array<int, 3> linesIn{0, 0, 0};
    for (QTextEdit *box : c.boxes) {
        box->clear();
        // The default font goes both to typing and to the document, so text typed into an empty
        // box uses it.
        box->setCurrentFont(defaultFormat.font());
        box->document()->setDefaultFont(defaultFormat.font());
    }
    for (const HeaderFooterItem &item : block.items) {
        // The alignment's enum value picks the box: Left 0, Center 1, Right 2.
        const int which = int(item.alignment);
        QTextEdit *box = c.boxes[size_t(which)];
        QTextCursor cursor(box->document());
        cursor.movePosition(QTextCursor::End);
        const QTextCharFormat format = charFormatOf(item.font);
        // A box's first item fills its existing empty block; each later one opens a new block.
        // Example: three left items make three lines in the left box.
        if (linesIn[size_t(which)]++ > 0)
            cursor.insertBlock(QTextBlockFormat(), format);
        // The block char format holds the font too, so an item with empty text still keeps it for
        // lineFormat to read back.
        cursor.setBlockCharFormat(format);
        cursor.insertText(item.text, format);
    }
    c.line->setChecked(block.frameTypes & FrameLine);
    c.box->setChecked(block.frameTypes & FrameBox);
    c.shadow->setChecked(block.frameTypes & FrameShaded);
    c.lineColour->setColour(qColour(block.lineColor));
    c.shadowColour->setColour(qColour(block.shadedColor));
    c.mirror->setChecked(block.mirrorPosition);
}

// Rebuilds block.items from the boxes; defaultFont and any field not set here keep their values.
void TPageSetupDlg::saveBlock(::HeaderFooter &block, Block c) const
{
    block.frameTypes = (c.line->isChecked() ? FrameLine : 0) | (c.box->isChecked() ? FrameBox : 0)
                       | (c.shadow->isChecked() ? FrameShaded : 0);
    block.lineColor = fromQColor(c.lineColour->colour());
    block.shadedColor = fromQColor(c.shadowColour->colour());
    block.mirrorPosition = c.mirror->isChecked();
    block.items.clear();
    // Lines whose format has no font family fall back to the block's default font.
    const QFont fallback = charFormatOf(block.defaultFont).font();
    const ItemAlignment alignments[3] = {ItemAlignment::Left, ItemAlignment::Center, ItemAlignment::Right};
    for (int i = 0; i < 3; ++i) {
        const QTextDocument *document = c.boxes[size_t(i)]->document();
        // An untouched empty box holds no line at all.
        if (document->isEmpty() && document->blockCount() == 1)
            continue;
        int line = 0;
        // Line numbers restart at 1 in each box, so the left, centre and right items of one row
        // share a number and print on one line.
        for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
            block.items.push_back({b.text(), printFontOf(lineFormat(b), fallback), alignments[i], ++line});
    }
}

bool TPageSetupDlg::readMargins()
{
    const MarginUnit unit = m_working.unit;
    for (int i = 0; i < ::Margins::kCount; ++i) {
        // Reads in m_working.unit, the unit the edits were last written in.
        const std::optional<double> value = parseMargin(marginEdits[size_t(i)]->text(), QLocale());
        // Stops at the first bad edit, with the values before it already converted into m_working.
        if (!value) {
            Prompts::current().errorBox(this, QStringLiteral("Invalid number!"));
            pages->setCurrentWidget(Margins);
            marginEdits[size_t(i)]->setFocus();
            return false;
        }
        m_working.value(i) = millimetresFrom(unit, *value);
    }
    return true;
}

void TPageSetupDlg::writeMargins()
{
    for (int i = 0; i < ::Margins::kCount; ++i)
        marginEdits[size_t(i)]->setText(
            marginText(millimetresTo(m_working.unit, m_working.value(i)), QLocale()));
}

void TPageSetupDlg::CBUnitsChange(int index)
{
    // The edits are read in the old unit before the switch, then rewritten in the new one.
    // Example: 25.4 shown in mm is stored as 25.4 mm and, switched to inches, shows as 1.
    readMargins();
    m_working.unit = MarginUnit(index);
    writeMargins();
}

bool TPageSetupDlg::save(PrintSettings &settings)
{
    // The unit comes from the combo box, which CBUnitsChange keeps equal to m_working.unit.
    m_working.unit = MarginUnit(CBUnits->currentIndex());
    settings.margins.unit = m_working.unit;
    bool ok = true;
    // On a bad number the loop stops, yet the options and both blocks below are still saved; only
    // the margins from the bad one on keep their old values, and false is returned.
    for (int i = 0; i < ::Margins::kCount && ok; ++i) {
        const std::optional<double> value = parseMargin(marginEdits[size_t(i)]->text(), QLocale());
        if (!value) {
            Prompts::current().errorBox(this, QStringLiteral("Invalid number!"));
            pages->setCurrentWidget(Margins);
            marginEdits[size_t(i)]->setFocus();
            ok = false;
            break;
        }
        settings.margins.value(i) = millimetresFrom(m_working.unit, *value);
    }
    settings.margins.mirrorMargins = CBMirrorMargins->isChecked();
    settings.lineNumbers = CBLineNumbers->isChecked();
    settings.lineNumbersInMargin = CBLineNumbersInMargin->isChecked();
    settings.highlight = CBHighlight->isChecked();
    settings.colors = CBColors->isChecked();
    settings.wrap = CBWrap->isChecked();
    saveBlock(settings.header, headerControls());
    saveBlock(settings.footer, footerControls());
    return ok;
}

void TPageSetupDlg::accept()
{
    // A margin that is no number keeps the dialog open with that edit in
    // focus, so that nothing typed in the dialog is lost.
    for (QLineEdit *edit : marginEdits)
        if (!parseMargin(edit->text(), QLocale())) {
            Prompts::current().errorBox(this, QStringLiteral("Invalid number!"));
            pages->setCurrentWidget(Margins);
            edit->setFocus();
            // Selecting the text lets the user retype the bad value at once.
            edit->selectAll();
            return;
        }
    // Only checks that each edit parses; converting and storing are left to save().
    QDialog::accept();
}

void TPageSetupDlg::setCurrentBox(QTextEdit *box)
{
    m_current = box;
}

void TPageSetupDlg::updateCommands()
{
    // hasFocus is false while the toolbar has the focus, which is why its buttons take none.
    const bool on = m_current && m_current->hasFocus();
    for (QAction *a : {PageNumCmd, PagesCmd, TimeCmd, DateCmd, TitleCmd, FontCmd, BoldCmd, ItalicCmd,
                       UnderlineCmd})
        a->setEnabled(on);
}

void TPageSetupDlg::insertMacro(const QString &macro)
{
    // insertText replaces any selected text with the macro.
    if (m_current)
        m_current->textCursor().insertText(macro);
}

void TPageSetupDlg::applyToCurrentLine(const std::function<void(QTextCharFormat &)> &change)
{
    if (!m_current)
        return;
    // Styling applies to a whole line: the format of its first character, or of the empty line, is
    // changed and written over the line, so each line keeps the one font that saveBlock reads from
    // it.
    QTextCursor caret = m_current->textCursor();
    const int position = caret.position();
    const QTextBlock block = caret.block();
    QTextCharFormat format = lineFormat(block);
    change(format);
    QTextCursor line(block);
    // Selects from the line's start to its end, not past the block separator.
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    line.setCharFormat(format);
    // Set on the block too, so an empty line, which has no characters, keeps the change.
    line.setBlockCharFormat(format);
    caret.setPosition(position);
    m_current->setTextCursor(caret);
}

void TPageSetupDlg::toggleStyle(int styleBit)
{
    applyToCurrentLine([styleBit](QTextCharFormat &format) {
        switch (styleBit) {
        case StyleBold:
            // Any weight above Normal counts as bold and turns back to Normal; Normal or lighter
            // becomes Bold.
            format.setFontWeight(format.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
            break;
        case StyleItalic: format.setFontItalic(!format.fontItalic()); break;
        case StyleUnderline: format.setFontUnderline(!format.fontUnderline()); break;
        // Other bits, such as strike-out, have no command and change nothing.
        default: break;
        }
    });
}

void TPageSetupDlg::FontCmdExecute()
{
    if (!m_current)
        return;
    bool ok = false;
    // The dialog opens on the current line's font, not the caret's.
    const QFont chosen = QFontDialog::getFont(&ok, lineFormat(m_current->textCursor().block()).font(), this);
    if (ok)
        applyToCurrentLine([&chosen](QTextCharFormat &format) { format.setFont(chosen); });
}
