#pragma once

#include <QString>

// What the system tells of its version on Windows, and the text the About box
// makes of it.
struct WindowsVersionInfo {
    enum Platform { Win32s = 0, Windows9x = 1, WindowsNT = 2 };

    bool obtained = false; // false when neither form of the question was answered
    bool extended = false; // the extended form, with product type and suite mask
    int platform = WindowsNT;
    int major = 0;
    int minor = 0;
    unsigned build = 0;
    QString additional;     // the service pack, or the 9x edition letter
    int productType = 0;    // 1 workstation, 2 domain controller, 3 server
    unsigned suiteMask = 0;
    QString registryProductType; // "ProductType" of ProductOptions, for old NT
};

// "Windows XP Professional Service Pack 2 (build 2600)"; empty when the
// version was not obtained or is not one the table knows.
QString windowsVersionText(const WindowsVersionInfo &info);
