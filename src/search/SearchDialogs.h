#pragma once

#include "search/EditorSearch.h"
#include "search/Enclose.h"
#include "search/ListGrid.h"
#include "search/TTextSearchDialog.h"

#include <QPoint>
#include <QRect>

#include <optional>

class QWidget;

// What "Seria zamian" gives back when it closes with OK.
struct SeriesChoice {
    ListGrid::Rows rows;
    bool caseSensitive = true;
    bool prompt = false;
    bool selectedOnly = false;
    bool fromCaret = false;
    bool backward = false; // in force even while disabled
    bool keepList = false; // "Zachowaj ustawienia"
};

// Every dialog of the search commands goes through here, so that tests can
// answer them without a modal loop. The real ones are made for one use,
// except the replace question, which lives until its run ends.
class SearchDialogs {
public:
    virtual ~SearchDialogs() = default;

    // "Znajdź tekst", or "Zamień tekst" when replacing; nothing when cancelled.
    virtual std::optional<SearchDialogState> askSearch(QWidget *parent, const SearchDialogState &state,
                                                       bool replacing) = 0;
    // "Potwierdź zamianę" beside the occurrence (screen coordinates).
    virtual ReplaceAction askReplace(QWidget *parent, const QString &searchText,
                                     QPoint occurrenceTop, int lineHeight, const QRect &client) = 0;
    // The replace run is over: its question box goes.
    virtual void endReplaceRun() = 0;
    // "Idź do linii": the number typed; nothing when cancelled.
    virtual std::optional<int> askLine(QWidget *parent) = 0;
    // "Ujmij"; nothing when cancelled.
    virtual std::optional<Enclosure> askEnclosure(QWidget *parent) = 0;
    // "Seria zamian", opened with the SaveMultiCh setting; nothing when not closed with OK.
    virtual std::optional<SeriesChoice> askSeries(QWidget *parent, bool keepList) = 0;

    static SearchDialogs &current();
    // Tests put their own answers in place; nullptr restores the real dialogs.
    static void install(SearchDialogs *dialogs);
};
