// The window placement store kalvero.xml.
#include "FuzzSupport.h"

#include "program/PlacementStore.h"

// Reads four window placements from the fuzzed file, writes and saves a new one, then checks a
// fresh store over that path reads it back and leaves the four unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    const QString path = fuzz::writeScratchFile(QStringLiteral("kalvero.xml"), bytes);

    PlacementStore store(path);
    const QStringList windows = {QStringLiteral("fMain\\"), QStringLiteral("fOptions"),
                                 QStringLiteral("a"), QStringLiteral("fMDI")};
    // Absent placements are kept as empty optionals, so a window missing before the save must
    // still be missing after it.
    std::vector<std::optional<WindowPlacement>> before;
    for (const QString &window : windows)
        before.push_back(store.read(window));

    // A placement written is read back after saving, and the others stay.
    WindowPlacement placement;
    // Negative coordinates catch a save that drops signs.
    placement.showState = WindowPlacement::ShowState::Maximized;
    placement.normalGeometry = QRect(-5, 7, 300, 200);
    placement.minimizedPosition = QPoint(1, 2);
    placement.maximizedPosition = QPoint(-4, -4);
    placement.screenResolution = QSize(1920, 1080);
    store.write(QStringLiteral("fFuzz"), placement);
    FUZZ_CHECK(store.save());
    // A fresh store sees only what the save wrote to disk.
    PlacementStore again(path);
    FUZZ_CHECK(again.read(QStringLiteral("fFuzz")) == placement);
    for (qsizetype i = 0; i < windows.size(); ++i)
        FUZZ_CHECK(again.read(windows[i]) == before[size_t(i)]);
    return 0;
}
