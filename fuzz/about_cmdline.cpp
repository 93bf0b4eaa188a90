// What the program reads from the system and its own folder besides its
// settings: the os-release text of the About box, the files under doc/, and
// the command line.
#include "FuzzSupport.h"

#include "about/DocFile.h"
#include "about/SystemText.h"
#include "program/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    const QString text = QString::fromUtf8(bytes);

    for (const char *key : {"PRETTY_NAME", "NAME", "VERSION", ""})
        SystemText::osReleaseValue(text, QString::fromLatin1(key));
    FUZZ_CHECK(SystemText::linuxSystemText(text, QStringLiteral("Linux"), QStringLiteral("6.1.0"))
                   .endsWith(QStringLiteral("Linux 6.1.0")));

    QString error;
    const std::optional<QString> doc =
        DocFile::read(fuzz::writeScratchFile(QStringLiteral("whatsnew.txt"), bytes), &error);
    FUZZ_CHECK(doc.has_value());
    FUZZ_CHECK(!doc->contains(u'\r'));

    // The bytes as arguments, one per line.
    const CommandLine line = parseCommandLine(text.split(u'\n'));
    if (line.request == CommandLine::Request::Start)
        FUZZ_CHECK(line.message.isEmpty());
    return 0;
}
