// Opening and saving that really fail give the program's Polish message,
// which names the file: a missing folder, a file in the place of a folder,
// and files the user may not read or write. Root may read and write any
// file, so as root each case runs in a child process as the user nobody.
#include "program/textfile/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

constexpr uid_t Nobody = 65534;

void writeFile(const QString &path, const QByteArray &content, unsigned mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), Nobody, Nobody), 0);
    }
}

// The error of the operation, run as nobody when the test runs as root.
QString errorAsAUser(const std::function<QString()> &operation)
{
    if (::geteuid() != 0)
        return operation();
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("(no pipe)");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(3);
        const QByteArray error = operation().toUtf8();
        const bool sent = ::write(channel[1], error.constData(), size_t(error.size())) == error.size();
        ::_exit(sent ? 0 : 2);
    }
    ::close(channel[1]);
    QByteArray received;
    char buffer[1024];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        received.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("(the child failed: %1)").arg(status);
    return QString::fromUtf8(received);
}

QString openError(const QString &path)
{
    QString error;
    const TextReceiver receiver{[](qsizetype) {}, [](const char *, qsizetype) {}};
    if (readTextFile(path, receiver, &error))
        return QStringLiteral("(opened)");
    return error;
}

QString saveError(const QString &path)
{
    QString error;
    if (writeTextFile(path, "nowy tekst", SaveOptions{}, &error))
        return QStringLiteral("(saved)");
    return error;
}

TEST(FileErrors, AFailedOpenOrSaveNamesTheFileAndSaysWhyInPolish)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The program folder, where a save may keep a copy of the old content.
    qputenv("KALVERO_HOME", QFile::encodeName(dir.path()));
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), Nobody, Nobody), 0);
    }
    writeFile(dir.filePath(QStringLiteral("zwykly.txt")), "tekst", 0644);
    writeFile(dir.filePath(QStringLiteral("tylko-do-odczytu.txt")), "tekst", 0444);
    writeFile(dir.filePath(QStringLiteral("zamkniety.txt")), "tekst", 0);

    const struct {
        const char *name;
        bool save;
        const char *file;
        const char16_t *reason;
    } cases[] = {
        {"open in a missing folder", false, "brak/a.txt", u"Nie ma takiego pliku ani folderu."},
        {"save in a missing folder", true, "brak/a.txt", u"Nie ma takiego pliku ani folderu."},
        {"open below a file", false, "zwykly.txt/a.txt", u"Część ścieżki nie jest folderem."},
        {"save below a file", true, "zwykly.txt/a.txt", u"Część ścieżki nie jest folderem."},
        {"open a file closed to everyone", false, "zamkniety.txt", u"Brak dostępu."},
        {"save over a read-only file", true, "tylko-do-odczytu.txt", u"Brak dostępu."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        const QString error = errorAsAUser([&] { return c.save ? saveError(path) : openError(path); });
        EXPECT_EQ(error, QStringLiteral("%1 \"%2\". %3")
                             .arg(c.save ? QStringLiteral("Nie można zapisać pliku")
                                         : QStringLiteral("Nie można otworzyć pliku"),
                                  QDir::toNativeSeparators(path), QString::fromUtf16(c.reason)))
            << error.toStdString();
    }
    EXPECT_EQ(QFile(dir.filePath(QStringLiteral("tylko-do-odczytu.txt"))).size(), 5);
}

} // namespace
