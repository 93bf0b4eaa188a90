#pragma once

#include <QtGlobal>

#include <climits>

// The editor control tells the places of its changes as int: in a text past
// 2 GiB they wrap around. In a text under 4 GiB only one place fits what is
// told, and that is the one meant.
constexpr qint64 widePosition(int told, qint64 textLength)
{
    return textLength > INT_MAX ? qint64(quint32(told)) : qint64(told);
}
