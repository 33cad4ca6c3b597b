#pragma once

class TSearchEngine;

// The search engine that the program searches with, for the window and the command line alike.
// Each engine has a folder of its own, found by cmake/SearchEngines.cmake, which makes this
// function's definition.
TSearchEngine& SearchEngine();
