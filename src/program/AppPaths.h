#pragma once

#include <QString>

// The program folder holds what ships with the program: the folder of the
// executable, or the folder named by KALVERO_HOME when it is set.
//
// The settings folder holds what the program writes (kalvero.ini,
// kalvero.xml, kalvero.edo, colour schemes, lists, the recovery journal). It
// is the program folder when that can be written, as in a copy unpacked
// into the user's own folder; for an installed program it is the user's
// $XDG_CONFIG_HOME/kalvero/ (~/.config/kalvero/).
namespace AppPaths {

QString programDir();                      // ends with '/'
QString file(const QString &relativeName); // programDir() + relativeName

QString settingsDir(); // ends with '/'; made when missing
// settingsDir() + name. When the settings folder is the user's own and the
// file is not there yet, the program folder's copy (the defaults it ships
// with) is copied there first.
QString settingsFile(const QString &name);

QString iniFile();            // kalvero.ini
QString editorOptionsFile();  // kalvero.edo
QString placementFile();      // kalvero.xml
QString resourceFile();       // kvr.rcc
QString helpDir();            // doc/help/
QString recoveryDir();        // the unsaved texts journaled against a crash
QString saveMarksDir();       // recovery/zapisy/: marks of the saves under way

// The choice behind settingsDir(), apart from the file system.
QString chooseSettingsDir(const QString &programDir, bool programDirWritable,
                          const QString &userConfigDir);

} // namespace AppPaths
