#pragma once

#include <optional>

// The state of the three lock keys, where the platform tells it.
namespace LockKeys {

struct State {
    bool numLock = false;
    bool capsLock = false;
    bool scrollLock = false;
};

// Nothing when the platform cannot tell (no X server, headless).
std::optional<State> current();

} // namespace LockKeys
