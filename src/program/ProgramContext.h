#pragma once

#include "program/MruList.h"
#include "program/ProgramValues.h"
#include "program/Settings.h"
#include "program/SettingsStore.h"

#include <QString>

#include <memory>

class HighlighterSet;

// What the windows and feature builders of one running program share: the
// options in force and the store they come from, the program-wide values,
// both recent-files lists and the ten highlighters. The frame owns one;
// a test makes its own to build a document window without a frame.
class ProgramContext {
public:
    // Settings file and colour schemes from the program folder (AppPaths).
    ProgramContext();
    ~ProgramContext();
    ProgramContext(const ProgramContext &) = delete;
    ProgramContext &operator=(const ProgramContext &) = delete;

    SettingsStore store;
    Settings settings;
    ProgramValues values;
    MruList cMRUList;
    MruList cMRUListHex;

    // Every document shares these objects, so a colour change shows everywhere.
    const HighlighterSet &highlighters() const { return *m_highlighters; }
    HighlighterSet &highlighters() { return *m_highlighters; }

    // The number of the next untitled document, text or hex.
    int nextUntitledNumber() { return ++values.NewDocNo; }

private:
    std::unique_ptr<HighlighterSet> m_highlighters;
};
