/*
 * Spells a number in Polish by filtering the text's first fifteen bytes down to digits and
 * left-padding them with zeros to fifteen. It then cuts them into five three-digit groups, highest
 * first. Each group is built from the word tables, and every group but the last gets a scale word
 * in the agreeing form. The groups are joined with spaces, only the leading spaces are trimmed,
 * and the result is encoded as Windows-1250.
 */
#include "tools/AmountInWords.h"

#include "platform/codepage/Windows1250.h"

#include <QString>
#include <QStringList>

namespace AmountInWords {

namespace {

// Each word begins with its separating space.
const char16_t *const Hundreds[10] = {
    u"",         u" sto",       u" dwieście",  u" trzysta",   u" czterysta",
    u" pięćset", u" sześćset",  u" siedemset", u" osiemset",  u" dziewięćset",
};
const char16_t *const Tens[10] = {
    u"",               u"",                u" dwadzieścia",    u" trzydzieści",
    u" czterdzieści",  u" pięćdziesiąt",   u" sześćdziesiąt",  u" siedemdziesiąt",
    u" osiemdziesiąt", u" dziewięćdziesiąt",
};
const char16_t *const Teens[10] = {
    u" dziesięć",     u" jedenaście",   u" dwanaście",    u" trzynaście",  u" czternaście",
    u" piętnaście",   u" szesnaście",   u" siedemnaście", u" osiemnaście", u" dziewiętnaście",
};
const char16_t *const Units[10] = {
    u"",      u" jeden", u" dwa",    u" trzy",  u" cztery",
    u" pięć", u" sześć", u" siedem", u" osiem", u" dziewięć",
};

// Scale words of the groups 2 to 5: singular, "2, 3, 4" form, other form.
const char16_t *const Scales[4][3] = {
    {u" tysiąc", u" tysiące", u" tysięcy"},
    {u" milion", u" miliony", u" milionów"},
    {u" miliard", u" miliardy", u" miliardów"},
    {u" bilion", u" biliony", u" bilionów"},
};

// Five groups of three digits, so the highest group carries the "bilion" scale.
constexpr int FieldDigits = 15;

// The words of one group of three digits, without their leading space.
QString groupWords(QStringView group)
{
    const int hundreds = group[0].digitValue();
    const int tens = group[1].digitValue();
    const int units = group[2].digitValue();
    QString words = QString::fromUtf16(Hundreds[hundreds]);
    // A tens digit of 1 takes the teen word picked by the units digit, so "015" gives "" plus "
    // piętnaście" rather than a tens word and a units word.
    if (tens == 1) {
        words += QString::fromUtf16(Teens[units]);
    } else {
        words += QString::fromUtf16(Tens[tens]);
        words += QString::fromUtf16(Units[units]);
    }
    // Drops the leading space of the first word that is present; for "000" every word is empty and
    // the result stays empty.
    return words.mid(1);
}

// Polish number agreement: "jeden tysiąc", "dwa tysiące", "pięć tysięcy".
QString scaleWord(QStringView group, int scale)
{
    const char16_t *const *forms = Scales[scale];
    // Only exactly "001" is singular: "021" ends in 1 but takes the third form, "dwadzieścia jeden
    // tysięcy".
    if (group == u"001")
        return QString::fromUtf16(forms[0]);
    const QChar last = group[2];
    // A tens digit of 1 rules out the second form: "012" takes "tysięcy", while "022" takes
    // "tysiące".
    if ((last == u'2' || last == u'3' || last == u'4') && group[1] != u'1')
        return QString::fromUtf16(forms[1]);
    return QString::fromUtf16(forms[2]);
}

} // namespace

QByteArray spell(QByteArrayView text)
{
    QString digits;
    for (char ch : text.first(qMin(text.size(), qsizetype(FieldDigits))))
        if (ch >= '0' && ch <= '9')
            digits += QLatin1Char(ch);
    if (digits.isEmpty())
        return QByteArrayLiteral("Blad Danych Wejsciowych...");

    // For example, "1234" becomes "000000000001234", giving the groups 000, 000, 000, 001 and 234.
    const QString field = digits.rightJustified(FieldDigits, u'0');
    QStringList groups; // from the highest (billions) to the units
    for (int g = 0; g < 5; ++g) {
        const QStringView group = QStringView(field).mid(g * 3, 3);
        QString words = groupWords(group);
        // g = 0 gives scale 3 ("bilion") and g = 3 gives scale 0 ("tysiąc").
        const int scale = 3 - g; // the units group (g = 4) has no scale word
        if (scale >= 0 && group != u"000")
            words += scaleWord(group, scale);
        groups << words;
    }
    // Empty groups still add their separators, so 1000 joins to four spaces, "jeden tysiąc", and
    // one more space; only the leading run is removed below.
    QString joined = groups.join(u' ');
    qsizetype start = 0;
    while (start < joined.size() && joined[start] == u' ')
        ++start;
    joined.remove(0, start);
    // Every group was empty, which happens for input such as "000".
    if (joined.isEmpty())
        return QByteArrayLiteral("zero");
    return Windows1250::encode(joined);
}

} // namespace AmountInWords
