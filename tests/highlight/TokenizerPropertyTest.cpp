// Properties every tokenizer keeps, for any line and any start state: the
// tokens cover the line exactly, name existing attributes, and depend on
// nothing but the line and the state; tokenizing a text line by line from
// stored states gives what tokenizing it whole gives.
#include "AllHighlighters.h"
#include "HighlightTestSupport.h"

#include "highlight/GeneralHighlighter.h"
#include "highlight/MultiHighlighter.h"

#include <gtest/gtest.h>

#include <QDir>

#include <random>

namespace {

// Pieces that mean something to one language or another, so that random
// lines reach comments, strings, directives and the rest.
const QStringList &fragments()
{
    static const QStringList list{
        "/*", "*/", "//", "#", "#include", "#define", "\\", "\"", "'", "`", "R\"x(", ")x\"", "R\"(", ")\"",
        "u8", "L'", "0x1F", "1'000", ".5e+3", "0b10", "{", "}", "(*", "*)", "{$", "(", ")", "<", ">", "<!--",
        "-->", "<?php", "?>", "<style>", "</style>", "<script>", "</script>", "&amp;", "$x", "${", "@", "%",
        "\\begin", "$$", "!", "C", "c", "*", "<<<EOT", "EOT", "/re/g", "=", ";", " ", "  ", "\t", "int", "class",
        "end", "function", "ą", "Ż", "😀", QString(QChar(0xD800)), QString(QChar(0xDC00)), QString(QChar(1)),
        QString(QChar(0)), "\r", "€", "Ω"};
    return list;
}

QString randomLine(std::mt19937 &random)
{
    std::uniform_int_distribution<int> pieces(0, 12);
    std::uniform_int_distribution<int> choice(0, static_cast<int>(fragments().size()) - 1);
    std::uniform_int_distribution<int> anyUnit(0, 0xFFFF);
    std::uniform_int_distribution<int> ascii(32, 126);
    QString line;
    for (int n = pieces(random); n > 0; --n) {
        switch (random() % 4) {
        case 0:
            line += QChar(static_cast<char16_t>(anyUnit(random)));
            break;
        case 1:
            line += QChar(static_cast<char16_t>(ascii(random)));
            break;
        default:
            line += fragments()[choice(random)];
        }
    }
    return line;
}

int randomState(std::mt19937 &random)
{
    switch (random() % 3) {
    case 0:
        return static_cast<int>(random() % 64);
    case 1:
        return static_cast<int>(random());
    default:
        return -static_cast<int>(random() % 1000) - 1;
    }
}

// The registered highlighters, and a multi-highlighter joining two of them,
// each with a name for the messages.
struct Sources {
    std::vector<std::unique_ptr<Highlighter>> highlighters;
    GeneralHighlighter general;
    std::unique_ptr<MultiHighlighter> multi;
    std::vector<std::pair<QString, const TokenSource *>> all;

