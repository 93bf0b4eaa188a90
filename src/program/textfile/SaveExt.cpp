/*
 * Maps a save dialog's file type number to an extension through a fixed table and puts that
 * extension on a path's file name.
 */
#include "program/textfile/SaveExt.h"

#include <array>

namespace SaveExt {

QString forFileType(int fileType, const QString &unchanged)
{
    static const std::array<const char *, 10> extensions = {
        ".c", ".css", ".f", ".html", ".java", ".js", ".pas", ".php", ".tex", ""};
    if (fileType < 1 || fileType > 10)
        return unchanged;
    return QString::fromLatin1(extensions[fileType - 1]);
}

QString apply(const QString &path, const QString &ext)
{
    if (ext.isEmpty())
        return path;
    const qsizetype nameStart =
        std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
    // A dot counts only inside the name part: "dir.v/notes" gets ".c" appended, while "a/b.txt"
    // becomes "a/b.c".
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot >= nameStart)
        return path.left(dot) + ext;
    return path + ext;
}

} // namespace SaveExt
