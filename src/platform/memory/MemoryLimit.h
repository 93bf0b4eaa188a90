#pragma once

#include <QtGlobal>

#include <optional>

// How many more bytes this process can still take before the system or its
// own limits refuse: the smaller of the memory the system has available and
// what is left of the address-space limit. Nothing when neither is known.
std::optional<qint64> memoryAvailable();
