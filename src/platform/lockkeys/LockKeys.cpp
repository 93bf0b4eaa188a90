/*
 * Reads the Num, Caps and Scroll Lock states. On X11 it asks XKB about named indicators on the
 * application's display; on Windows it reads each key's toggle bit. Elsewhere, or with no X
 * display, it gives nothing.
 */
#include "platform/lockkeys/LockKeys.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#if defined(KALVERO_HAVE_X11)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace LockKeys {

std::optional<State> current()
{
#if defined(KALVERO_HAVE_X11)
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    // Indicators are looked up by name: their order depends on the keymap.
    auto isOn = [display](const char *name) {
        Bool on = False;
        // With only_if_exists set, a name the server has never interned gives None, which counts
        // as off, and no atom is created.
        const Atom atom = XInternAtom(display, name, True);
        return atom != None && XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)
               && on;
    };
    return State{isOn("Num Lock"), isOn("Caps Lock"), isOn("Scroll Lock")};
#elif defined(Q_OS_WIN)
    // The low bit of GetKeyState is set while the key is toggled on.
    return State{(GetKeyState(VK_NUMLOCK) & 1) != 0, (GetKeyState(VK_CAPITAL) & 1) != 0,
                 (GetKeyState(VK_SCROLL) & 1) != 0};
#else
    return std::nullopt;
#endif
}

} // namespace LockKeys
