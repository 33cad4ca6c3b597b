#pragma once

// The four keyword boxes of the main window, remembered in "keys.dat": one line per box, from
// the leftmost box to the rightmost.

// Fills the boxes from "keys.dat", if there is one. A file of fewer than four lines fills the
// boxes it has lines for and then fails with "List index out of bounds (N)".
void RestoreKeywords();

// Writes the boxes to "keys.dat". A box whose text is still the one restored keeps the restored
// bytes. A "keys.dat" that existed but could not be read by RestoreKeywords is left as it is.
void SaveKeywords();
