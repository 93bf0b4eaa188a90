#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

// Writes a whole file in one step: the data goes to a temporary file in the
// target's folder, which then replaces the target. A symbolic link is
// followed, so the link stays and its target gets the new content; an existing
// file keeps its permissions. On failure the old file is untouched and
// *error gets the platform's error text.
bool writeFileAtomically(const QString &path, QByteArrayView data, QString *error);

// The same for content produced piece by piece: produce gets a sink to hand
// the pieces to, and may report its own failure by returning false (with
// *error set), which leaves the old file untouched as well.
using ByteSink = std::function<void(const char *, qsizetype)>;
bool writeFileAtomically(const QString &path,
                         const std::function<bool(const ByteSink &, QString *)> &produce,
                         QString *error);

// The file a write to path really changes: path itself, or the end of its
// chain of symbolic links.
QString resolveWriteTarget(const QString &path);
