# Precompiled headers: the Qt and standard headers almost every file of the
# program and its tests includes, parsed once per target instead of once
# per file. Off with -DKALVERO_PCH=OFF (to check that every file includes
# what it uses).
option(KALVERO_PCH "Precompile the Qt and standard headers" ON)

set(KALVERO_CORE_PCH
  <QByteArray> <QByteArrayView> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QObject> <QString> <QStringList> <QStringView>
  <algorithm> <functional> <memory> <optional> <vector>)
set(KALVERO_GUI_PCH ${KALVERO_CORE_PCH}
  <QAction> <QApplication> <QDialog> <QLabel> <QMenu> <QPushButton> <QWidget>
  <Qsci/qsciscintilla.h>)

# Gives target the program's precompiled headers for its kind (CORE or GUI).
function(kalvero_precompile target kind)
  if(KALVERO_PCH)
    target_precompile_headers(${target} PRIVATE ${KALVERO_${kind}_PCH})
  endif()
endfunction()
