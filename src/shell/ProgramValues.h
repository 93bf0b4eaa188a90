#pragma once

#include "shell/Settings.h"

#include <QString>

// The program-wide values the main window owns; document windows read them
// at the moment they act.
struct ProgramValues {
    QString VersionYear = QStringLiteral("2008");
    QString VersionNumber = QStringLiteral("1.0");
    QString VersionExtra;
    QString VersionSuffix = QStringLiteral("dev");
    QString Revision = QStringLiteral("#0");
    QString IniFileName = QStringLiteral("kalvero.ini");
    QString EditorOptionsFileName = QStringLiteral("kalvero.edo");

    int DocCount = 0; // open document windows, text and hex
    int NewDocNo = 0; // last number given to an untitled document

    Settings settings;
    // Remembered visibility of the HTML and tools toolbars while no document is open.
    bool HTMLBarVisible = false;
    bool AdvForBarVisible = false;
};

ProgramValues &program();

// "Kalvero 2008 v.1.0 dev": year, the optional edition word, version, the optional suffix.
QString mainWindowCaption(const ProgramValues &values);

// The application title of message boxes and the task bar; fixed on purpose.
inline QString applicationTitle() { return QStringLiteral("Kalvero 2008"); }

// Untitled documents are "nienazwany" + number + ".txt".
QString untitledName(int number);
bool isUntitled(const QString &fileName);
