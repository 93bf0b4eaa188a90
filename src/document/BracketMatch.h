#pragma once

#include <QByteArrayView>

#include <functional>
#include <optional>

// Bracket pairs: which characters count, and finding a bracket's partner in
// the editor's UTF-8 buffer (brackets are ASCII, so bytes can be scanned).
namespace BracketMatch {

// The eight characters looked at: ( ) < > [ ] { }.
bool isBracket(char c);
// The three highlighted pairs; angle brackets belong to none. Returns the
// partner character of an opening or closing bracket of a pair, or 0.
char partnerOf(char c);
bool opens(char c);

// The position of the partner of the bracket at `position`, scanning forward
// from an opening bracket and backward from a closing one, counting nesting.
// Brackets for which `passOver` says so (inside strings and comments) do not
// count. Nothing when the text ends first.
std::optional<qsizetype> findPartner(QByteArrayView text, qsizetype position,
                                     const std::function<bool(qsizetype)> &passOver);

} // namespace BracketMatch
