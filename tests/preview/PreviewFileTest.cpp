// The preview file: which folder it goes to, what it holds, that it is made
// new in a folder only the user can write to and never through a link, and
// the rocker gestures of the preview window.
#include "preview/PreviewFile.h"
#include "preview/RockerGesture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using PreviewFile::FolderChoice;
using PreviewFile::FolderFacts;

namespace {

// One chooseFolder row: the temp folder setting passed in, and the folder and flag expected back.
struct FolderCase {
    const char *name;
    const char *tempDir;
    FolderChoice expected;
};

class ChooseFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(ChooseFolder, UsesTempDirOnlyWhenNoOneElseCanWriteThere)
{
    // The lookup knows only these five paths, cleaned first so a trailing slash still matches. Any
    // other path gets a value-initialized FolderFacts. The fields run folder, owned by the user,
    // writable by others. The rows show the setting is kept only when all three say it is the
    // user's own private folder. Otherwise "/var/tmp/" is chosen with the flag set, which
    // PreviewWrite uses to make a private subfolder. Each expected folder ends in a slash whether
    // or not the input did.
    const QMap<QString, FolderFacts> folders{
        {"/home/ola/tmp", {true, true, false}},
        {"/home/ola/shared", {true, true, true}},   // the group may write
        {"/tmp", {true, false, true}},              // everyone's
        {"/home/jan/tmp", {true, false, false}},    // another user's
        {"/home/ola/plik.txt", {false, true, false}},
    };
    const auto lookup = [&](const QString &path) { return folders.value(QDir::cleanPath(path)); };
    EXPECT_EQ(PreviewFile::chooseFolder(QString::fromUtf8(GetParam().tempDir), "/var/tmp", lookup),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseFolder,
    testing::Values(
        FolderCase{"own", "/home/ola/tmp", {"/home/ola/tmp/", false}},
        FolderCase{"ownWithSlash", "/home/ola/tmp/", {"/home/ola/tmp/", false}},
        FolderCase{"empty", "", {"/var/tmp/", true}},
        FolderCase{"missing", "/home/ola/nie-ma", {"/var/tmp/", true}},
        FolderCase{"groupWritable", "/home/ola/shared", {"/var/tmp/", true}},
        FolderCase{"everyones", "/tmp", {"/var/tmp/", true}},
        FolderCase{"anotherUsers", "/home/jan/tmp", {"/var/tmp/", true}},
        FolderCase{"aFile", "/home/ola/plik.txt", {"/var/tmp/", true}}),
    [](const auto &info) { return std::string(info.param.name); });

// The preview file holds what a save would write, and names its character set.
struct ContentCase {
    const char *name;
    const char *editorUtf8;
    SaveOptions save;
    QByteArray bytes;
    QByteArray charset;
};

class Content : public testing::TestWithParam<ContentCase> {};
TEST_P(Content, IsWhatASaveWritesInTheCharsetItNames)
{
    const ContentCase &c = GetParam();
    // The expected bytes are what a save with these options writes, line ends and any byte-order
    // mark included. The empty row shows that empty text gives empty bytes with no mark.
    EXPECT_EQ(PreviewFile::content(c.editorUtf8, c.save), c.bytes);
    EXPECT_EQ(PreviewFile::charset(c.save.mode), c.charset);
}
INSTANTIATE_TEST_SUITE_P(
    SaveModes, Content,
    testing::Values(
        ContentCase{"windows1250", "<p>Zażółć</p>\r\n€ś", {SaveModeWindows1250, false, false, LineFormat::CrLf},
                    "<p>Za\xBF\xF3\xB3\xE6</p>\r\n\x80\x9C", "windows-1250"},
        ContentCase{"windows1250UnixEnds", "a\r\nb", {SaveModeWindows1250, true, false, LineFormat::CrLf},
                    "a\nb", "windows-1250"},
        ContentCase{"iso88592", "Duży ś\r\ną", {SaveModeIso88592, false, false, LineFormat::CrLf},
                    "Du\xBFy \xB6\r\n\xB1", "iso-8859-2"},
        ContentCase{"utf8WithMark", "ą\r\nb", {SaveModeUtf8, false, true, LineFormat::Lf},
                    "\xEF\xBB\xBF\xC4\x85\nb", "utf-8"},
        ContentCase{"utf8", "a\r\nb", {SaveModeUtf8, true, false, LineFormat::CrLf}, "a\r\nb", "utf-8"},
        ContentCase{"empty", "", {SaveModeWindows1250, false, false, LineFormat::CrLf}, "", "windows-1250"}),
    [](const auto &info) { return std::string(info.param.name); });

// Each test gets a fresh temporary folder holding "cel.txt" with known text; readTarget shows
// whether a link to it was written through.
class PreviewWrite : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + u'/';
        target = dir.filePath("cel.txt");
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("nie ruszać");
    }
    QByteArray readTarget() const
    {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // lstat describes a link itself rather than what it points to, so a link left at the name
    // shows as a link. A failed lstat leaves the zeroed struct, giving mode 0.
    static mode_t modeOf(const QString &path)
    {
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        return st.st_mode;
    }

    QTemporaryDir dir;
    QString folder;
    QString target;
};

// With the flag false the file goes straight into the given folder. A symlink placed at the
// preview name must be replaced by a new regular file of mode 0600, the target keeps its text, and
// no private folder is recorded.
TEST_F(PreviewWrite, InTheUsersOwnFolderALinkAtTheNameIsReplacedNotFollowed)
{
    const QString name = folder + PreviewFile::fileName();
    ASSERT_TRUE(QFile::link(target, name));
    QString error;
    const auto written = PreviewFile::write({folder, false}, "<p>nowy</p>", &error);
    ASSERT_TRUE(written) << error.toStdString();
    EXPECT_EQ(written->path, name);
    EXPECT_TRUE(written->privateFolder.isEmpty());
    EXPECT_EQ(readTarget(), QByteArray("nie ruszać"));
    EXPECT_TRUE(S_ISREG(modeOf(name)));
    EXPECT_EQ(modeOf(name) & 0777, 0600u);
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("<p>nowy</p>"));

