#pragma once

// Quillon started with arguments (see ReadCommandLine): prints the usage for --help (exit status
// 0), or what is wrong and the usage on standard error for a usage error (2); a file or folder
// that cannot be written (CheckOutputs) is one, found before anything is searched, and its
// message comes without the usage. Otherwise searches once with no window on screen (the offscreen
// platform): the search run of the main window, kept in the history as the window keeps its runs,
// with the rows written as CSV and the messages that the window would show in boxes written to
// standard error. A question of the search service ends the run, with a message that says how to
// start the window that can answer it. Exit status 0 when the run finished, its rows were written
// and the run was kept in the history, else 1 (the rows are written all the same).
//
// The search host is --host, else QUILLON_SEARCH_HOST, else the built-in one; the data folder
// is QUILLON_DATA_DIR when that is set, else the program's folder.
int RunCommandLine(int Argc, char** Argv);
