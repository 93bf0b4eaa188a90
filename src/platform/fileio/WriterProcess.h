#pragma once

#include <QString>

// Names the process that writes a file so that a later process can tell
// whether it still runs: a process id alone may be given to another process
// after a reboot or once the first has ended, so the stamp also holds the
// boot and the moment the process started.
QString thisProcessStamp();

// False only when the process the stamp names has surely ended: the machine
// booted since, no process has its id, or the one that has it started at
// another moment. A stamp that cannot be read counts as running.
bool processStillRuns(const QString &stamp);
