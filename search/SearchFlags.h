#pragma once

// The two process-wide flags of the search run. Every reader and writer runs on the user-interface
// thread, so nothing is locked.

// Set by Stop, by a close of the main window, by a refused input check and by a page that could not
// be got; the search run tests it at fixed points and ends once it finds it set. A run clears it
// when it starts.
extern bool StopRequested;

// Set when the browser control reports that a navigation has completed; cleared by the page
// retrieval after each request and after each wait.
extern bool NavigationDone;
