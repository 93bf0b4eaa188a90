/*
 * Builds the main window caption from the version texts, and names untitled documents and
 * recognises them by their fixed prefix.
 */
#include "program/ProgramValues.h"

QString mainWindowCaption(const ProgramValues &values)
{
    QString caption = QStringLiteral("Kalvero ") + values.VersionYear;
    if (!values.VersionExtra.isEmpty())
        caption += u' ' + values.VersionExtra;
    caption += QStringLiteral(" v.") + values.VersionNumber;
    if (!values.VersionSuffix.isEmpty())
        caption += u' ' + values.VersionSuffix;
    return caption;
}

QString untitledName(int number)
{
    return QStringLiteral("nienazwany%1.txt").arg(number);
}

bool isUntitled(const QString &fileName)
{
    // A saved file whose name begins with this prefix also counts as untitled.
    return fileName.startsWith(QStringLiteral("nienazwany"), Qt::CaseSensitive);
}
