// The command line: usage and version without a window, files to open,
// and a clear word for an option the program does not know.
#include "program/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Request = CommandLine::Request;

// One parse: the arguments without the program's own name, as the one-file row shows, then the
// expected request, files and hex flag. The flag defaults to false, so only the hex row sets it.
struct Case {
    const char *name;
    QStringList arguments;
    Request request;
    QStringList files;
    bool hex = false;
};

class CommandLineCase : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineCase, TellsWhatToDo)
{
    const Case &c = GetParam();
    const CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.request, c.request);
    EXPECT_EQ(line.files, c.files);
    EXPECT_EQ(line.hex, c.hex);
}

// A name with Polish letters, to check that non-ASCII file names come back unchanged.
const QString Polish = QStringLiteral("źdźbło.txt");

// Help or version anywhere wins and drops the files, even after a file. A lone "-" is a file. Qt's
// own options, including the value of -platform, are skipped. After "--" every argument is a file,
// so "--hex" there leaves the flag unset.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineCase,
    ::testing::Values(
        Case{"nothing", {}, Request::Start, {}},
        Case{"one_file", {Polish}, Request::Start, {Polish}},
        Case{"two_files", {QStringLiteral("a.txt"), QStringLiteral("b.html")}, Request::Start,
             {QStringLiteral("a.txt"), QStringLiteral("b.html")}},
        Case{"help_long", {QStringLiteral("--help")}, Request::Help, {}},
        Case{"help_short", {QStringLiteral("-h")}, Request::Help, {}},
        Case{"version_long", {QStringLiteral("--version")}, Request::Version, {}},
        Case{"version_short", {QStringLiteral("-v")}, Request::Version, {}},
        Case{"help_after_a_file", {QStringLiteral("a.txt"), QStringLiteral("--help")}, Request::Help, {}},
        Case{"unknown_option", {QStringLiteral("--wersja")}, Request::Error, {}},
        Case{"dash_alone_is_a_file", {QStringLiteral("-")}, Request::Start, {QStringLiteral("-")}},
        Case{"toolkit_options_left_to_qt",
             {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-reverse"), Polish},
             Request::Start, {Polish}},
        Case{"hex_before_the_file", {QStringLiteral("--hex"), Polish}, Request::Start, {Polish}, true},
        Case{"hex_after_double_dash_is_a_file", {QStringLiteral("--"), QStringLiteral("--hex")},
             Request::Start, {QStringLiteral("--hex")}},
        Case{"after_double_dash_a_file", {QStringLiteral("--"), QStringLiteral("--help")}, Request::Start,
             {QStringLiteral("--help")}}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// The version text must match exactly, trailing newline included, and the usage must list both
// --version and --hex.
TEST(CommandLine, TextsArePolishAndName)
{
    EXPECT_TRUE(usageText().startsWith(QStringLiteral("Użycie: kalvero")));
    EXPECT_TRUE(usageText().contains(QStringLiteral("--version")));
    EXPECT_TRUE(usageText().contains(QStringLiteral("--hex")));
    EXPECT_EQ(versionText(), QStringLiteral("Kalvero 2008 v.1.0 dev\n"));
    // An unknown short option gets a message that quotes it in Polish quotation marks.
    const CommandLine wrong = parseCommandLine({QStringLiteral("-x")});
    EXPECT_TRUE(wrong.message.contains(QStringLiteral("nieznana opcja „-x”"))) << wrong.message.toStdString();
}

} // namespace
