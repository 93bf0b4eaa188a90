/*
 * Supplies the real key questions and one switch point. current() returns the installed
 * replacement when there is one, otherwise a RealKeyDialogs kept for the life of the program.
 */
#include "tools/KeyDialogs.h"

#include "tools/TfPassNum.h"
#include "tools/TfPassString.h"

namespace {

class RealKeyDialogs : public KeyDialogs {
public:
    std::optional<int> askNumber(QWidget *parent) override
    {
        TfPassNum dialog(parent);
        dialog.setValue(0);
        // Any result other than Accepted, including closing the window, gives nothing.
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.value();
    }
    std::optional<QString> askPassword(QWidget *parent) override
    {
        TfPassString dialog(parent);
        dialog.setPassword(QString());
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.password();
    }
};

KeyDialogs *g_installed = nullptr;

} // namespace

KeyDialogs &KeyDialogs::current()
{
    // Built on the first call. The installed pointer is only borrowed and never deleted here.
    static RealKeyDialogs real;
    return g_installed ? *g_installed : real;
}

void KeyDialogs::install(KeyDialogs *dialogs) { g_installed = dialogs; }
