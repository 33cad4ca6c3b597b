#pragma once

// The four keyword boxes of the main window, remembered in "keys.dat".
void RestoreKeywords();
void SaveKeywords();
