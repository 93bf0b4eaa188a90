/*
 * Opens the settings store and colour schemes from AppPaths; the destructor is defined here, where
 * HighlighterSet is a complete type.
 */
#include "program/ProgramContext.h"

#include "program/AppPaths.h"
#include "program/HighlighterSet.h"

ProgramContext::ProgramContext()
    : store(AppPaths::iniFile()),
      m_highlighters(std::make_unique<HighlighterSet>(AppPaths::settingsDir()))
{
}

ProgramContext::~ProgramContext() = default;
