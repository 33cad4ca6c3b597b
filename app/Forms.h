#pragma once

class TPageSource;

// Creates the site list and the keyword file, then the three windows over them in their order:
// the main window (which restores the keywords), the Site Manager (which loads the site list),
// the Add new site dialog. Each window follows the site list's announcements, so the main
// window's site selector shows the list once it is loaded, and the main window shows the search
// settings that the Site Manager's settings dialog keeps. Then a notice names each data file
// that was read only in part (cut at a NUL byte), and "keys.dat" when a keyword is longer than
// its box holds. The program's start-up calls it, and so can tests, which may give the main window
// the page source its runs take their pages from (TForm1).
void CreateForms(TPageSource* Pages = nullptr);

// Destroys the three windows, then the data behind them.
void DestroyForms();
