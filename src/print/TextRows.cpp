#include "print/TextRows.h"

#include <algorithm>

namespace TextRows {

namespace {

// The longest length in [0, available] for which fits(start, length)
// holds. It gallops from guess, so each probe is about a row long.
int longestFit(int available, int start, int guess, const Fits &fits)
{
    int low = 0;              // the longest length known to fit
    int high = available + 1; // the shortest length known not to fit
    int probe = std::clamp(guess, 1, available);
    if (fits(start, probe)) {
        low = probe;
        for (int step = probe; low < available; step *= 2) {
            probe = std::min(available, low + step);
            if (!fits(start, probe)) {
                high = probe;
                break;
            }
            low = probe;
        }
    } else {
        high = probe;
        while (high > 1) {
            probe = high / 2;
            if (fits(start, probe)) {
                low = probe;
                break;
            }
            high = probe;
        }
    }
    while (high - low > 1) {
        const int mid = low + (high - low) / 2;
        if (fits(start, mid))
            low = mid;
        else
            high = mid;
    }
    return low;
}

} // namespace

std::vector<Row> cut(QStringView text, bool wrap, int rowGuess, const Fits &fits)
{
    const int n = int(text.size());
    if (n == 0)
        return {Row{0, 0}};
    if (fits(0, n))
        return {Row{0, n}};
    if (!wrap)
        return {Row{0, longestFit(n, 0, rowGuess, fits)}};
    std::vector<Row> rows;
    int start = 0;
    while (start < n) {
        int length = std::max(1, longestFit(n - start, start, rowGuess, fits));
        if (start + length < n) {
            const qsizetype blank = text.first(start + length).lastIndexOf(u' ');
            if (blank > start)
                length = int(blank) - start + 1;
            if (length > 1 && text[start + length - 1].isHighSurrogate())
                --length;
        }
        rows.push_back(Row{start, length});
        start += length;
    }
    return rows;
}

} // namespace TextRows
