// The program's own Polish texts for the system's error numbers, and the
// texts of the C library and of Qt turned into them.
#include "platform/fileio/SystemErrorText.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>

// Shows QString values as quoted text in gtest failure messages.
void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Each row holds a name for the trace, the error number and the expected text. Numbers a platform
// may lack are kept under #ifdef, so the table still builds where they are missing.
const struct Case {
    const char *name;
    int number;
    const char16_t *text;
} Cases[] = {
    {"ENOENT", ENOENT, u"Nie ma takiego pliku ani folderu."},
    {"EACCES", EACCES, u"Brak dostępu."},
    {"EPERM", EPERM, u"Operacja niedozwolona."},
    {"EROFS", EROFS, u"System plików jest tylko do odczytu."},
    {"ENOSPC", ENOSPC, u"Brak miejsca na dysku."},
#ifdef EDQUOT
    {"EDQUOT", EDQUOT, u"Przekroczony przydział miejsca na dysku."},
#endif
    {"EISDIR", EISDIR, u"To jest folder, nie plik."},
    {"ENOTDIR", ENOTDIR, u"Część ścieżki nie jest folderem."},
    {"EEXIST", EEXIST, u"Plik już istnieje."},
    {"EBUSY", EBUSY, u"Plik lub urządzenie jest zajęte."},
#ifdef ETXTBSY
    {"ETXTBSY", ETXTBSY, u"Plik jest używany przez uruchomiony program."},
#endif
    {"EIO", EIO, u"Błąd wejścia/wyjścia."},
    {"ENAMETOOLONG", ENAMETOOLONG, u"Nazwa pliku jest za długa."},
#ifdef ELOOP
    {"ELOOP", ELOOP, u"Zbyt wiele poziomów dowiązań symbolicznych."},
#endif
    {"EMFILE", EMFILE, u"Program ma otwartych zbyt wiele plików."},
    {"ENFILE", ENFILE, u"W systemie jest otwartych zbyt wiele plików."},
    {"ENOMEM", ENOMEM, u"Brak pamięci."},
    {"EFBIG", EFBIG, u"Plik jest za duży."},
    {"EXDEV", EXDEV, u"Nie można przenieść pliku na inny system plików."},
    {"EINVAL", EINVAL, u"Nieprawidłowy argument."},
#ifdef ESTALE
    {"ESTALE", ESTALE, u"Plik na dysku sieciowym przestał być dostępny."},
#endif
    {"ENODEV", ENODEV, u"Nie ma takiego urządzenia."},
    {"ENXIO", ENXIO, u"Urządzenie jest niedostępne."},
    {"EAGAIN", EAGAIN, u"Zasób jest chwilowo niedostępny."},
#ifdef ETIMEDOUT
    {"ETIMEDOUT", ETIMEDOUT, u"Przekroczono czas oczekiwania."},
#endif
    {"ENOTEMPTY", ENOTEMPTY, u"Folder nie jest pusty."},
};

// The C library's message for the number, decoded from the local encoding, just as a caller would
// get it from strerror.
QString libraryText(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

TEST(SystemErrorText, EveryCommonNumberHasItsPolishText)
{
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(systemErrorText(c.number), QString::fromUtf16(c.text));
    }
}

// What the C library says of a number becomes the program's text for it.
TEST(SystemErrorText, TheLibrarysTextBecomesThePolishOne)
{
    // For every row, the library's message for the number must map back to the row's text.
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(polishErrorText(libraryText(c.number)), QString::fromUtf16(c.text));
    }
}

// A number or a text the program has no text of its own for stays the
// library's, and so does a text that is no error text at all.
TEST(SystemErrorText, OtherNumbersAndTextsStayAsTheyAre)
{
    // ECHILD has no row, so both functions give the library's own text unchanged.
    EXPECT_EQ(systemErrorText(ECHILD), libraryText(ECHILD));
    EXPECT_EQ(polishErrorText(libraryText(ECHILD)), libraryText(ECHILD));
    for (const QString &text : {QString(), QStringLiteral("data error"),
                                QStringLiteral("Zapisany plik ma inną długość niż dokument.")})
        EXPECT_EQ(polishErrorText(text), text);
}

// Qt's texts of a failed open: its own English one, and its translation.
class QtsTranslation : public QTranslator {
public:
    // Claims to hold translations. translate answers only two QIODevice texts and returns a null
    // string for any other, which leaves those texts as they are.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QIODevice") == 0 && qstrcmp(sourceText, "No such file or directory") == 0)
            return QStringLiteral("Brak pliku lub katalogu");
        if (qstrcmp(context, "QIODevice") == 0 && qstrcmp(sourceText, "Permission denied") == 0)
            return QStringLiteral("Brak uprawnień");
        return QString();
    }
};

// First without an application or translator, so errorString is Qt's English text.
TEST(SystemErrorText, QtsTextsOfAFailedOpenBecomeThePolishOnes)
{
    QTemporaryDir dir;
    QFile missing(dir.filePath(QStringLiteral("brak/plik.txt")));
    ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(polishErrorText(missing.errorString()), QStringLiteral("Nie ma takiego pliku ani folderu."));
    EXPECT_EQ(polishErrorText(QStringLiteral("Permission denied")), QStringLiteral("Brak dostępu."));

    // QCoreApplication keeps a reference to argc, so argc must outlive the application object
    // here.
    int argc = 1;
    char name[] = "system_error_text_test";
    char *argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    QtsTranslation translation;
    // Installing the translator needs the application object made just above.
    ASSERT_TRUE(QCoreApplication::installTranslator(&translation));
    // Opened again after installing, so that errorString is built through the translator.
    ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(missing.errorString(), QStringLiteral("Brak pliku lub katalogu"));
    EXPECT_EQ(polishErrorText(missing.errorString()), QStringLiteral("Nie ma takiego pliku ani folderu."));
    EXPECT_EQ(polishErrorText(QStringLiteral("Brak uprawnień")), QStringLiteral("Brak dostępu."));
    // Removed while both the translator and the application still exist, before they go out of
    // scope.
    QCoreApplication::removeTranslator(&translation);
}

} // namespace
