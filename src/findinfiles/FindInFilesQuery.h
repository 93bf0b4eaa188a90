/*
 * The fields the dialog "Szukaj w plikach" asks for.
 */
#pragma once

#include <QString>

// What the dialog "Szukaj w plikach" asks for.
struct FindInFilesQuery {
    QString searchText;
    QString replaceText;
    QString folder;
    QString mask;
    bool subfolders = true;
    bool matchCase = false;
    bool wholeWords = false;
    bool regex = false;

    // Compares every field but replaceText: queries that differ only in the replacement search the
    // same.
    bool sameSearch(const FindInFilesQuery &o) const
    {
        return searchText == o.searchText && folder == o.folder && mask == o.mask && subfolders == o.subfolders
               && matchCase == o.matchCase && wholeWords == o.wholeWords && regex == o.regex;
    }
};
