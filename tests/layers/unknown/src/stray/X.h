// A folder nobody placed in the table of layers.
#pragma once
