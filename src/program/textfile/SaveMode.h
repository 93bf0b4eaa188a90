#pragma once

// The program-wide setting "SaveMode": the code page a text document is
// written in. A hand-edited settings file may hold another number; it is kept
// as it is, and the encoder takes it as SaveModeWindows1250.
enum SaveMode : int { SaveModeWindows1250 = 1, SaveModeIso88592 = 2, SaveModeUtf8 = 3 };
