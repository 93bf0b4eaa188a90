#pragma once

#include "program/MruList.h"
#include "program/ProgramValues.h"
#include "program/Settings.h"
#include "program/SettingsStore.h"

#include <QString>
#include <QStringList>

#include <memory>

class HighlighterSet;

// What the windows and feature builders of one running program share: the
// options in force and the store they come from, the program-wide values,
// both recent-files lists and the ten highlighters. The frame owns one;
// a test makes its own to build a document window without a frame.
class ProgramContext {
public:
    // Settings file and colour schemes from the settings folder (AppPaths).
    ProgramContext();
    ~ProgramContext();
    ProgramContext(const ProgramContext &) = delete;
    ProgramContext &operator=(const ProgramContext &) = delete;

    SettingsStore store;
    Settings settings;
    ProgramValues values;
    MruList cMRUList;
    MruList cMRUListHex;
    // The search histories, newest first; they live while the program runs.
    QStringList searchHistory;
    QStringList replaceHistory;
    // The selection a selection-only search from the start of its scope
    // remembered, as character indexes; a search that goes on from the caret
    // stays inside it. Negative while none is (never, or the last such
    // search had nothing selected): going on searches the whole text.
    struct SearchBounds {
        qsizetype start = -1;
        qsizetype end = -1;
    } searchBounds;

    // Every document shares these objects, so a colour change shows everywhere.
    const HighlighterSet &highlighters() const { return *m_highlighters; }
    HighlighterSet &highlighters() { return *m_highlighters; }

    // The number of the next untitled document, text or hex.
    int nextUntitledNumber() { return ++values.NewDocNo; }

private:
    std::unique_ptr<HighlighterSet> m_highlighters;
};
