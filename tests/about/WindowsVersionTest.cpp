// The Windows version text, one case per row of the table.
#include "about/WindowsVersion.h"

#include <gtest/gtest.h>

namespace {

using W = WindowsVersionInfo;

// Builds a record as an extended NT query would fill it: product type 1, no service-pack text and
// no suite bits unless given. The 9x and plain-NT helpers change fields on top of this record.
W nt(int major, int minor, unsigned build, const char *sp = "", int productType = 1,
     unsigned suite = 0)
{
    W info;
    info.obtained = true;
    info.extended = true;
    info.platform = W::WindowsNT;
    info.major = major;
    info.minor = minor;
    info.build = build;
    info.additional = QString::fromLatin1(sp);
    info.productType = productType;
    info.suiteMask = suite;
    return info;
}

// A 9x record keeps the NT helper's other fields, and its additional text is the letter the table
// reads: "B" or "C" give OSR2 on minor 0, "A" gives SE on minor 10, and a letter with blanks
// around it counts as no letter.
W win9x(int minor, unsigned build, const char *additional)
{
    W info = nt(4, minor, build, additional);
    info.platform = W::Windows9x;
    return info;
}

// The plain form has no extended data, so with product type 0 the registry text decides the
// edition word; that text is compared without regard to case.
W plainNt4(const char *registryType)
{
    W info = nt(4, 0, 1381, "Service Pack 6", 0);
    info.extended = false;
    info.registryProductType = QString::fromLatin1(registryType);
    return info;
}

struct Case {
    const char *name;
    W info;
    const char *expected;
};

TEST(WindowsVersionText, Table)
{
    // Win32s is given a build, yet its text shows none.
    W win32s;
    win32s.obtained = true;
    win32s.platform = W::Win32s;
    win32s.build = 123;
    // Worked builds: 0x040003B6 keeps 0x03B6, which is 950, and 0x00071771 keeps 0x1771, which is
    // 6001. Versions past the table give an empty name, so the text starts with the blank before
    // the service pack or the build. Among the suite bits, 0x0080 wins over the others and 0x0002
    // wins over 0x0400. Product type 2 gives no edition word on 5.x but reads Server on NT 4.
    const Case cases[] = {
        {"version not obtained", W{}, ""},
        {"Win32s has no build", win32s, "Win32s on Windows 3.1x"},
        {"Windows 95", win9x(0, 0x040003B6, ""), "Windows 95 (build 950)"},
        {"Windows 95 OSR2 (B)", win9x(0, 1111, "B"), "Windows 95 OSR2 (build 1111)"},
        {"Windows 95 OSR2 (C)", win9x(0, 1212, "C"), "Windows 95 OSR2 (build 1212)"},
        {"a letter with a blank is not C", win9x(0, 1212, " C "), "Windows 95 (build 1212)"},
        {"Windows 98", win9x(10, 1998, ""), "Windows 98 (build 1998)"},
        {"Windows 98 SE", win9x(10, 2222, "A"), "Windows 98 SE (build 2222)"},
        {"Windows Me", win9x(90, 3000, ""), "Windows Me (build 3000)"},
        {"unknown 9x: only the build", win9x(50, 7, ""), " (build 7)"},
        {"NT 3.51 workstation", nt(3, 51, 1057, "", 1), "Windows NT 3.51 Workstation (build 1057)"},
        {"NT 4 server, service pack", nt(4, 0, 1381, "Service Pack 6", 3),
         "Windows NT 4.0 Server Service Pack 6 (build 1381)"},
        {"NT 4 domain controller", nt(4, 0, 1381, "", 2), "Windows NT 4.0 Server (build 1381)"},
        {"NT 4 plain form, registry WINNT", plainNt4("WINNT"),
         "Windows NT 4.0 Workstation Service Pack 6 (build 1381)"},
        {"registry value without regard to case", plainNt4("lanmannt"),
         "Windows NT 4.0 Server Service Pack 6 (build 1381)"},
        {"registry SERVERNT", plainNt4("ServerNT"),
         "Windows NT 4.0 Server Service Pack 6 (build 1381)"},
        {"registry value unknown", plainNt4("Other"),
         "Windows NT 4.0 Service Pack 6 (build 1381)"},
        {"Windows 2000 Professional", nt(5, 0, 2195, "Service Pack 4"),
         "Windows 2000 Professional Service Pack 4 (build 2195)"},
        {"Windows XP Home", nt(5, 1, 2600, "Service Pack 2", 1, 0x0200),
         "Windows XP Home Service Pack 2 (build 2600)"},
        {"Windows XP Professional", nt(5, 1, 2600, "", 1, 0x0100),
         "Windows XP Professional (build 2600)"},
        {"Datacenter comes first", nt(5, 2, 3790, "", 3, 0x0080 | 0x0002 | 0x0400),
         "Windows .NET Datacenter Server (build 3790)"},
        {"Advanced Server", nt(5, 0, 2195, "", 3, 0x0002 | 0x0400),
         "Windows 2000 Advanced Server (build 2195)"},
        {"Web Server", nt(5, 2, 3790, "", 3, 0x0400), "Windows .NET Web Server (build 3790)"},
        {"plain server", nt(5, 2, 3790, "", 3), "Windows .NET Server (build 3790)"},
        {"domain controller has no edition word", nt(5, 0, 2195, "", 2),
         "Windows 2000 (build 2195)"},
        {"Vista", nt(6, 0, 6002, "Service Pack 2"), "Windows Vista Service Pack 2 (build 6002)"},
        {"Windows 7 is newer than the table", nt(6, 1, 7601, "Service Pack 1"),
         " Service Pack 1 (build 7601)"},
        {"Windows 10 without a service pack", nt(10, 0, 19045), " (build 19045)"},
        {"the build keeps its low 16 bits", nt(6, 0, 0x00071771), "Windows Vista (build 6001)"},
    };
    // Each row is compared as Latin-1 text, and the row name labels any mismatch.
    for (const Case &c : cases)
        EXPECT_EQ(windowsVersionText(c.info), QString::fromLatin1(c.expected)) << c.name;
}

} // namespace
