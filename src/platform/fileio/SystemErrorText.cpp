/*
 * Maps error numbers to the program's own texts through one table, Texts, which is used in both
 * directions. systemErrorText looks up a number and falls back to strerror. polishErrorText
 * compares a foreign message with each entry's strerror text and, where given, Qt's English text
 * and its translation, and returns the entry's own text on the first match.
 */
#include "platform/fileio/SystemErrorText.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace {

// qtText stays null for numbers that have no Qt message to match.
struct ErrorText {
    int number;
    const char16_t *text;
    // Qt's own English text for the number, which Qt translates itself (in
    // the context "QIODevice") instead of taking the C library's.
    const char *qtText = nullptr;
};

// Short, as the system would say it; the names Windows lacks are guarded.
const ErrorText Texts[] = {
    {ENOENT, u"Nie ma takiego pliku ani folderu.", "No such file or directory"},
    {EACCES, u"Brak dostępu.", "Permission denied"},
    {EPERM, u"Operacja niedozwolona."},
    {EROFS, u"System plików jest tylko do odczytu."},
    {ENOSPC, u"Brak miejsca na dysku.", "No space left on device"},
#ifdef EDQUOT
    {EDQUOT, u"Przekroczony przydział miejsca na dysku."},
#endif
    {EISDIR, u"To jest folder, nie plik."},
    {ENOTDIR, u"Część ścieżki nie jest folderem."},
    {EEXIST, u"Plik już istnieje."},
    {EBUSY, u"Plik lub urządzenie jest zajęte."},
#ifdef ETXTBSY
    {ETXTBSY, u"Plik jest używany przez uruchomiony program."},
#endif
    {EIO, u"Błąd wejścia/wyjścia."},
    {ENAMETOOLONG, u"Nazwa pliku jest za długa."},
#ifdef ELOOP
    {ELOOP, u"Zbyt wiele poziomów dowiązań symbolicznych."},
#endif
    {EMFILE, u"Program ma otwartych zbyt wiele plików.", "Too many open files"},
    {ENFILE, u"W systemie jest otwartych zbyt wiele plików."},
    {ENOMEM, u"Brak pamięci."},
    {EFBIG, u"Plik jest za duży."},
    {EXDEV, u"Nie można przenieść pliku na inny system plików."},
    {EINVAL, u"Nieprawidłowy argument."},
#ifdef ESTALE
    {ESTALE, u"Plik na dysku sieciowym przestał być dostępny."},
#endif
    {ENODEV, u"Nie ma takiego urządzenia."},
    {ENXIO, u"Urządzenie jest niedostępne."},
    {EAGAIN, u"Zasób jest chwilowo niedostępny."},
#ifdef ETIMEDOUT
    {ETIMEDOUT, u"Przekroczono czas oczekiwania."},
#endif
    {ENOTEMPTY, u"Folder nie jest pusty."},
};

// strerror's text follows the locale's encoding, hence fromLocal8Bit.
QString libraryText(int errorNumber)
{
    // In the user's language where the C library has one.
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

} // namespace

QString systemErrorText(int errorNumber)
{
    // A linear scan; a number missing from the table gets the C library's text.
    for (const ErrorText &e : Texts)
        if (e.number == errorNumber)
            return QString::fromUtf16(e.text);
    return libraryText(errorNumber);
}

QString polishErrorText(const QString &systemText)
{
    // An empty text comes back at once, without the scan.
    if (systemText.isEmpty())
        return systemText;
    for (const ErrorText &e : Texts) {
        // strerror is called once for each table row on every call. Qt's text is compared both
        // untranslated and translated in the "QIODevice" context.
        const bool same = systemText == libraryText(e.number)
                          || (e.qtText
                              && (systemText == QLatin1StringView(e.qtText)
                                  || systemText == QCoreApplication::translate("QIODevice", e.qtText)));
        if (same)
            return QString::fromUtf16(e.text);
    }
    // Text that matches no entry comes back unchanged.
    return systemText;
}
