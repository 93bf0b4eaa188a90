/*
 * Turns a WindowsVersionInfo into a display name for the Windows version. windowsVersionText picks
 * a branch by platform. The 9x and NT helpers map the major and minor numbers to a name, the NT
 * helpers add an edition, and a build suffix ends the text. Nothing is kept between calls. An
 * unknown 9x or NT version gives an empty name but still gets the build suffix.
 */
#include "about/WindowsVersion.h"

namespace {

QString buildText(unsigned build)
{
    // Only the low 16 bits of the build are shown: a build of 0x04000950 reads " (build 2384)".
    return QStringLiteral(" (build %1)").arg(build & 0xFFFF);
}

QString windows9xName(const WindowsVersionInfo &info)
{
    switch (info.minor) {
    // On 9x the additional field carries the edition letter, which picks the release within a
    // minor version.
    case 0:
        if (info.additional == QLatin1String("C") || info.additional == QLatin1String("B"))
            return QStringLiteral("Windows 95 OSR2");
        return QStringLiteral("Windows 95");
    case 10:
        if (info.additional == QLatin1String("A"))
            return QStringLiteral("Windows 98 SE");
        return QStringLiteral("Windows 98");
    case 90:
        return QStringLiteral("Windows Me");
    default:
        return QString();
    }
}

QString nt4Edition(const WindowsVersionInfo &info)
{
    // The extended answer gives a product type. Without it, the registry's ProductType string
    // decides, compared without regard to case.
    if (info.extended) {
        if (info.productType == 1)
            return QStringLiteral(" Workstation");
        if (info.productType == 2 || info.productType == 3)
            return QStringLiteral(" Server");
        return QString();
    }
    const QString type = info.registryProductType;
    if (type.compare(QLatin1String("WINNT"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(" Workstation");
    if (type.compare(QLatin1String("SERVERNT"), Qt::CaseInsensitive) == 0
        || type.compare(QLatin1String("LANMANNT"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(" Server");
    return QString();
}

QString nt5Edition(const WindowsVersionInfo &info)
{
    constexpr unsigned Personal = 0x0200, Datacenter = 0x0080, Enterprise = 0x0002,
                       Blade = 0x0400;
    // Product type 1 gets Home or Professional and 3 gets a server edition; type 2 gets no edition
    // here. Suite bits are tested in order, so a mask with both Datacenter and Enterprise reads "
    // Datacenter Server".
    if (info.productType == 1)
        return info.suiteMask & Personal ? QStringLiteral(" Home") : QStringLiteral(" Professional");
    if (info.productType == 3) {
        if (info.suiteMask & Datacenter)
            return QStringLiteral(" Datacenter Server");
        if (info.suiteMask & Enterprise)
            return QStringLiteral(" Advanced Server");
        if (info.suiteMask & Blade)
            return QStringLiteral(" Web Server");
        return QStringLiteral(" Server");
    }
    return QString();
}

QString windowsNtName(const WindowsVersionInfo &info)
{
    if (info.major == 3 || info.major == 4)
        return QStringLiteral("Windows NT %1.%2").arg(info.major).arg(info.minor) + nt4Edition(info);
    if (info.major == 5) {
        static const char *const names[] = {"Windows 2000", "Windows XP", "Windows .NET"};
        // Minors 0 to 2 index the names. Any other minor leaves the name empty, though an edition
        // may still follow.
        const QString name = info.minor >= 0 && info.minor <= 2
                                 ? QString::fromLatin1(names[info.minor])
                                 : QString();
        return name + nt5Edition(info);
    }
    if (info.major == 6 && info.minor == 0)
        return QStringLiteral("Windows Vista");
    return QString();
}

} // namespace

QString windowsVersionText(const WindowsVersionInfo &info)
{
    if (!info.obtained)
        return QString();
    switch (info.platform) {
    case WindowsVersionInfo::Win32s:
        return QStringLiteral("Win32s on Windows 3.1x");
    case WindowsVersionInfo::Windows9x:
        return windows9xName(info) + buildText(info.build);
    case WindowsVersionInfo::WindowsNT: {
        QString text = windowsNtName(info);
        // On NT the additional field is the service pack and follows the name after a space; on 9x
        // it is not shown.
        if (!info.additional.isEmpty())
            text += u' ' + info.additional;
        return text + buildText(info.build);
    }
    default:
        return QString();
    }
}
