#pragma once

#include <QString>

#include <optional>

// The text files under doc/ beside the program (what's new, known bugs).
namespace DocFile {

// The file's text, read as Windows-1250 with its line breaks as '\n';
// nothing, and the program's file error in *error, when it cannot be read.
std::optional<QString> read(const QString &path, QString *error);

} // namespace DocFile
