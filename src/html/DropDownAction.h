#pragma once

#include <QWidgetAction>

class QMenu;

// A toolbar item that opens its menu when clicked (not a split button), for
// any toolbar it is linked into.
class DropDownAction : public QWidgetAction {
    Q_OBJECT
public:
    // The item shows its icon, or its text when it has none.
    DropDownAction(QMenu *menu, QObject *parent);

    QMenu *dropDown() const { return m_menu; }

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    QMenu *m_menu;
};
