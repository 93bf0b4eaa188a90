#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The text tools work on the single-byte (Windows-1250) form of a text: one
// byte per character, a line break as CR LF. A character the code page does
// not hold becomes "?" on the way in, so it does not come back, even from a
// tool that leaves every byte alone.
namespace SingleByteForm {

// A tool: the new single-byte text, or nothing to leave the text as it was.
using Transform = std::function<std::optional<QByteArray>(const QByteArray &singleByte)>;

// The text through the tool, converted there and back.
std::optional<QString> apply(const QString &text, const Transform &transform);

} // namespace SingleByteForm
