// A folder nobody placed in the table of layers.
#include "stray/X.h"
