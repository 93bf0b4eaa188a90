/*
 * Tests the store that keeps window placements in an XML file: per-storage-path read and write,
 * save, and the helpers elementName and parseBool. A PlacementStore is built on a path and reads
 * what the file holds. Writes collect in the store until save() puts them on disk. Tests reload
 * through a fresh store to see what reached the disk, and compare raw bytes where the layout
 * matters. Missing, damaged or foreign files are expected to read as empty, and a save over them
 * must give a readable file again.
 */
#include "program/PlacementStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using ShowState = WindowPlacement::ShowState;

// Fills a WindowPlacement field by field so a table row can state all five parts in one call.
WindowPlacement placement(ShowState state, QRect normal, QPoint minimized, QPoint maximized, QSize screen)
{
    WindowPlacement p;
    p.showState = state;
    p.normalGeometry = normal;
    p.minimizedPosition = minimized;
    p.maximizedPosition = maximized;
    p.screenResolution = screen;
    return p;
}

// Replaces the file with raw bytes. ASSERT_TRUE here ends only this helper, not the test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns an empty array when the file cannot be opened, so a missing file compares as empty text.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PlacementStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Every test uses the same file name inside its own temporary directory, which goes away with
    // the fixture.
    QString path() const { return dir.filePath(QStringLiteral("kalvero.xml")); }
};

// The three window classes keep their own placements, in every show state,
// also at negative positions (a screen to the left of the primary one).
TEST_F(PlacementStoreTest, PlacementsSurviveSaveAndLoad)
{
    // Storage paths end in a backslash and are mapped to element names such as fMain_. The
    // negative normal left edge and the negative maximized positions check that signs survive, and
    // the three rows cover all three show states.
    const std::vector<std::pair<QString, WindowPlacement>> windows = {
        {QStringLiteral("fMain\\"), placement(ShowState::Maximized, QRect(10, 20, 800, 600),
                                              QPoint(-1, -1), QPoint(-8, -8), QSize(1920, 1080))},
        {QStringLiteral("fMDI\\"), placement(ShowState::Normal, QRect(-1200, 5, 640, 480),
                                             QPoint(0, 400), QPoint(0, 0), QSize(1280, 1024))},
        {QStringLiteral("fMDIHex\\"), placement(ShowState::Minimized, QRect(3, 4, 5, 6),
                                                QPoint(160, 700), QPoint(-4, -4), QSize(800, 600))},
    };
    PlacementStore store(path());
    for (const auto &[storagePath, p] : windows)
        store.write(storagePath, p);
    // errorString is streamed into the failure message so a failed save says why.
    ASSERT_TRUE(store.save()) << store.errorString().toStdString();

    // A second store on the same path sees only what save put on disk.
    const PlacementStore reloaded(path());
    for (const auto &[storagePath, p] : windows) {
        SCOPED_TRACE(storagePath.toStdString());
        const std::optional<WindowPlacement> read = reloaded.read(storagePath);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, p);
    }
    // A storage path that was never written reads as no value, not as a default placement.
    EXPECT_FALSE(reloaded.read(QStringLiteral("fOther\\")).has_value());
}

TEST_F(PlacementStoreTest, MissingFileIsAnEmptyStore)
{
    const PlacementStore store(path());
    // A missing file is not an error: the store is simply empty.
    EXPECT_FALSE(store.read(QStringLiteral("fMain\\")).has_value());
}

// A damaged or foreign file must neither crash the program nor lend it a
// placement; saving over it gives a good store again.
TEST_F(PlacementStoreTest, DamagedFileCountsAsEmpty)
{
    // A complete fMain_ element that would read fine inside a proper Configuration root. Each case
    // below therefore fails only through what surrounds it.
    const QByteArray goodMain = "<fMain_><Minimized>FALSE</Minimized><Maximized>FALSE</Maximized>"
                                "<NormalLeft>1</NormalLeft><NormalTop>2</NormalTop>"
                                "<NormalWidth>3</NormalWidth><NormalHeight>4</NormalHeight>"
                                "<MinimizedLeft>0</MinimizedLeft><MinimizedTop>0</MinimizedTop>"
                                "<MaximizedLeft>0</MaximizedLeft><MaximizedTop>0</MaximizedTop>"
                                "<ScreenWidth>5</ScreenWidth><ScreenHeight>6</ScreenHeight></fMain_>";
    // The binary row passes length 5 so the zero byte inside does not end the array. The nested
    // row opens 100000 elements that are never closed.
    const struct {
        const char *name;
        QByteArray content;
    } cases[] = {
        {"empty file", QByteArray()},
        {"not XML", "just some text\r\n"},
        {"cut short", "<Configuration>" + goodMain},
        {"another root", "<Settings>" + goodMain + "</Settings>"},
        {"two roots", "<Configuration/>" "<Configuration>" + goodMain + "</Configuration>"},
        {"binary", QByteArray("\x00\xff\xfe<\x01", 5)},
        {"nested beyond reason", QByteArray("<Configuration>") + QByteArray("<a>").repeated(100000)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path(), c.content);
        PlacementStore store(path());
        EXPECT_FALSE(store.read(QStringLiteral("fMain\\")).has_value());

        // After a failed load, writing and saving must replace the damaged content, and a fresh
        // store must read back exactly p.
        const WindowPlacement p = placement(ShowState::Normal, QRect(1, 2, 3, 4), {}, {}, QSize(5, 6));
        store.write(QStringLiteral("fMain\\"), p);
        ASSERT_TRUE(store.save());
        EXPECT_EQ(PlacementStore(path()).read(QStringLiteral("fMain\\")), p);
    }
}

