#pragma once

// Mouse rocker gestures over the page: holding the right button and clicking
// the left goes back, holding the left and clicking the right goes forward.
// Plain clicks pass through; the release that ends a gesture does not reach
// the page (nor the right release that follows going back, so the page's
// menu does not open).
class RockerGesture {
public:
    enum class Button { Left, Right };
    enum class Action { None, Back, Forward };

    struct Outcome {
        Action action = Action::None;
        bool swallow = false; // keep the event from the page
        bool operator==(const Outcome &) const = default;
    };

    Outcome press(Button button);
    // canGoBack / canGoForward: whether the window's buttons are enabled; the
    // gesture ends (and its release is kept from the page) either way.
    Outcome release(Button button, bool canGoBack, bool canGoForward);

private:
    enum class State { Idle, RightHeld, LeftHeld };
    State m_state = State::Idle;
    bool m_swallowRightRelease = false;
};
