// The system line: the distribution from os-release and the kernel.
#include "about/SystemText.h"

#include <gtest/gtest.h>

namespace {

// A sample os-release text in which VERSION is a prefix of VERSION_ID, so a key has to match a
// whole name rather than the start of one.
const char *const Debian = "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
                           "NAME=\"Debian GNU/Linux\"\n"
                           "VERSION_ID=\"12\"\n"
                           "VERSION=\"12 (bookworm)\"\n"
                           "ID=debian\n";

TEST(OsRelease, Values)
{
    struct Case {
        const char *name;
        const char *text, *key, *expected;
    };
    // The expected value has its quotes removed and its escapes resolved. A missing key gives an
    // empty string, a line starting with # never supplies a value, and in the CR LF case the
    // expected value is the quoted "Y".
    const Case cases[] = {
        {"double quotes", Debian, "PRETTY_NAME", "Debian GNU/Linux 12 (bookworm)"},
        {"no quotes", Debian, "ID", "debian"},
        {"a key that is the start of another is not it", Debian, "VERSION", "12 (bookworm)"},
        {"missing key", Debian, "BUILD_ID", ""},
        {"single quotes", "NAME='Arch Linux'\n", "NAME", "Arch Linux"},
        {"escapes inside double quotes", "NAME=\"A \\\"B\\\" \\\\C\"\n", "NAME", "A \"B\" \\C"},
        {"CR LF lines and blanks around", "  NAME = x\r\nNAME=\"Y\"\r\n", "NAME", "Y"},
        {"a comment is no key", "#NAME=\"no\"\nNAME=yes\n", "NAME", "yes"},
        {"Polish letters", "PRETTY_NAME=\"Dystrybucja żółta\"\n", "PRETTY_NAME",
         "Dystrybucja żółta"},
    };
    // Keys are read as Latin-1 and texts as UTF-8, so the Polish case checks that non-ASCII values
    // come through unchanged.
    for (const Case &c : cases)
        EXPECT_EQ(SystemText::osReleaseValue(QString::fromUtf8(c.text), QString::fromLatin1(c.key)),
                  QString::fromUtf8(c.expected))
            << c.name;
}

TEST(LinuxSystemText, DistributionThenKernel)
{
    struct Case {
        const char *name;
        const char *osRelease, *kernelName, *kernelRelease, *expected;
    };
    // PRETTY_NAME is used first, then NAME and VERSION joined by a blank, then NAME alone. The
    // kernel name and release follow after a comma, and an empty side is left out together with
    // its comma.
    const Case cases[] = {
        {"pretty name and kernel", Debian, "Linux", "6.1.0-18-amd64",
         "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64"},
        {"name and version without a pretty name", "NAME=Fedora\nVERSION=\"39 (Workstation)\"\n",
         "Linux", "6.5.6", "Fedora 39 (Workstation), Linux 6.5.6"},
        {"name alone", "NAME=Gentoo\n", "Linux", "6.6.1", "Gentoo, Linux 6.6.1"},
        {"no os-release: the kernel only", "", "Linux", "5.10.0", "Linux 5.10.0"},
        {"no kernel: the distribution only", Debian, "", "", "Debian GNU/Linux 12 (bookworm)"},
        {"nothing known", "", "", "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SystemText::linuxSystemText(QString::fromUtf8(c.osRelease),
                                              QString::fromLatin1(c.kernelName),
                                              QString::fromLatin1(c.kernelRelease)),
                  QString::fromUtf8(c.expected))
            << c.name;
}

#if defined(Q_OS_LINUX)
// Only on Linux: the live text for this machine must contain the kernel name followed by a blank,
// whatever os-release holds.
TEST(LinuxSystemText, ThisSystemNamesItsKernel)
{
    EXPECT_TRUE(SystemText::current().contains(QStringLiteral("Linux ")))
        << SystemText::current().toStdString();
}
#endif

} // namespace