// The sample is well formed, so the same values with one flaw show that the
// flaw alone is what makes the read fail.
TEST_F(PlacementStoreTest, HandWrittenValuesAndTheirFlaws)
{
    // The sample shows what read accepts: booleans with blanks around them and short forms such as
    // " no " and "y", and a negative position. Maximized "y" with Minimized "no" gives
    // ShowState::Maximized.
    const QString sample = QStringLiteral(
        "<Configuration><fMain_>"
        "<Minimized> no </Minimized><Maximized>y</Maximized>"
        "<NormalLeft>-5</NormalLeft><NormalTop>7</NormalTop>"
        "<NormalWidth>300</NormalWidth><NormalHeight>200</NormalHeight>"
        "<MinimizedLeft>1</MinimizedLeft><MinimizedTop>2</MinimizedTop>"
        "<MaximizedLeft>3</MaximizedLeft><MaximizedTop>4</MaximizedTop>"
        "<ScreenWidth>1024</ScreenWidth><ScreenHeight>768</ScreenHeight>"
        "</fMain_></Configuration>");
    // Each flaw changes one substring of the sample: a width that is not a number, a boolean
    // parseBool rejects, or the whole ScreenHeight element removed.
    const struct {
        const char *name;
        QString from, to;
    } flaws[] = {
        {"not a number", QStringLiteral(">300<"), QStringLiteral(">3x0<")},
        {"not a yes or no", QStringLiteral(">y<"), QStringLiteral(">maybe<")},
        {"value missing", QStringLiteral("<ScreenHeight>768</ScreenHeight>"), QString()},
    };

    writeFile(path(), sample.toUtf8());
    EXPECT_EQ(PlacementStore(path()).read(QStringLiteral("fMain\\")),
              placement(ShowState::Maximized, QRect(-5, 7, 300, 200), QPoint(1, 2), QPoint(3, 4),
                        QSize(1024, 768)));
    for (const auto &flaw : flaws) {
        SCOPED_TRACE(flaw.name);
        // The const sample is copied because QString::replace changes the string it is called on.
        writeFile(path(), QString(sample).replace(flaw.from, flaw.to).toUtf8());
        EXPECT_FALSE(PlacementStore(path()).read(QStringLiteral("fMain\\")).has_value());
    }
}

