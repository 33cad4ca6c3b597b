#pragma once

// The program once its application object is set up: creates the windows, shows the main window,
// handles window messages until the program is asked to end, destroys the windows and gives the
// exit code.
int RunProgram();
