#pragma once

// Qt's own texts (file, colour and font dialogs, standard buttons, the context
// menu of a text field) in Polish, whatever the system's language: the
// program's interface is Polish throughout. Called once after the application
// object exists; false when Qt's Polish translation file cannot be loaded (the
// dialogs then stay English, nothing else changes).
bool installQtTranslations();
