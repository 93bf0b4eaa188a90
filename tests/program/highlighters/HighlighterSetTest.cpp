// The main window's highlighters as the program makes them.
#include "QtPrinting.h"
#include "StandInHighlighter.h"

#include "highlight/Highlighter.h"
#include "program/HighlighterSet.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace {

// Finds the program row with the given component, giving null when none has it.
const StandInRow *rowOf(const QString &component)
{
    for (const StandInRow &row : programHighlighters()) {
        if (component == QString::fromUtf8(row.component))
            return &row;
    }
    return nullptr;
}

// Each test gets an empty temporary folder, so the set made there finds no scheme files except
// those the test writes first.
class HighlighterSetTest : public ::testing::Test {
protected:
    QString folder() const { return dir.path() + u'/'; }
    void write(const QString &name, const QByteArray &text) const
    {
        QFile file(folder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir dir;
};

TEST_F(HighlighterSetTest, EveryHighlighterHasItsNamesAndFilter)
{
    // Each component must appear once, match a program row by language name and default filter,
    // and be what set.component returns for its name.
    const HighlighterSet set(folder());
    QSet<QString> components;
    for (const HighlighterEntry &entry : set.list()) {
        const QString component = entry.highlighter->componentName();
        SCOPED_TRACE(component.toStdString());
        EXPECT_FALSE(components.contains(component));
        components.insert(component);
        const StandInRow *row = rowOf(component);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(entry.languageName, QString::fromUtf8(row->language));
        EXPECT_EQ(entry.highlighter->defaultFilter(), QString::fromUtf8(row->filter));
        EXPECT_EQ(set.component(component), entry.highlighter);
    }
    EXPECT_TRUE(components.contains(QStringLiteral("hlGen")));
    EXPECT_TRUE(components.contains(QStringLiteral("hlCPP")));
}

TEST_F(HighlighterSetTest, ListAndFiltersFollowTheProgramOrder)
{
    const HighlighterSet set(folder());
    QStringList expectedLanguages;
    QStringList expectedFilters;
    // Rows whose component the set lacks are skipped, so the expected lists follow the program
    // order over the set's own highlighters.
    for (const StandInRow &row : programHighlighters()) {
        if (!set.component(QString::fromUtf8(row.component)))
            continue;
        expectedLanguages << QString::fromUtf8(row.language);
        if (*row.filter)
            expectedFilters << QString::fromUtf8(row.filter);
    }
    QStringList languages;
    for (const HighlighterEntry &entry : set.list())
        languages << entry.languageName;
    EXPECT_EQ(languages, expectedLanguages);
    EXPECT_EQ(set.filters(), expectedFilters);
    EXPECT_EQ(set.openFilter(), expectedFilters.join(u'|') + QStringLiteral("|All files (*.*)|*.*"));

    const Highlighter *general = set.component(QStringLiteral("hlGen"));
    // hlGen has no filter and gets one past the last filter; hlCPP, whose filter comes first, gets
    // 1.
    EXPECT_EQ(set.filterIndexOf(*general), expectedFilters.size() + 1);
    EXPECT_EQ(set.filterIndexOf(*set.component(QStringLiteral("hlCPP"))), 1);
}

TEST_F(HighlighterSetTest, FindsTheHighlighterOfAnExtension)
{
    const HighlighterSet set(folder());
    // Lookup ignores case, and an unknown or empty extension finds nothing.
    EXPECT_EQ(set.forExtension(QStringLiteral(".H")), set.component(QStringLiteral("hlCPP")));
    EXPECT_EQ(set.forExtension(QStringLiteral(".txt")), nullptr);
    EXPECT_EQ(set.forExtension(QString()), nullptr);
}

TEST_F(HighlighterSetTest, LoadsTheSchemesWhenMadeAndSavesThemAll)
{
    // Written before the set is made, since the set loads the schemes while it is constructed.
    write(QStringLiteral("syntaxhlCPP.ini"), "[Comment]\r\nStyle=3\r\nForeground=255\r\n");
    HighlighterSet set(folder());
    Highlighter *cpp = set.component(QStringLiteral("hlCPP"));
    const int comment = cpp->attributeIndex(u"Comment");
    // The ASSERT stops the test before attribute() is called with a negative index.
    ASSERT_GE(comment, 0);
    // Style 3 loads as bold plus italic and Foreground 255 as rgbColour(255, 0, 0).
    EXPECT_EQ(cpp->attribute(comment).style, StyleBold | StyleItalic);
    EXPECT_EQ(cpp->attribute(comment).foreground, rgbColour(255, 0, 0));

    Highlighter *general = set.component(QStringLiteral("hlGen"));
    general->setBackground(general->attributeIndex(u"Space"), rgbColour(0, 0, 255));
    // Saving writes a file for every entry, not only for the changed hlGen or the hlCPP whose file
    // already existed.
    ASSERT_TRUE(set.saveColourSchemes(nullptr));
    for (const HighlighterEntry &entry : set.list()) {
        const QString name = QStringLiteral("syntax") + entry.highlighter->componentName() + QStringLiteral(".ini");
        EXPECT_TRUE(QFile::exists(folder() + name)) << name.toStdString();
    }

    // A second set over the same folder reloads the saved files, so the changed Space background
    // survives.
    const HighlighterSet restarted(folder());
    const Highlighter *reloaded = restarted.component(QStringLiteral("hlGen"));
    EXPECT_EQ(reloaded->attribute(reloaded->attributeIndex(u"Space")).background, rgbColour(0, 0, 255));
}

} // namespace
