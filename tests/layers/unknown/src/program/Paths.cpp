// Reaches into the unplaced folder; generated includes beside it are fine.
#include "stray/X.h"
#include "gen/ui_Paths.h"
#include "moc_Paths.cpp"
