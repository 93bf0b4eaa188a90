/*
 * Builds the Polish texts for searches and replacements in files: the progress line, the summary
 * of a finished or cancelled search, the question before a replacement and the summary after it.
 * Each text is put together from the counts in a tally. countedNoun picks the noun form for a
 * count, and the local helpers pair a number with its noun, so callers never choose plural forms
 * themselves.
 */
#include "findinfiles/SearchSummary.h"

#include <QLocale>
#include <QStringList>

QString countedNoun(int n, const QString &one, const QString &few, const QString &many)
{
    // One is tested first because its last digit, 1, is not in 2-4 and would otherwise fall to the
    // many form.
    if (n == 1)
        return one;
    const int lastTwo = n % 100;
    const int last = n % 10;
    // Worked through: 3 and 22 give few; 13 gives many (lastTwo 13); 112 gives many (lastTwo 12);
    // 0, 5 and 21 give many.
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return few;
    return many;
}

namespace {

// "w 1 pliku", "w 3 plikach": the locative does not follow the count.
QString inFiles(int n)
{
    // Only exactly 1 takes the singular, so 0, 2 and 21 all read "plikach".
    return QStringLiteral("w %1 %2").arg(n).arg(n == 1 ? QStringLiteral("pliku") : QStringLiteral("plikach"));
}

QString occurrences(int n)
{
    return QStringLiteral("%1 %2").arg(n).arg(
        countedNoun(n, QStringLiteral("wystąpienie"), QStringLiteral("wystąpienia"), QStringLiteral("wystąpień")));
}

QString files(int n)
{
    return QStringLiteral("%1 %2").arg(n).arg(
        countedNoun(n, QStringLiteral("plik"), QStringLiteral("pliki"), QStringLiteral("plików")));
}

} // namespace

QString progressText(int searched, int total)
{
    // After "z" the count is in the genitive: "z 1 pliku", "z 4 plików".
    return QStringLiteral("Przeszukano %1 z %2 %3")
        .arg(searched)
        .arg(total)
        .arg(total == 1 ? QStringLiteral("pliku") : QStringLiteral("plików"));
}

QString summaryText(const SearchTally &t)
{
    QString text = QStringLiteral("Przeszukano %1").arg(files(t.searched));
    // The total is shown only for a cancelled search, for example "Przeszukano 3 pliki z 10
    // (przerwano)".
    if (t.cancelled)
        text += QStringLiteral(" z %1 (przerwano)").arg(t.total);
    text += QStringLiteral(", trafienia %1: %2").arg(inFiles(t.withHits)).arg(t.hits);
    // A reason whose count is zero is left out of the parentheses, and when all three are zero the
    // whole skipped clause is left out.
    const int skipped = t.binary + t.unreadable + t.vanished;
    if (skipped > 0) {
        QStringList why;
        if (t.binary > 0)
            why << QStringLiteral("binarne: %1").arg(t.binary);
        if (t.unreadable > 0)
            why << QStringLiteral("nieczytelne: %1").arg(t.unreadable);
        if (t.vanished > 0)
            why << QStringLiteral("usunięte w trakcie: %1").arg(t.vanished);
        text += QStringLiteral("; pominięto %1 (%2)").arg(files(skipped), why.join(QStringLiteral(", ")));
    }
    // The Polish locale gives a decimal comma with two places: 250 ms reads "0,25 s".
    text += QStringLiteral("; %1 s").arg(QLocale(QLocale::Polish).toString(t.milliseconds / 1000.0, 'f', 2));
    return text;
}

QString replaceQuestion(int hits, int fileCount)
{
    return QStringLiteral("Zamienić %1 %2?").arg(occurrences(hits), inFiles(fileCount));
}

QString replaceSummaryText(const ReplaceTally &t)
{
    QString text = QStringLiteral("Zamieniono %1 %2").arg(occurrences(t.replaced), inFiles(t.files));
    const int notChanged = t.changedSince + t.unencodable + t.failed;
    if (notChanged > 0) {
        QStringList why;
        if (t.changedSince > 0)
            why << QStringLiteral("zmienione od wyszukania: %1").arg(t.changedSince);
        if (t.unencodable > 0)
            why << QStringLiteral("znak spoza strony kodowej: %1").arg(t.unencodable);
        if (t.failed > 0)
            why << QStringLiteral("błąd odczytu lub zapisu: %1").arg(t.failed);
        // After "nie zmieniono" the genitive is used, so any count but 1 takes "plików", even 2 to
        // 4.
        text += QStringLiteral("; nie zmieniono %1 (%2)")
                    .arg(notChanged == 1 ? QStringLiteral("1 pliku") : QStringLiteral("%1 plików").arg(notChanged),
                         why.join(QStringLiteral(", ")));
    }
    return text;
}
