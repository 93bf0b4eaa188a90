/*
 * Turns the program's arguments into a CommandLine request and supplies the usage and version
 * texts shown for -h and -v. The parser walks the arguments once. Qt's own options are skipped
 * together with their values, and the program's options set a flag or end the parse with a
 * message. Everything else becomes a file to open, and after "--" every argument is a file, even
 * one that looks like an option.
 */
#include "program/CommandLine.h"

#include "program/ProgramValues.h"

namespace {

// Options of Qt itself, left to it (all but -reverse take a value).
const QStringList kToolkitOptions = {
    QStringLiteral("-platform"), QStringLiteral("-platformtheme"), QStringLiteral("-plugin"),
    QStringLiteral("-style"), QStringLiteral("-stylesheet"), QStringLiteral("-display"),
    QStringLiteral("-geometry"), QStringLiteral("-session"), QStringLiteral("-qwindowgeometry"),
    QStringLiteral("-qwindowtitle"), QStringLiteral("-qwindowicon"), QStringLiteral("-reverse")};

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    bool options = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // The value after a toolkit option is skipped too, so "-style fusion" adds no file named
        // "fusion"; a missing value at the end simply ends the loop.
        if (options && kToolkitOptions.contains(argument)) {
            if (argument != QLatin1String("-reverse"))
                ++i;
        } else if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options && (argument == QLatin1String("-h") || argument == QLatin1String("--help"))) {
            // Help, version and an unknown option return at once and drop the files and --hex
            // gathered so far; whichever comes first in the arguments wins.
            return {CommandLine::Request::Help, {}, usageText()};
        } else if (options && (argument == QLatin1String("-v") || argument == QLatin1String("--version"))) {
            return {CommandLine::Request::Version, {}, versionText()};
        } else if (options && argument == QLatin1String("--hex")) {
            line.hex = true;
        } else if (options && argument.size() > 1 && argument.startsWith(u'-')) {
            return {CommandLine::Request::Error, {},
                    QStringLiteral("kalvero: nieznana opcja „%1”\n"
                                   "Spróbuj „kalvero --help”, aby zobaczyć opis.\n")
                        .arg(argument)};
        } else {
            line.files.append(argument);
        }
    }
    return line;
}

QString usageText()
{
    return QStringLiteral(
        "Użycie: kalvero [OPCJA] [PLIK]\n"
        "Edytor plików tekstowych i HTML.\n"
        "\n"
        "  -h, --help     pokazuje ten opis i kończy pracę\n"
        "  -v, --version  pokazuje wersję programu i kończy pracę\n"
        "  --hex          otwiera PLIK w oknie dokumentu HEX\n"
        "  --             kończy opcje: dalej są tylko nazwy plików\n"
        "\n"
        "PLIK otwiera się w oknie dokumentu tekstowego (z --hex: HEX). Gdy program\n"
        "już działa i ma pracować w jednej kopii, plik otwiera się w nim.\n");
}

QString versionText()
{
    // The version text is the main window's caption for default program values, followed by a
    // newline.
    return mainWindowCaption(ProgramValues{}) + u'\n';
}
