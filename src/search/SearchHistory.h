#pragma once

#include <QString>
#include <QStringList>

namespace SearchHistory {

// How many entries a history keeps once a dialog closes.
constexpr int kKept = 10;

// A dialog closed with OK: a non-empty text goes to the top of its list,
// leaving its old place if it had one; the list keeps its first kKept entries.
QStringList withText(const QStringList &history, const QString &text);

} // namespace SearchHistory
