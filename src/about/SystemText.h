#pragma once

#include <QString>

// The system line of the About box.
namespace SystemText {

// The value of one key of an os-release file (quotes and escapes removed),
// empty when the key is missing.
QString osReleaseValue(const QString &osRelease, const QString &key);

// "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64": the distribution
// from the os-release text (PRETTY_NAME, else NAME and VERSION), then the
// kernel; only the kernel when the distribution is unknown.
QString linuxSystemText(const QString &osRelease, const QString &kernelName,
                        const QString &kernelRelease);

// The line for the system the program runs on.
QString current();

} // namespace SystemText
