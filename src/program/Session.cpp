/*
 * Reads and writes the list of open documents in the Sesja section of an IniFile. Reading walks
 * entries 1 to Count and turns the 1-based Active number into an index among the entries it kept.
 * Writing first picks the keepable entries, then renumbers them from 1 so the file has no gaps. It
 * also maps the active index to that entry's new number.
 */
#include "program/Session.h"

#include "platform/ini/IniFile.h"

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Sesja");
const QString kText = QStringLiteral("Text");
const QString kHex = QStringLiteral("Hex");

// Example: key("Caret", 3) is "Caret3".
QString key(const char *name, int number) { return QString::fromLatin1(name) + QString::number(number); }

QString placeText(const QRect &r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Four whole numbers with a positive size; anything else is no place.
QRect parsePlace(const QString &text)
{
    // Example: "10, 20, 300, 200" gives QRect(10,20,300,200); "10,20,300" has three parts and
    // gives no place.
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return {};
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    const QRect place(values[0], values[1], values[2], values[3]);
    // isValid needs a positive width and height, so "10,20,0,200" gives an empty rect, which
    // writeSession then leaves out.
    return place.isValid() ? place : QRect();
}

bool keepable(const SessionEntry &entry)
{
    // A line break in the name could not survive as a single ini value, so such entries, like
    // unnamed ones, are dropped on writing.
    return !entry.fileName.isEmpty() && !entry.fileName.contains(u'\n')
           && !entry.fileName.contains(u'\r');
}

} // namespace

Session readSession(const IniFile &ini)
{
    Session session;
    // A missing Count reads as 0 and gives an empty session; a missing Active reads as 0, which
    // matches no entry, so active stays -1.
    const int count = ini.readInteger(kSection, QStringLiteral("Count"), 0);
    const int active = ini.readInteger(kSection, QStringLiteral("Active"), 0);
    for (int n = 1; n <= count; ++n) {
        SessionEntry e;
        e.fileName = ini.readString(kSection, key("File", n), QString());
        if (e.fileName.isEmpty())
            continue;
        // Any Kind other than "Hex", in any case, counts as text.
        const bool hex = ini.readString(kSection, key("Kind", n), kText).compare(kHex, Qt::CaseInsensitive) == 0;
        e.kind = hex ? SessionEntry::Kind::Hex : SessionEntry::Kind::Text;
        const QString caret = ini.readString(kSection, key("Caret", n), QString());
        if (hex) {
            bool ok = false;
            // The hex caret is parsed as a 64-bit string value; an unreadable or negative offset
            // becomes 0.
            const qint64 offset = caret.toLongLong(&ok);
            e.caretOffset = ok && offset >= 0 ? offset : 0;
        } else {
            // The same Caret key is read as an integer here and clamped, so a line of 0 or less
            // becomes 1.
            e.caretLine = std::max(1, ini.readInteger(kSection, key("Caret", n), 1));
            e.firstVisibleLine = std::max(0, ini.readInteger(kSection, key("Top", n), 0));
        }
        e.geometry = parsePlace(ini.readString(kSection, key("Place", n), QString()));
        e.maximized = ini.readBool(kSection, key("Maximized", n), false);
        // Set before the push, so the entry's index is the current size; if the active entry was
        // skipped, active stays -1.
        if (n == active)
            session.active = int(session.entries.size());
        session.entries.push_back(e);
    }
    return session;
}

void writeSession(IniFile &ini, const Session &session)
{
    // Erased first so keys of a longer earlier session do not linger, and so an empty session
    // leaves no section.
    ini.eraseSection(kSection);
    std::vector<int> kept; // indexes into session.entries
    for (int i = 0; i < int(session.entries.size()); ++i)
        if (keepable(session.entries[i]))
            kept.push_back(i);
    if (kept.empty())
        return;
    ini.writeInteger(kSection, QStringLiteral("Count"), int(kept.size()));
    // An active index of -1, or one whose entry was dropped, writes no Active key, which reads
    // back as -1.
    const auto activeAt = std::find(kept.begin(), kept.end(), session.active);
    if (activeAt != kept.end())
        ini.writeInteger(kSection, QStringLiteral("Active"), int(activeAt - kept.begin()) + 1);
    for (int n = 1; n <= int(kept.size()); ++n) {
        const SessionEntry &e = session.entries[kept[n - 1]];
        const bool hex = e.kind == SessionEntry::Kind::Hex;
        // The exact form is used so that the name reads back unchanged.
        ini.writeExactString(kSection, key("File", n), e.fileName);
        ini.writeString(kSection, key("Kind", n), hex ? kHex : kText);
        ini.writeString(kSection, key("Caret", n),
                        QString::number(hex ? e.caretOffset : qint64(e.caretLine)));
        if (!hex)
            ini.writeInteger(kSection, key("Top", n), e.firstVisibleLine);
        if (e.geometry.isValid())
            ini.writeString(kSection, key("Place", n), placeText(e.geometry));
        ini.writeBool(kSection, key("Maximized", n), e.maximized);
    }
}
