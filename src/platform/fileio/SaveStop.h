#pragma once

// Lets a test end the program with kill -9 at an exact point of a marked
// save (a document's, see WriteOptions::markFolder): when
// the environment variable KALVERO_TEST_SAVE_STOP names the point, the writer
// prints "save stopped: <point>" on the standard error and waits there until
// it is killed. Without the variable it costs one look at it per save.
void stopSaveHereIfAsked(const char *point);
