// IniFile (kalvero.ini) and the highlighters' colour scheme files read through it.
#include "FuzzSupport.h"

#include "highlight/Highlighter.h"
#include "platform/ini/IniFile.h"
#include "program/HighlighterRegistry.h"
#include "program/HighlighterSet.h"

#include <QHash>

namespace {

// Every value the file holds, by section and key as the reader finds them.
using Values = QHash<QString, QString>;

Values readAll(const IniFile &ini)
{
    Values values;
    for (const QString &section : ini.sections()) {
        FUZZ_CHECK(ini.sectionExists(section));
        for (const QString &key : ini.keys(section)) {
            FUZZ_CHECK(ini.valueExists(section, key));
            ini.readInteger(section, key, 7);
            ini.readBool(section, key, true);
            values.insert(section.toCaseFolded() + u'\n' + key.toCaseFolded(),
                          ini.readString(section, key, QString()));
        }
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    const QString path = fuzz::writeScratchFile(QStringLiteral("kalvero.ini"), bytes);

    IniFile ini(path);
    FUZZ_CHECK(ini.fileExisted());
    const Values before = readAll(ini);

    // A write of one key keeps every other value as it was read.
    const QString section = QStringLiteral("FuzzSection");
    const QString key = QStringLiteral("FuzzKey");
    ini.writeString(section, key, QStringLiteral("zażółć"));
    if (ini.isDirty())
        FUZZ_CHECK(ini.save());
    IniFile again(path);
    FUZZ_CHECK(again.readString(section, key, QString()) == QStringLiteral("zażółć"));
    Values after = readAll(again);
    after.remove(section.toCaseFolded() + u'\n' + key.toCaseFolded());
    Values expected = before;
    expected.remove(section.toCaseFolded() + u'\n' + key.toCaseFolded());
    FUZZ_CHECK(after == expected);

    // Removing keys and sections of the file never fails.
    const QStringList sections = again.sections();
    if (!sections.isEmpty()) {
        const QStringList keys = again.keys(sections.front());
        if (!keys.isEmpty())
            again.deleteKey(sections.front(), keys.back());
        again.eraseSection(sections.back());
        FUZZ_CHECK(!again.sectionExists(sections.back()));
    }

    // The same bytes as a highlighter's colour scheme file.
    static const std::vector<std::unique_ptr<Highlighter>> highlighters = createHighlighters();
    if (size > 0) {
        Highlighter &highlighter = *highlighters[data[0] % highlighters.size()];
        const QString folder = fuzz::scratchFolder();
        fuzz::writeScratchFile(ColourSchemeFile(folder, highlighter).mid(folder.size()), bytes);
        LoadColourScheme(highlighter, folder);
        for (int i = 0; i < highlighter.attributeCount(); ++i)
            FUZZ_CHECK((highlighter.attribute(i).style & ~kAllStyleBits) == 0);
    }
    return 0;
}
