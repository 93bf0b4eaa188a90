/*
 * Tests how a Session, a list of open document entries plus the index of the active one, is
 * written to and read from the INI section Sesja. The fixture's roundTrip writes with
 * writeSession, saves, then reads through a new IniFile, so equality means the file alone carries
 * every field. Other tests compare raw bytes to check the section layout and that other sections
 * are kept. Reading is expected to drop or default only the values that are missing, malformed or
 * out of range.
 */
#include "program/Session.h"

#include "platform/ini/IniFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <ostream>

void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

class SessionFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString iniPath() const { return dir.filePath(QStringLiteral("kalvero.ini")); }

    void writeIni(const QByteArray &bytes)
    {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // Returns empty bytes when the file is missing.
    QByteArray iniBytes() const
    {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Written and saved, then read from a fresh copy of the file.
    Session roundTrip(const Session &session)
    {
        IniFile ini(iniPath());
        writeSession(ini, session);
        // EXPECT_TRUE rather than ASSERT_TRUE, because ASSERT_* returns from the function and
        // cannot be used in one that returns a Session.
        EXPECT_TRUE(ini.save()) << ini.errorString().toStdString();
        return readSession(IniFile(iniPath()));
    }
};

// Text entry with a caret line and a first visible line. The caret default of 1 is also what
// reading falls back to for a missing or bad Caret key.
SessionEntry text(const QString &name, int caretLine = 1, int top = 0)
{
    SessionEntry e;
    e.fileName = name;
    e.caretLine = caretLine;
    e.firstVisibleLine = top;
    return e;
}

// Hex entry, placed by a byte offset instead of by lines.
SessionEntry hex(const QString &name, qint64 offset)
{
    SessionEntry e;
    e.fileName = name;
    e.kind = SessionEntry::Kind::Hex;
    e.caretOffset = offset;
    return e;
}

// Every file name comes back exactly, whatever it holds, in the code page
// the file can keep it in.
TEST_F(SessionFile, FileNamesComeBackExactly)
{
    // The names have blanks at either end, ';', '=', quotes, brackets, a tab and non-Latin
    // letters: characters an INI line could trim or read as syntax.
    const char16_t *names[] = {
        u"/home/ola/zwykły.txt",
        u"/home/ola/Zażółć gęślą jaźń.txt",
        u"/home/ola/ze spacjami w nazwie .txt",
        u" spacja na początku.txt",
        u"spacja na końcu.txt ",
        u"/home/ola/średnik;w nazwie.txt",
        u"/home/ola/a=b.txt",
        u"=na początku",
        u";na początku",
        u"\"w cudzysłowie\"",
        u"'w apostrofach'",
        u"[nawias].txt",
        u"/home/ola/日本語.txt",
        u"\ttab.txt",
    };
    for (const char16_t *name : names) {
        const QString fileName = QString::fromUtf16(name);
        SCOPED_TRACE(fileName.toStdString());
        Session session;
        // The tricky name sits between two plain entries so a mangled value would also disturb its
        // neighbours. Active 1 points at it.
        session.entries = {text(QStringLiteral("/przed.txt")), text(fileName, 7, 3),
                           text(QStringLiteral("/po.txt"))};
        session.active = 1;
        EXPECT_EQ(roundTrip(session), session);
    }
}

TEST_F(SessionFile, EveryFieldOfEveryKindComesBack)
{
    Session session;
    SessionEntry first = text(QStringLiteral("/a/pierwszy.html"), 120, 95);
    first.geometry = QRect(10, 20, 300, 200);
    // 5 << 32 is 21474836480, which does not fit in 32 bits, so this checks that hex offsets keep
    // all 64.
    SessionEntry second = hex(QStringLiteral("/a/dane.bin"), qint64(5) << 32);
    second.geometry = QRect(-4, 0, 640, 480);
    second.maximized = true;
    SessionEntry third = text(QStringLiteral("/a/trzeci.txt"));
    session.entries = {first, second, third};
    // -1 means no active document. Every index from -1 to the last entry must come back unchanged.
    for (int active : {-1, 0, 1, 2}) {
        SCOPED_TRACE(active);
        session.active = active;
        EXPECT_EQ(roundTrip(session), session);
    }
}

TEST_F(SessionFile, TheSectionIsReplacedAndAnEmptySessionLeavesNone)
{
    // The old Sesja section sits between two other sections and holds a key, Stary, that the
    // program does not write.
    writeIni("[Opcje]\r\nNEWDoc=0\r\n\r\n[Sesja]\r\nCount=3\r\nFile1=/a\r\nFile2=/b\r\nFile3=/c\r\n"
             "Stary=1\r\n\r\n[MRUList]\r\nMRU1=/a\r\n");
    Session session;
    session.entries = {text(QStringLiteral("/nowy.txt"), 4, 2)};
    session.active = 0;
    {
        IniFile ini(iniPath());
        writeSession(ini, session);
        ASSERT_TRUE(ini.save());
    }
    // The old section goes entirely, Stary included, and the new one is appended at the end after
    // a blank line. Active is written 1-based, so index 0 becomes Active=1, and each File, Kind,
    // Caret, Top and Maximized key carries the entry's number.
    EXPECT_EQ(iniBytes(), QByteArray("[Opcje]\r\nNEWDoc=0\r\n\r\n[MRUList]\r\nMRU1=/a\r\n\r\n"
                                     "[Sesja]\r\nCount=1\r\nActive=1\r\nFile1=/nowy.txt\r\n"
                                     "Kind1=Text\r\nCaret1=4\r\nTop1=2\r\nMaximized1=0\r\n"));
    // An empty session removes the section instead of writing Count=0.
    EXPECT_EQ(roundTrip(Session{}), Session{});
    // The blank line that stood before the section stays; the next session reuses it.
    EXPECT_EQ(iniBytes(), QByteArray("[Opcje]\r\nNEWDoc=0\r\n\r\n[MRUList]\r\nMRU1=/a\r\n\r\n"));
    EXPECT_EQ(roundTrip(session), session);
    EXPECT_EQ(iniBytes(), QByteArray("[Opcje]\r\nNEWDoc=0\r\n\r\n[MRUList]\r\nMRU1=/a\r\n\r\n"
                                     "[Sesja]\r\nCount=1\r\nActive=1\r\nFile1=/nowy.txt\r\n"
                                     "Kind1=Text\r\nCaret1=4\r\nTop1=2\r\nMaximized1=0\r\n"));
}

// A name with a line break would break the file: that entry alone is left
// out, and the active one still points at its own document.
TEST_F(SessionFile, ANameWithALineBreakIsLeftOut)
{
    // Entries 0 and 1 hold line breaks. Only the third is written, so its active index 2 becomes
    // 0.
    Session session;
    session.entries = {text(QStringLiteral("/a\nb.txt")), text(QStringLiteral("/c\rd.txt")),
                       text(QStringLiteral("/dobry.txt"), 5)};
    session.active = 2;
    Session expected;
    expected.entries = {text(QStringLiteral("/dobry.txt"), 5)};
    expected.active = 0;
    EXPECT_EQ(roundTrip(session), expected);
}

// What a hand-edited or older file may hold.
TEST_F(SessionFile, ReadingToleratesWhatAHandLeft)
{
    // Each row gives the section text (empty means no Sesja section at all), the names expected in
    // order, the expected active index, and the first entry's caret line and rectangle.
    const struct {
        const char *name;
        QByteArray section;
        std::vector<QString> files;
        int active;
        int firstCaretLine;
        QRect firstPlace;
    } cases[] = {
        {"no section", "", {}, -1, 1, {}},
        {"no count", "File1=/a\r\n", {}, -1, 1, {}},
        {"a gap", "Count=3\r\nActive=3\r\nFile1=/a\r\nFile3=/c\r\n", {"/a", "/c"}, 1, 1, {}},
        {"the active one gone", "Count=2\r\nActive=1\r\nFile2=/b\r\n", {"/b"}, -1, 1, {}},
        {"active out of range", "Count=1\r\nActive=9\r\nFile1=/a\r\n", {"/a"}, -1, 1, {}},
        {"bad numbers", "Count=1\r\nFile1=/a\r\nCaret1=x\r\nPlace1=1,2,3\r\n", {"/a"}, -1, 1, {}},
        {"negative caret", "Count=1\r\nFile1=/a\r\nCaret1=-4\r\nPlace1=1,2,0,5\r\n", {"/a"}, -1, 1, {}},
        {"a good place", "Count=1\r\nFile1=/a\r\nCaret1=8\r\nPlace1=1, 2, 30, 40\r\n", {"/a"}, -1, 8,
         QRect(1, 2, 30, 40)},
    };
    // In the gap row, Count=3 without File2 gives two entries, and Active=3 lands on index 1. In
    // the row where the active one is gone, Active=1 names the missing File1, so active is -1.
    // Place needs four numbers and allows blanks after the commas. A zero width, a negative caret
    // or a non-number drops just that value to its default.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Rows without a section still write an Opcje header so the file exists.
        writeIni(c.section.isEmpty() ? QByteArray("[Opcje]\r\n") : "[Sesja]\r\n" + c.section);
        const Session s = readSession(IniFile(iniPath()));
        std::vector<QString> files;
        for (const SessionEntry &e : s.entries)
            files.push_back(e.fileName);
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(s.active, c.active);
        if (!s.entries.empty()) {
            EXPECT_EQ(s.entries.front().caretLine, c.firstCaretLine);
            EXPECT_EQ(s.entries.front().geometry, c.firstPlace);
        }
    }
}

} // namespace
