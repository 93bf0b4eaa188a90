#pragma once

#include <QString>
#include <QStringList>

// What the program is asked to do by its command line: show its usage or
// its version and end without a window, or start and open the files named.
struct CommandLine {
    enum class Request { Start, Help, Version, Error };
    Request request = Request::Start;
    QStringList files; // to open, in order (Start)
    QString message;   // to print: the usage, the version, or what is wrong
    bool hex = false;  // "--hex": the files open in hex windows
};

// The arguments after the program's name. "--" ends the options: what
// follows is a file name even when it starts with "-".
CommandLine parseCommandLine(const QStringList &arguments);

QString usageText();
QString versionText();
