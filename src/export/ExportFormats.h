#pragma once

#include "export/ExportJob.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TokenSource;

// The three export commands differ only in these.
struct ExportFormat {
    const char *command;   // "mExportHTML"
    QString caption;       // "HTML..."
    QString filter;        // the save dialog's filter, "Description|masks"
    QString extension;     // ".html"
    QString title;         // written into the file
    QByteArray (*write)(const ExportJob &, const QStringList &, const TokenSource &);
};

const ExportFormat &htmlFormat();
const ExportFormat &rtfFormat();
const ExportFormat &texFormat();

// The chosen name, with the default extension appended when it has no
// extension at all; any other extension is kept.
QString exportFileName(const QString &chosen, const QString &defaultExtension);

// An empty document (no text in its one line) is not exported.
bool hasExportableText(const QStringList &lines);
