/*
 * Halts the process forever at the named save point when the environment variable asks for it.
 */
#include "platform/fileio/SaveStop.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>

#include <unistd.h>

void stopSaveHereIfAsked(const char *point)
{
    if (qgetenv("KALVERO_TEST_SAVE_STOP") != point)
        return;
    std::fprintf(stderr, "save stopped: %s\n", point);
    std::fflush(stderr);
    for (;;)
        ::pause();
}
