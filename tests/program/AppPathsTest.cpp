/*
 * Tests where the program keeps its settings, first as a pure choice made from the program folder,
 * whether it can be written and the user's config folder, then for real through the program-home
 * and XDG config environment variables. The real run must set the folder's permissions and both
 * variables before asking any path, and it unsets them at the end. A read-only program folder
 * sends settings to the user's folder, which is seeded from the shipped files. A writable one
 * keeps them beside the program.
 */
#include "program/AppPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// One row of the choice: the program folder, whether it can be written, the user's config folder
// (with or without a trailing slash, or empty) and the folder expected back, which in every row
// ends in a slash.
struct Choice {
    const char *programDir;
    bool writable;
    const char *userConfig;
    const char *expected;
};

TEST(AppPathsTest, SettingsGoBesideTheProgramOnlyWhenItsFolderCanBeWritten)
{
    // A writable program folder wins over any config folder. Otherwise the config folder plus a
    // program subfolder is used, and the first two read-only rows show a trailing slash on the
    // config folder makes no difference.
    const Choice cases[] = {
        {"/home/ala/kalvero", true, "/home/ala/.config", "/home/ala/kalvero/"},
        {"/usr/lib/kalvero/", false, "/home/ala/.config", "/home/ala/.config/kalvero/"},
        {"/usr/lib/kalvero/", false, "/home/ala/.config/", "/home/ala/.config/kalvero/"},
        // Nowhere else to go: the program folder, where a save says what is wrong.
        {"/usr/lib/kalvero/", false, "", "/usr/lib/kalvero/"},
    };
    for (const Choice &c : cases)
        EXPECT_EQ(AppPaths::chooseSettingsDir(QString::fromUtf8(c.programDir), c.writable,
                                              QString::fromUtf8(c.userConfig)),
                  QString::fromUtf8(c.expected))
            << c.programDir << " writable=" << c.writable;
}

// An installed program: its folder read-only, the user's own settings folder
// seeded with the shipped defaults once, then left to the user.
TEST(AppPathsTest, ReadOnlyProgramFolderSeedsTheUsersSettingsOnce)
{
    // Root is not stopped by the owner permission bits, so the program folder would still be
    // writable and the user folder this test expects would not be chosen.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder (program_app_paths_test_as_user runs this)";
    QTemporaryDir program, config;
    QFile shipped(program.filePath(QStringLiteral("kalvero.edo")));
    ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
    shipped.write("shipped");
    shipped.close();
    // Leaves the owner only read and enter rights, so the program folder looks like an installed
    // one; this must happen before any path is asked for.
    QFile::setPermissions(program.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    qputenv("KALVERO_HOME", program.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());

    const QString userDir = config.path() + QStringLiteral("/kalvero/");
    EXPECT_EQ(AppPaths::settingsDir(), userDir);
    EXPECT_EQ(AppPaths::editorOptionsFile(), userDir + QStringLiteral("kalvero.edo"));
    QFile seeded(userDir + QStringLiteral("kalvero.edo"));
    ASSERT_TRUE(seeded.open(QIODevice::ReadWrite));
    EXPECT_EQ(seeded.readAll(), QByteArray("shipped"));
    // Replaces the seeded content so the next call shows whether the shipped file is copied over
    // it again.
    seeded.resize(0);
    seeded.write("mine");
    seeded.close();
    // The result is ignored: only the file's content afterwards matters, and the test expects the
    // user's "mine" to survive.
    AppPaths::editorOptionsFile();
    ASSERT_TRUE(seeded.open(QIODevice::ReadOnly));
    EXPECT_EQ(seeded.readAll(), QByteArray("mine"));
    // What ships with the program is still read from its folder.
    EXPECT_EQ(AppPaths::helpDir(), program.path() + QStringLiteral("/doc/help/"));
    // Only the editor options file was shipped, and no settings file appears in the user folder.
    EXPECT_FALSE(QFile::exists(userDir + QStringLiteral("kalvero.ini")));

    // Write permission is restored. The test expects settingsDir to return the program folder
    // again, which also lets the temporary folder be removed.
    QFile::setPermissions(program.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ExeOwner);
    EXPECT_EQ(AppPaths::settingsDir(), program.path() + u'/');
    // Unset so later tests in the same process do not inherit these folders.
    qunsetenv("KALVERO_HOME");
    qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
