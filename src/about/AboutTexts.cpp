/*
 * Turns the build's version numbers and the program values into the About box's strings.
 * versionText splits two 32-bit words into four 16-bit numbers, and programFileVersion packs the
 * build's four numbers into those words before formatting them. fullName, resourceVersionLine and
 * libraryLines only join parts that are already formatted.
 */
#include "about/AboutTexts.h"

#include "about/BuildInfo.h"

namespace AboutTexts {

QString versionText(std::uint32_t mostSignificant, std::uint32_t leastSignificant)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(mostSignificant >> 16)
        .arg(mostSignificant & 0xFFFF)
        .arg(leastSignificant >> 16)
        .arg(leastSignificant & 0xFFFF);
}

QString programFileVersion()
{
    // The build passes the project's version in.
    return versionText((std::uint32_t(KALVERO_VERSION_MAJOR) << 16) | KALVERO_VERSION_MINOR,
                       (std::uint32_t(KALVERO_VERSION_PATCH) << 16) | KALVERO_VERSION_TWEAK);
}

QString fullName(const ProgramValues &values, const QString &fileVersion)
{
    QString name = QStringLiteral("Kalvero ") + values.VersionYear;
    if (!values.VersionExtra.isEmpty())
        name += u' ' + values.VersionExtra;
    name += QStringLiteral(" v.") + fileVersion + u' ' + values.VersionSuffix;
    // A revision of "#12" appends " revision #12", while "#0" appends nothing.
    if (values.Revision != QLatin1String("#0"))
        name += QStringLiteral(" revision ") + values.Revision;
    return name;
}

QString resourceVersionLine(const QString &version)
{
    return QStringLiteral("kvr.rcc: v.") + version;
}

QStringList libraryLines(const QList<Library> &libraries)
{
    QStringList lines;
    for (const Library &library : libraries)
        lines << library.name + u' ' + library.version;
    return lines;
}

} // namespace AboutTexts
