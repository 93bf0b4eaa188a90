#include "program/stall/StallNotes.h"

namespace StallNotes {

namespace {
// The one event loop of the program has one watchdog.
Listener *g_listener = nullptr;
} // namespace

void setListener(Listener *listener)
{
    g_listener = listener;
}

bool listening()
{
    return g_listener != nullptr;
}

void commandStarted(const QString &menuText)
{
    if (g_listener)
        g_listener->commandStarted(menuText);
}

void workStarted(const QString &what)
{
    if (g_listener)
        g_listener->workStarted(what);
}

void workEnded(const QString &what)
{
    if (g_listener)
        g_listener->workEnded(what);
}

} // namespace StallNotes