    Sources()
    {
        for (const HighlighterEntry &entry : allHighlighters()) {
            highlighters.push_back(entry.create());
            all.emplace_back(entry.componentName, highlighters.back().get());
        }
        multi = std::make_unique<MultiHighlighter>(general);
        multi->addScheme({"Block", QRegularExpression("<style>"), QRegularExpression("</style>"),
                          highlighters.front().get(), rgbColour(128, 0, 128)});
        multi->addScheme({"Php", QRegularExpression("<\\?php"), QRegularExpression("\\?>"),
                          highlighters.back().get(), rgbColour(0, 0, 255)});
        all.emplace_back(QStringLiteral("multi"), multi.get());
    }
};

TEST(TokenizerProperties, AnyLineFromAnyStateIsCoveredExactlyAndTheSameTwice)
{
    Sources sources;
    for (const auto &[name, source] : sources.all) {
        std::mt19937 random(20080101);
        int chained = 0;
        for (int i = 0; i < 4000; ++i) {
            const QString line = randomLine(random);
            const int start = i % 2 ? chained : randomState(random);
            const LineTokens first = source->tokenize(line, start);
            const QString fault = coverageFault(first.tokens, static_cast<int>(line.size()), source->attributeCount());
            ASSERT_TRUE(fault.isEmpty()) << name.toStdString() << ": " << fault.toStdString() << " in line "
                                         << line.toStdString() << " from state " << start;
            ASSERT_EQ(source->tokenize(line, start), first) << name.toStdString() << ": " << line.toStdString();
            chained = first.endState;
        }
    }
}

TEST(TokenizerProperties, EmptyLineHasNoTokens)
{
    Sources sources;
    for (const auto &[name, source] : sources.all)
        EXPECT_TRUE(source->tokenize(QStringView(), 0).tokens.empty()) << name.toStdString();
}

// Each line again from the state stored with the line before, in reverse
// order and after other texts went through the same objects: any state
// kept inside a tokenizer beyond the line state would show here.
void expectLineByLineEqualsWhole(const TokenSource &source, const QStringList &lines, const QString &name)
{
    const std::vector<LineTokens> whole = source.tokenizeLines(lines);
    std::mt19937 random(7);
    for (int i = 0; i < 50; ++i)
        source.tokenize(randomLine(random), randomState(random));
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const int start = i > 0 ? whole[static_cast<size_t>(i) - 1].endState : 0;
        ASSERT_EQ(source.tokenize(lines[i], start), whole[static_cast<size_t>(i)])
            << name.toStdString() << " line " << i + 1 << ": " << lines[i].toStdString();
    }
}

TEST(TokenizerProperties, LineByLineFromStoredStatesEqualsWholeText)
{
    Sources sources;
    const QDir golden(QStringLiteral(HIGHLIGHT_TEST_DATA "/golden"));
    QStringList samples;
    for (const QString &file : golden.entryList({"*.txt"}, QDir::Files))
        samples << readTextFile(golden.filePath(file));
    std::mt19937 random(1250);
    QStringList randomText;
    for (int i = 0; i < 2000; ++i)
        randomText << randomLine(random);
    for (const auto &[name, source] : sources.all) {
        for (const QString &sample : samples)
            expectLineByLineEqualsWhole(*source, splitLines(sample), name);
        expectLineByLineEqualsWhole(*source, randomText, name);
    }
}

TEST(TokenizerProperties, AttributesAreSortedByStorageNameAndNamedOnce)
{
    for (const HighlighterEntry &entry : allHighlighters()) {
        const auto highlighter = entry.create();
        EXPECT_EQ(highlighter->componentName(), entry.componentName);
        for (int i = 1; i < highlighter->attributeCount(); ++i) {
            EXPECT_LT(highlighter->attribute(i - 1).storageName.compare(highlighter->attribute(i).storageName,
                                                                        Qt::CaseInsensitive),
                      0)
                << entry.componentName.toStdString() << " attribute " << i;
        }
    }
}

TEST(TokenizerProperties, SampleSourceShowsEveryAttribute)
{
    // The colour editor's preview shows the sample; an attribute that never
    // occurs in it cannot be judged there. hlGen is exempt: most of its
    // attributes never occur anywhere.
    for (const HighlighterEntry &entry : allHighlighters()) {
        const auto highlighter = entry.create();
        if (entry.componentName == QStringLiteral("hlGen"))
            continue;
        std::vector<bool> used(static_cast<size_t>(highlighter->attributeCount()), false);
        for (const LineTokens &line : highlighter->tokenizeLines(splitLines(highlighter->sampleSource()))) {
            for (const Token &token : line.tokens)
                used[static_cast<size_t>(token.attribute)] = true;
        }
        for (int i = 0; i < highlighter->attributeCount(); ++i)
            EXPECT_TRUE(used[static_cast<size_t>(i)]) << entry.componentName.toStdString() << " sample lacks "
                                                      << highlighter->attribute(i).storageName.toStdString();
    }
}

} // namespace
