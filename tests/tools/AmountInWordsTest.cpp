// "Słownie": numbers spelled out in Polish, with their exact spacing.
#include "ByteText.h"

#include "tools/AmountInWords.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the amount as typed and the exact text expected back, trailing spaces
// included.
struct Case {
    QString input;
    QString expected;
};

// Where the highest groups are followed by all-zero groups, the expected text keeps one space for
// each lower group. So 1000 ends "tysiąc " with one space, 2000000 ends with two, 1000000000 with
// three and 10^12 with four. The first fifteen characters are cut before non-digits are dropped.
// So "Kwota do zapłat: 100" has no digit among its first fifteen characters and gives the error
// text, while "Kwota: 100 zł" keeps "100" and gives "sto". Any input without a digit, empty
// included, gives "Blad Danych Wejsciowych...".
const Case Cases[] = {
    {QStringLiteral("0"), QStringLiteral("zero")},
    {QStringLiteral("000"), QStringLiteral("zero")},
    {QStringLiteral("000000000000000"), QStringLiteral("zero")},
    {QStringLiteral("5"), QStringLiteral("pięć")},
    {QStringLiteral("18"), QStringLiteral("osiemnaście")},
    {QStringLiteral("19"), QStringLiteral("dziewiętnaście")},
    {QStringLiteral("95"), QStringLiteral("dziewięćdziesiąt pięć")},
    {QStringLiteral("518"), QStringLiteral("pięćset osiemnaście")},
    {QStringLiteral("5018019005"),
     QStringLiteral("pięć miliardów osiemnaście milionów dziewiętnaście tysięcy pięć")},
    {QStringLiteral("10"), QStringLiteral("dziesięć")},
    {QStringLiteral("11"), QStringLiteral("jedenaście")},
    {QStringLiteral("20"), QStringLiteral("dwadzieścia")},
    {QStringLiteral("100"), QStringLiteral("sto")},
    {QStringLiteral("115"), QStringLiteral("sto piętnaście")},
    {QStringLiteral("909"), QStringLiteral("dziewięćset dziewięć")},
    {QStringLiteral("1000"), QStringLiteral("jeden tysiąc ")},
    {QStringLiteral("2000"), QStringLiteral("dwa tysiące ")},
    {QStringLiteral("5000"), QStringLiteral("pięć tysięcy ")},
    {QStringLiteral("12000"), QStringLiteral("dwanaście tysięcy ")},
    {QStringLiteral("22000"), QStringLiteral("dwadzieścia dwa tysiące ")},
    {QStringLiteral("112000"), QStringLiteral("sto dwanaście tysięcy ")},
    {QStringLiteral("101000"), QStringLiteral("sto jeden tysięcy ")},
    {QStringLiteral("1000001"), QStringLiteral("jeden milion  jeden")},
    {QStringLiteral("2000000"), QStringLiteral("dwa miliony  ")},
    {QStringLiteral("5000000"), QStringLiteral("pięć milionów  ")},
    {QStringLiteral("22000000000"), QStringLiteral("dwadzieścia dwa miliardy   ")},
    {QStringLiteral("1000000000"), QStringLiteral("jeden miliard   ")},
    {QStringLiteral("1000000000000"), QStringLiteral("jeden bilion    ")},
    {QStringLiteral("4000000000000"), QStringLiteral("cztery biliony    ")},
    {QStringLiteral("13000000000000"), QStringLiteral("trzynaście bilionów    ")},
    {QStringLiteral("1 234 567"),
     QStringLiteral("jeden milion dwieście trzydzieści cztery tysiące pięćset sześćdziesiąt "
                    "siedem")},
    {QStringLiteral("999999999999999"),
     QStringLiteral("dziewięćset dziewięćdziesiąt dziewięć bilionów dziewięćset dziewięćdziesiąt "
                    "dziewięć miliardów dziewięćset dziewięćdziesiąt dziewięć milionów dziewięćset "
                    "dziewięćdziesiąt dziewięć tysięcy dziewięćset dziewięćdziesiąt dziewięć")},
    // Whatever is not a digit is dropped, separators and signs included.
    {QStringLiteral("12,50"), QStringLiteral("jeden tysiąc dwieście pięćdziesiąt")},
    {QStringLiteral("-7"), QStringLiteral("siedem")},
    {QStringLiteral("7 zł\r\n"), QStringLiteral("siedem")},
    // Only the first fifteen characters are read.
    {QStringLiteral("1234567890123456"),
     QStringLiteral("sto dwadzieścia trzy biliony czterysta pięćdziesiąt sześć miliardów "
                    "siedemset osiemdziesiąt dziewięć milionów dwanaście tysięcy trzysta "
                    "czterdzieści pięć")},
    {QStringLiteral("Kwota do zapłat: 100"), QStringLiteral("Blad Danych Wejsciowych...")},
    {QStringLiteral("Kwota: 100 zł"), QStringLiteral("sto")},
    {QStringLiteral("abc"), QStringLiteral("Blad Danych Wejsciowych...")},
    {QString(), QStringLiteral("Blad Danych Wejsciowych...")},
};

// Parameterised over Cases, so each row runs as its own test.
class AmountInWordsTest : public testing::TestWithParam<Case> {};

TEST_P(AmountInWordsTest, SpellsTheNumber)
{
    const Case &c = GetParam();
    // The input goes through cp into Windows-1250 bytes and the result comes back through text, so
    // Polish letters compare as text. The input is streamed so that a failure names its row.
    EXPECT_EQ(text(AmountInWords::spell(cp(c.input))), c.expected) << c.input.toStdString();
}

// Without a name generator, rows are named by their index in Cases.
INSTANTIATE_TEST_SUITE_P(Table, AmountInWordsTest, testing::ValuesIn(Cases));

} // namespace
