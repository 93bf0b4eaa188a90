#pragma once

#include "platform/ini/IniFile.h"
#include "program/Settings.h"

#include <QString>

#include <optional>

// kalvero.ini, opened in this one place. The names of its sections and keys
// belong to the readers and writers of what is opened: Settings.cpp (Opcje,
// Search, String), MruList (MRUList) and the frame's bar layout (one section
// per bar).
class SettingsStore {
public:
    explicit SettingsStore(QString iniPath);

    const QString &path() const { return m_path; }
    bool exists() const;

    // The file as it is now; empty when it is missing.
    IniFile open() const { return IniFile(m_path); }
    // Writes ini back if anything changed; false and the platform's reason.
    static bool save(IniFile &ini, QString *error);

    Settings readOptions() const;
    // The options, and the recent-files list they hold, in one write.
    bool writeOptions(const Settings &settings, bool explorerVisible, QString *error) const;

    // Nothing when there is no settings file: the document keeps its own values.
    std::optional<DocumentKeys> readDocumentKeys() const;
    bool writeDocumentKeys(const DocumentKeys &keys, QString *error) const;

private:
    QString m_path;
};