    PreviewFile::remove(*written);
    EXPECT_FALSE(QFileInfo::exists(name));
    EXPECT_TRUE(QFileInfo::exists(folder)); // the user's own folder stays
}

// The old file is longer than the new content, so a write that did not truncate would leave its
// tail; reading exactly "nowy" rules that out.
TEST_F(PreviewWrite, AnOldFileOfTheSameNameIsReplaced)
{
    const QString name = folder + PreviewFile::fileName();
    QFile old(name);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("stary podgląd, dłuższy niż nowy");
    old.close();
    QString error;
    const auto written = PreviewFile::write({folder, false}, "nowy", &error);
    ASSERT_TRUE(written);
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("nowy"));
    PreviewFile::remove(*written);
}

// With the flag true, write makes a fresh subfolder named with a "kalvero-" prefix and mode 0700,
// and puts the file there, so the planted link is never touched.
TEST_F(PreviewWrite, ElsewhereAPrivateFolderIsMadeAndRemoved)
{
    // Someone planted a link at the fixed name in the shared folder.
    ASSERT_TRUE(QFile::link(target, folder + PreviewFile::fileName()));
    QString error;
    const auto written = PreviewFile::write({folder, true}, "treść", &error);
    ASSERT_TRUE(written) << error.toStdString();
    EXPECT_EQ(QFileInfo(written->path).fileName(), PreviewFile::fileName());
    EXPECT_EQ(QFileInfo(written->path).absolutePath(), written->privateFolder);
    EXPECT_TRUE(written->privateFolder.startsWith(folder + "kalvero-"));
    EXPECT_EQ(modeOf(written->privateFolder) & 0777, 0700u);
    EXPECT_EQ(readTarget(), QByteArray("nie ruszać"));

    // A second preview meanwhile gets a folder of its own.
    const auto second = PreviewFile::write({folder, true}, "druga", &error);
    ASSERT_TRUE(second);
    EXPECT_NE(second->privateFolder, written->privateFolder);

    PreviewFile::remove(*written);
    PreviewFile::remove(*second);
    EXPECT_FALSE(QFileInfo::exists(written->privateFolder));
    EXPECT_FALSE(QFileInfo::exists(second->privateFolder));
    // The planted link survives: remove deletes only the private folder and what it holds.
    EXPECT_TRUE(QFileInfo(folder + PreviewFile::fileName()).isSymLink());
}

