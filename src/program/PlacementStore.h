#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// Where and how a window was shown when it was last closed.
struct WindowPlacement {
    enum class ShowState { Normal, Minimized, Maximized };

    ShowState showState = ShowState::Normal;
    QRect normalGeometry;        // position and size while neither minimised nor maximised
    QPoint minimizedPosition;
    QPoint maximizedPosition;
    QSize screenResolution;      // size of the screen the placement was taken on

    friend bool operator==(const WindowPlacement &, const WindowPlacement &) = default;
};

// The window placement store kalvero.xml: root element "Configuration" with
// one element per window class, named after its storage path ("fMain\" is
// kept in element "fMain_"). Everything else in the file, written by anyone,
// is kept as it was when the store is saved.
//
// A window's element holds one child element per value, its text the value:
// Minimized and Maximized ("TRUE"/"FALSE"; both false is the normal state),
// NormalLeft, NormalTop, NormalWidth, NormalHeight, MinimizedLeft,
// MinimizedTop, MaximizedLeft, MaximizedTop, ScreenWidth, ScreenHeight.
class PlacementStore {
public:
    // Loads the file if it exists; a damaged file counts as an empty store.
    explicit PlacementStore(QString path);

    QString path() const { return m_path; }

    // Nothing when the window class has no placement yet or when any of its
    // values is missing or unreadable (a half placement is worse than none).
    std::optional<WindowPlacement> read(const QString &storagePath) const;
    void write(const QString &storagePath, const WindowPlacement &placement);

    // Writes the whole store in one step (temporary file renamed over the old
    // one); false, with errorString(), when that fails.
    bool save();
    QString errorString() const { return m_error; }

    // The storage path with every character that may not stand in an XML
    // element name replaced by '_'.
    static QString elementName(const QString &storagePath);
    // TRUE, YES, Y and FALSE, NO, N in any case; anything else is no answer.
    static std::optional<bool> parseBool(const QString &text);

    // A parsed element; whitespace between elements is not kept.
    struct Element {
        QString name;
        std::vector<std::pair<QString, QString>> attributes;
        QString text;
        std::vector<Element> children;
    };

private:
    QString m_path;
    QString m_error;
    Element m_root;
};
