#pragma once

#include <QtGlobal>

// Whether the process at the other end of a connected local socket runs as the same user as
// this one. On Unix the kernel reports the peer's user id; on Windows the named pipe's access
// list (QLocalServer::UserAccessOption) already admits nobody else, so every peer passes.
bool peerIsSameUser(qintptr socketDescriptor);