TEST_F(PreviewWrite, AFolderThatCannotTakeTheFileNamesIt)
{
    // On failure write returns an empty result and fills error with a message that begins with the
    // full file path.
    QString error;
    EXPECT_FALSE(PreviewFile::write({folder + "nie-ma/", false}, "x", &error));
    EXPECT_TRUE(error.startsWith("Nie można zapisać pliku \"" + folder + "nie-ma/" + PreviewFile::fileName() + "\". "))
        << error.toStdString();

    // A folder standing at the name is not removed.
    ASSERT_TRUE(QDir(folder).mkdir(PreviewFile::fileName()));
    EXPECT_FALSE(PreviewFile::write({folder, false}, "x", &error));
    EXPECT_TRUE(QFileInfo(folder + PreviewFile::fileName()).isDir());

    // With the flag true the failure comes from the missing parent folder, so the message only has
    // to contain that folder.
    EXPECT_FALSE(PreviewFile::write({folder + "nie-ma/", true}, "x", &error));
    EXPECT_TRUE(error.contains(folder + "nie-ma/")) << error.toStdString();
}

TEST(LookUpFolder, TellsOwnerAndWriteBits)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ExeOwner));
    FolderFacts facts = PreviewFile::lookUpFolder(dir.path());
    EXPECT_TRUE(facts.isFolder);
    EXPECT_TRUE(facts.ownedByUser);
    EXPECT_FALSE(facts.writableByOthers);
    ::chmod(QFile::encodeName(dir.path()).constData(), 01777);
    EXPECT_TRUE(PreviewFile::lookUpFolder(dir.path()).writableByOthers);
    EXPECT_FALSE(PreviewFile::lookUpFolder(dir.filePath("nie-ma")).isFolder);
    EXPECT_FALSE(PreviewFile::lookUpFolder(QString()).isFolder);
}

// Mouse events as letters: R/L a press, r/l a release; then what each
// release did: "." nothing, "s" kept from the page, "B"/"F" back/forward.
struct GestureCase {
    const char *name;
    const char *events;
    const char *outcomes;
    // Both default to true, so only the rows without history set them.
    bool canGoBack = true;
    bool canGoForward = true;
};

class Rocker : public testing::TestWithParam<GestureCase> {};

TEST_P(Rocker, GoesBackAndForwardAndKeepsTheEndingReleases)
{
    RockerGesture gesture;
    std::string outcomes;
    for (const char *e = GetParam().events; *e; ++e) {
        const auto button = (*e == 'R' || *e == 'r') ? RockerGesture::Button::Right : RockerGesture::Button::Left;
        if (*e == 'R' || *e == 'L') {
            EXPECT_EQ(gesture.press(button), RockerGesture::Outcome{});
            continue;
        }
        // Each press must return a default Outcome; each release adds one code. "b?" or "f?" marks
        // a navigation that was not swallowed, which no row expects.
        const RockerGesture::Outcome o = gesture.release(button, GetParam().canGoBack, GetParam().canGoForward);
        outcomes += o.action == RockerGesture::Action::Back      ? (o.swallow ? "B" : "b?")
                    : o.action == RockerGesture::Action::Forward ? (o.swallow ? "F" : "f?")
                    : o.swallow                                  ? "s"
                                                                 : ".";
    }
    EXPECT_EQ(outcomes, GetParam().outcomes);
}

// In "back", the left release while right is held goes back and is swallowed, and the right
// release that ends the gesture is swallowed too. In "forward", the right release goes forward and
// the final left release passes through. Without history the same releases are still swallowed,
// just with no navigation.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rocker,
    testing::Values(
        GestureCase{"plainClicks", "LlRrLl", "..."},
        GestureCase{"back", "RLlr", "Bs"},
        GestureCase{"backTwiceWhileHeld", "RLlLlr", "B.s"},
        GestureCase{"forward", "LRrl", "F."},
        GestureCase{"backWithoutHistoryStillKept", "RLlr", "ss", false, true},
        GestureCase{"forwardWithoutHistoryStillKept", "LRrl", "s.", true, false},
        // A right release lost after going back: the next right click's release is kept once.
        GestureCase{"lostRelease", "RLlRr", "Bs"},
        GestureCase{"releaseWithoutPress", "rl", ".."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
