#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The skeleton documents of "Szablony HTML/XHTML", kept in kvr.rcc beside the
// program as resources of type HTML (":/kvr/HTML/<name>").
namespace HtmlTemplates {

struct Entry {
    const char *item;  // the menu item
    QString caption;
    QString resource;
};
// In menu order; a separator stands before the XHTML one.
const QList<Entry> &all();

QString resourcePath(const QString &resourceName);

// The resource's text in Windows-1250, split into lines at CR LF, CR or LF;
// a line break at the very end closes the last line and adds none.
QStringList lines(QByteArrayView bytes);

// The lines of a template, or nothing and *error naming the resource when
// kvr.rcc or the resource in it is missing.
std::optional<QStringList> read(const QString &resourceName, QString *error);

} // namespace HtmlTemplates
