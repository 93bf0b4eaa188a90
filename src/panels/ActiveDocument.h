#pragma once

#include <functional>

class DocumentWindow;

// How a panel finds the document it works on: the active document window,
// or nothing when none is open.
using ActiveDocument = std::function<DocumentWindow *()>;
