#pragma once

#include <QString>

// Where the program tells the stall watchdog what it is doing: the commands
// the user starts and the long work that runs. Without a watchdog (the
// usual case) the notes go nowhere and cost a pointer test. Called on the
// user-interface thread only.
namespace StallNotes {

class Listener {
public:
    virtual ~Listener() = default;
    virtual void commandStarted(const QString &menuText) = 0;
    virtual void workStarted(const QString &what) = 0;
    virtual void workEnded(const QString &what) = 0;
};

// The watchdog listens from here on; nullptr stops it.
void setListener(Listener *listener);
bool listening();

void commandStarted(const QString &menuText);
void workStarted(const QString &what);
void workEnded(const QString &what);

} // namespace StallNotes
