/*
 * Each read or write opens the settings file as it is on disk at that moment, so a write changes
 * the keys it knows in memory and ends in exactly one save, whose failure reason reaches *error
 * when error is given.
 */
#include "program/SettingsStore.h"

#include <QFileInfo>

SettingsStore::SettingsStore(QString iniPath) : m_path(std::move(iniPath)) {}

bool SettingsStore::exists() const
{
    return QFileInfo::exists(m_path);
}

bool SettingsStore::save(IniFile &ini, QString *error)
{
    if (ini.save())
        return true;
    if (error)
        *error = ini.errorString();
    return false;
}

Settings SettingsStore::readOptions() const
{
    return readSettings(open());
}

bool SettingsStore::writeOptions(const Settings &settings, bool explorerVisible,
                                 QString *error) const
{
    IniFile ini = open();
    writeSettings(ini, settings, explorerVisible);
    return save(ini, error);
}

std::optional<DocumentKeys> SettingsStore::readDocumentKeys() const
{
    // A missing file would open empty and yield the initial values of DocumentKeys; returning
    // nothing instead leaves the document with the values it already has.
    if (!exists())
        return std::nullopt;
    return ::readDocumentKeys(open());
}

bool SettingsStore::writeDocumentKeys(const DocumentKeys &keys, QString *error) const
{
    IniFile ini = open();
    ::writeDocumentKeys(ini, keys);
    return save(ini, error);
}
