/*
 * Compares the effective user id of this process with the peer's user id, which the kernel reports
 * through SO_PEERCRED on Linux or getpeereid on other Unix.
 */
#include "platform/instance/PeerCredentials.h"

#if defined(Q_OS_UNIX)
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#endif

bool peerIsSameUser(qintptr socketDescriptor)
{
#if defined(Q_OS_LINUX)
    ucred peer{};
    socklen_t size = sizeof peer;
    // A failed query or a short reply counts as another user.
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0
        || size != sizeof peer)
        return false;
    return peer.uid == ::geteuid();
#elif defined(Q_OS_UNIX)
    uid_t peerUid = 0;
    gid_t peerGid = 0;
    if (::getpeereid(int(socketDescriptor), &peerUid, &peerGid) != 0)
        return false;
    return peerUid == ::geteuid();
#else
    Q_UNUSED(socketDescriptor);
    return true;
#endif
}
