#pragma once

#include "program/ProgramValues.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The texts of the About box, built from values only.
namespace AboutTexts {

// A file version as "major.minor.release.build" from its two 32-bit words:
// the high and low halves of the most significant word, then of the least.
QString versionText(std::uint32_t mostSignificant, std::uint32_t leastSignificant);

// The version of this build of the program, in the same form.
QString programFileVersion();

// "Kalvero 2008 v.1.0.0.0 dev": the year, the optional edition word, the
// file version, the suffix (the blank before it stays when it is empty) and
// the revision unless it is "#0".
QString fullName(const ProgramValues &values, const QString &fileVersion);

// "kvr.rcc: v." and the version of the resource file (nothing after it when
// the file has none).
QString resourceVersionLine(const QString &version);

struct Library {
    QString name;
    QString version;
};
// One line per library the program is built on: "Qt 6.4.2".
QStringList libraryLines(const QList<Library> &libraries);

} // namespace AboutTexts
