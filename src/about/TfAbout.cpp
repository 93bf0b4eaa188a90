/*
 * Builds the frameless 529 × 321 About dialog by hand and centres it on the primary screen. The
 * full-size picture label comes first, then the version, resource, system, library and name labels
 * on top of it, the hidden cat picture, the clickable motto and the Close button, all at fixed
 * positions. The texts come from AboutTexts and SystemText. Clicking the motto calls cMottoClick,
 * and run shows the dialog modally.
 */
#include "about/TfAbout.h"

#include "about/AboutTexts.h"
#include "about/CatPicture.h"
#include "about/LinkLabel.h"
#include "about/SplashPicture.h"
#include "about/SystemText.h"
#include "program/ProgramValues.h"
#include "program/Resources.h"

#include <Qsci/qsciglobal.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <zlib.h>

namespace {

// The libraries this build is linked with, at the versions it runs with.
QList<AboutTexts::Library> linkedLibraries()
{
    return {
        {QStringLiteral("Qt"), QString::fromLatin1(qVersion())},
        {QStringLiteral("QScintilla"), QStringLiteral(QSCINTILLA_VERSION_STR)},
        {QStringLiteral("zlib"), QString::fromLatin1(zlibVersion())},
    };
}

} // namespace

TfAbout::TfAbout(const ProgramValues &values, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("fAbout"));
    setFixedSize(529, 321);
    // Labels created afterwards inherit this small bold font and the white text palette unless
    // they set their own.
    QFont font(QStringLiteral("Tahoma"), 8, QFont::Bold);
    setFont(font);
    QPalette white = palette();
    white.setColor(QPalette::WindowText, Qt::white);
    setPalette(white);

    // It is created first because later siblings are drawn on top of earlier ones, so the labels
    // added after it stay visible over the picture.
    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setGeometry(rect());
    const QPixmap pixmap = loadSplashPicture();
    if (!pixmap.isNull())
        picture->setPixmap(pixmap);

    const QString fileVersion = AboutTexts::programFileVersion();
    cVersionNo = new QLabel(fileVersion, this);
    cVersionNo->setObjectName(QStringLiteral("cVersionNo"));
    QPalette lightBlue = palette();
    lightBlue.setColor(QPalette::WindowText, QColor(0xa6, 0xca, 0xf0));
    cVersionNo->setPalette(lightBlue);
    // Both right-aligned lines end at x 520, nine pixels in from the dialog's right side.
    placeRightAligned(cVersionNo, 420, 220, 100);
    cLabDLL1 = new QLabel(AboutTexts::resourceVersionLine(Resources::version()), this);
    cLabDLL1->setObjectName(QStringLiteral("cLabDLL1"));
    placeRightAligned(cLabDLL1, 420, 234, 100);

    cLabSystem = addLabel("cLabSystem", 92, 120, SystemText::current());

    const QStringList libraries = AboutTexts::libraryLines(linkedLibraries());
    // There are six slots for three libraries. value(i) gives an empty string past the end of the
    // list, so cLab4 to cLab6 stay blank; the rows start at y 152 and go down in steps of 16.
    for (int i = 0; i < int(cLab.size()); ++i)
        cLab[i] = addLabel(QStringLiteral("cLab%1").arg(i + 1).toLatin1().constData(), 92,
                           152 + 16 * i, libraries.value(i));

    cFullName = addLabel("cFullName", 92, 104, AboutTexts::fullName(values, fileVersion));

    imgKot = new QLabel(this);
    imgKot->setObjectName(QStringLiteral("imgKot"));
    imgKot->setGeometry(90, 150, 190, 142);
    imgKot->setPixmap(catPicture());
    imgKot->hide();

    // The motto takes clicks like a link: it shows and hides the cat.
    cMotto = new LinkLabel(this);
    cMotto->setObjectName(QStringLiteral("cMotto"));
    // The motto gets neither the hover colour nor the hand cursor that LinkLabel's constructor
    // sets.
    cMotto->setHoverHighlight(false);
    cMotto->unsetCursor();
    QFont mottoFont = font;
    mottoFont.setItalic(true);
    cMotto->setFont(mottoFont);
    cMotto->setText(QStringLiteral("\"KOTY. KOTY SĄ MIŁE\""));
    cMotto->setAlignment(Qt::AlignHCenter);
    // The height is taken from the size hint after the italic font and the text are set, so it
    // fits the text.
    cMotto->setGeometry(90, 296, 340, cMotto->sizeHint().height());
    connect(cMotto, &LinkLabel::clicked, this, &TfAbout::cMottoClick);

    cClose = new QPushButton(QStringLiteral("Zamknij"), this);
    cClose->setObjectName(QStringLiteral("cClose"));
    cClose->setFont(QFont(QStringLiteral("Tahoma"), 8));
    cClose->setGeometry(444, 290, 75, 23);
    connect(cClose, &QPushButton::clicked, this, &QDialog::reject);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfAbout::run(const ProgramValues &values, QWidget *parent)
{
    // The dialog lives on the stack: exec blocks until it closes, and the dialog and its child
    // widgets are destroyed when run returns.
    TfAbout box(values, parent);
    box.exec();
}

void TfAbout::cMottoClick()
{
    // Each flips on its own: the cat covers the library lines.
    imgKot->setHidden(!imgKot->isHidden());
    cLab[3]->setHidden(!cLab[3]->isHidden());
}

QLabel *TfAbout::addLabel(const char *name, int x, int y, const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    label->adjustSize();
    return label;
}

// A right-aligned label keeps its right edge; a text wider than the place
// grows to the left rather than being cut.
void TfAbout::placeRightAligned(QLabel *label, int x, int y, int width)
{
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // For x 420 and width 100, a 130-pixel text gives w 130, so the label spans x 390 to 520.
    const int w = std::max(width, label->sizeHint().width());
    label->setGeometry(x + width - w, y, w, label->sizeHint().height());
}
