#pragma once

#include "html/Markup.h"

#include <QString>

// A snippet is one string: the first "|" splits it into the text put before
// the selection and the text put after it; anything after a second "|" is
// dropped. A snippet without "|" is all "before".
namespace SnippetText {

struct Parts {
    QString before;
    QString after;
    bool operator==(const Parts &) const = default;
};

Parts split(const QString &snippet);

// A tree item's snippet around the selection, as one edit: before +
// selection + after, the caret right after the selection (also when the
// after part holds a line break).
Markup treeInsertion(const QString &snippet, const QString &selection);

// The PHP list's two edits: first the before part in place of the
// selection, then the selection and the after part at the caret; the caret
// goes back to where the first edit left it, in front of the selection.
struct TwoSteps {
    QString first;
    QString second;
    bool operator==(const TwoSteps &) const = default;
};
TwoSteps phpInsertion(const QString &snippet, const QString &selection);

} // namespace SnippetText
