#pragma once

class TSearchEngine;

// The search engine that the program searches with, for the window and the command line alike.
// Each engine has a folder of its own (google/); adding one is adding its folder and naming it
// here and in the list of engine folders of the top CMakeLists.txt.
TSearchEngine& SearchEngine();
