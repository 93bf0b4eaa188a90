#pragma once

#include <QString>

#include <utility>

// A new widget with its object name: dialogs name their fields so that
// tests and settings can find them.
template <typename Widget, typename... Args>
Widget *namedWidget(const char *name, Args &&...args)
{
    auto *widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
