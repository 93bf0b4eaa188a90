// Saves a document the way the program does, for tests that run it as
// another user: save_as_user <file> <text>. The text goes in as the editor
// holds it; on failure the error goes to stderr and the exit code is 1.
#include "program/textfile/TextFile.h"

#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: save_as_user <file> <text>\n", stderr);
        return 2;
    }
    QString error;
    if (!writeTextFile(QString::fromLocal8Bit(argv[1]), QByteArrayView(argv[2]), SaveOptions{},
                       &error)) {
        std::fputs(error.toLocal8Bit().constData(), stderr);
        return 1;
    }
    return 0;
}
