#pragma once

// Creates the three windows in their order: the main window, the Site Manager, the Add new site
// dialog. The program's start-up calls it, and so can tests.
void CreateForms();

// Destroys the three windows.
void DestroyForms();
