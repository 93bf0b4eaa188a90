#pragma once

#include <QString>

// The program-wide values: version texts, the untitled numbering and the
// remembered state of the formatting bars.
struct ProgramValues {
    QString VersionYear = QStringLiteral("2008");
    QString VersionNumber = QStringLiteral("1.0");
    QString VersionExtra;
    QString VersionSuffix = QStringLiteral("dev");
    QString Revision = QStringLiteral("#0");

    int NewDocNo = 0; // last number given to an untitled document

    // Remembered visibility of the HTML and tools toolbars while no document is open.
    bool HTMLBarVisible = false;
    bool AdvForBarVisible = false;
};

// "Kalvero 2008 v.1.0 dev": year, the optional edition word, version, the optional suffix.
QString mainWindowCaption(const ProgramValues &values);

// The application title of message boxes and the task bar; fixed on purpose.
inline QString applicationTitle() { return QStringLiteral("Kalvero 2008"); }

// Untitled documents are "nienazwany" + number + ".txt".
QString untitledName(int number);
bool isUntitled(const QString &fileName);
