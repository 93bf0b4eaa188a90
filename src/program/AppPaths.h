#pragma once

#include <QString>

// Every file the program keeps beside itself lives in the program folder: the
// folder of the executable, or the folder named by KALVERO_HOME when it is set.
namespace AppPaths {

QString programDir();                      // ends with '/'
QString file(const QString &relativeName); // programDir() + relativeName

QString iniFile();            // kalvero.ini
QString editorOptionsFile();  // kalvero.edo
QString placementFile();      // kalvero.xml
QString resourceFile();       // kvr.rcc
QString helpDir();            // doc/help/

} // namespace AppPaths