// Writing one window's placement keeps every other element of the file,
// including values inside that window's element that the program does not know.
TEST_F(PlacementStoreTest, SavingKeepsWhatItDoesNotOwn)
{
    // The input holds an XML declaration, an attribute on the root, a foreign element with mixed
    // text, a complete fMDI_, and an fMain_ with an unknown Extra element and a single known
    // value.
    writeFile(path(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Configuration version=\"2\">"
              "<Toolbar dock=\"top\">text<Row n=\"1\"/></Toolbar>"
              "<fMDI_><Minimized>TRUE</Minimized><Maximized>FALSE</Maximized>"
              "<NormalLeft>1</NormalLeft><NormalTop>2</NormalTop>"
              "<NormalWidth>3</NormalWidth><NormalHeight>4</NormalHeight>"
              "<MinimizedLeft>5</MinimizedLeft><MinimizedTop>6</MinimizedTop>"
              "<MaximizedLeft>7</MaximizedLeft><MaximizedTop>8</MaximizedTop>"
              "<ScreenWidth>9</ScreenWidth><ScreenHeight>10</ScreenHeight></fMDI_>"
              "<fMain_><Extra>keep</Extra><NormalLeft>99</NormalLeft></fMain_>"
              "</Configuration>");
    PlacementStore store(path());
    store.write(QStringLiteral("fMain\\"),
                placement(ShowState::Normal, QRect(11, 12, 13, 14), QPoint(15, 16), QPoint(17, 18),
                          QSize(19, 20)));
    ASSERT_TRUE(store.save());

    // The expected output shows the rules. Unknown elements, attributes and text are kept. The
    // file is indented four spaces per level. The known child NormalLeft is updated where it
    // stands, and the missing known children are appended after it in a fixed order.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Configuration version=\"2\">\n"
        "    <Toolbar dock=\"top\">text<Row n=\"1\"/>\n"
        "    </Toolbar>\n"
        "    <fMDI_>\n"
        "        <Minimized>TRUE</Minimized>\n"
        "        <Maximized>FALSE</Maximized>\n"
        "        <NormalLeft>1</NormalLeft>\n"
        "        <NormalTop>2</NormalTop>\n"
        "        <NormalWidth>3</NormalWidth>\n"
        "        <NormalHeight>4</NormalHeight>\n"
        "        <MinimizedLeft>5</MinimizedLeft>\n"
        "        <MinimizedTop>6</MinimizedTop>\n"
        "        <MaximizedLeft>7</MaximizedLeft>\n"
        "        <MaximizedTop>8</MaximizedTop>\n"
        "        <ScreenWidth>9</ScreenWidth>\n"
        "        <ScreenHeight>10</ScreenHeight>\n"
        "    </fMDI_>\n"
        "    <fMain_>\n"
        "        <Extra>keep</Extra>\n"
        "        <NormalLeft>11</NormalLeft>\n"
        "        <Minimized>FALSE</Minimized>\n"
        "        <Maximized>FALSE</Maximized>\n"
        "        <NormalTop>12</NormalTop>\n"
        "        <NormalWidth>13</NormalWidth>\n"
        "        <NormalHeight>14</NormalHeight>\n"
        "        <MinimizedLeft>15</MinimizedLeft>\n"
        "        <MinimizedTop>16</MinimizedTop>\n"
        "        <MaximizedLeft>17</MaximizedLeft>\n"
        "        <MaximizedTop>18</MaximizedTop>\n"
        "        <ScreenWidth>19</ScreenWidth>\n"
        "        <ScreenHeight>20</ScreenHeight>\n"
        "    </fMain_>\n"
        "</Configuration>\n";
    EXPECT_EQ(readFile(path()).toStdString(), expected.toStdString());

    // Loading and saving again changes nothing.
    PlacementStore again(path());
    // A second load and save must give the same bytes, so indenting already indented text adds no
    // further whitespace.
    ASSERT_TRUE(again.save());
    EXPECT_EQ(readFile(path()).toStdString(), expected.toStdString());
}

TEST_F(PlacementStoreTest, SaveIntoAMissingFolderFails)
{
    // The folders on this path do not exist, so save fails and errorString must say something.
    PlacementStore store(dir.filePath(QStringLiteral("no/such/folder/kalvero.xml")));
    store.write(QStringLiteral("fMain\\"), WindowPlacement());
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.errorString().isEmpty());
}

// A storage path becomes an element name as follows. Letters (also non-ASCII), digits, '-', '.'
// and '_' stay, and any other character becomes '_'. A digit, '-' or '.' in first place is
// replaced by '_' rather than prefixed, and an empty path gives "_".
TEST(PlacementStoreNames, ElementName)
{
    const struct {
        QString storagePath, element;
    } cases[] = {
        {QStringLiteral("fMain\\"), QStringLiteral("fMain_")},
        {QStringLiteral("fMDIHex\\"), QStringLiteral("fMDIHex_")},
        {QStringLiteral("a-b.c_d9"), QStringLiteral("a-b.c_d9")},
        {QStringLiteral("Okno główne\\"), QStringLiteral("Okno_główne_")},
        {QStringLiteral("9lives"), QStringLiteral("_lives")},
        {QStringLiteral("-x"), QStringLiteral("_x")},
        {QStringLiteral(".x"), QStringLiteral("_x")},
        {QStringLiteral("ns:tag/sub<>&\"'"), QStringLiteral("ns_tag_sub_____")},
        {QString(), QStringLiteral("_")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlacementStore::elementName(c.storagePath), c.element) << c.storagePath.toStdString();
}

// parseBool trims blanks, ignores case and accepts true, yes and y, or false, no and n. Digits, a
// lone T, longer words and empty text give nullopt, which makes a placement read fail as in the
// flaws test.
TEST(PlacementStoreNames, ParseBool)
{
    const struct {
        QString text;
        std::optional<bool> value;
    } cases[] = {
        {QStringLiteral("TRUE"), true},   {QStringLiteral("true"), true},
        {QStringLiteral("Yes"), true},    {QStringLiteral("y"), true},
        {QStringLiteral(" Y "), true},    {QStringLiteral("FALSE"), false},
        {QStringLiteral("False"), false}, {QStringLiteral("no"), false},
        {QStringLiteral("N"), false},     {QStringLiteral("1"), std::nullopt},
        {QStringLiteral("0"), std::nullopt}, {QStringLiteral("T"), std::nullopt},
        {QStringLiteral("yess"), std::nullopt}, {QString(), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlacementStore::parseBool(c.text), c.value) << '"' << c.text.toStdString() << '"';
}

} // namespace
