/*
 * Tracks which button started a hold and turns a release of the other button into back or forward.
 */
#include "preview/RockerGesture.h"

RockerGesture::Outcome RockerGesture::press(Button button)
{
    if (m_state == State::Idle)
        m_state = button == Button::Right ? State::RightHeld : State::LeftHeld;
    return {};
}

RockerGesture::Outcome RockerGesture::release(Button button, bool canGoBack, bool canGoForward)
{
    // Every check in turn, each seeing what the ones before it changed.
    Outcome outcome;
    const bool right = button == Button::Right;
    if (right && m_state == State::RightHeld)
        m_state = State::Idle;
    if (!right && m_state == State::LeftHeld)
        m_state = State::Idle;
    if (right && m_swallowRightRelease) {
        m_swallowRightRelease = false;
        outcome.swallow = true;
    }
    // On a left release while the right is held, the right button is still down, so its coming
    // release is marked to be swallowed too, which keeps the page menu shut.
    if (!right && m_state == State::RightHeld) {
        if (canGoBack)
            outcome.action = Action::Back;
        m_state = State::Idle;
        m_swallowRightRelease = true;
        outcome.swallow = true;
    }
    // No flag is set here: after going forward, the left release finds the state Idle and passes
    // through to the page.
    if (right && m_state == State::LeftHeld) {
        if (canGoForward)
            outcome.action = Action::Forward;
        m_state = State::Idle;
        outcome.swallow = true;
    }
    return outcome;
}
