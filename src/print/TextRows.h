#pragma once

#include <QStringView>

#include <functional>
#include <vector>

// How a printed line is cut into rows at the right margin.
namespace TextRows {

struct Row {
    int start = 0;
    int length = 0;
    bool operator==(const Row &) const = default;
};

// Whether the characters [start, start + length) fit in one row; a piece
// that fits still fits when shortened.
using Fits = std::function<bool(int start, int length)>;

// The rows of text: with wrap, each the longest piece that fits (at least
// one character), broken after its last space when one lies inside it and
// not after half a surrogate pair; without wrap, one row cut at the margin
// (possibly empty). An empty text is one empty row. rowGuess, about the
// characters of a row, steers the search so that each measurement covers
// about a row, never the rest of a long paragraph.
std::vector<Row> cut(QStringView text, bool wrap, int rowGuess, const Fits &fits);

} // namespace TextRows
