#pragma once

#include <QtGlobal>

#include <optional>

// Whether markup of a given length, in UTF-16 code units, may be built and
// put into the text: asked before building anything whose size the user
// chooses, so that a size the memory cannot hold is refused, not attempted.
namespace MarkupRoom {

// The most one insertion may hold, whatever the memory: far beyond any page
// typed by hand, and well within what the editor's counts take.
constexpr qint64 MaxLength = qint64(256) * 1024 * 1024;

// The bytes building and putting in length code units takes at worst.
qint64 memoryFor(qint64 length);

// Nothing for length: too long to count. Nothing for available: the memory
// left is not known, and only MaxLength limits.
bool fits(std::optional<qint64> length, std::optional<qint64> available);

} // namespace MarkupRoom
