#pragma once

#include <QString>

// A modal message box with the error icon, Text and one "OK" button. Window messages go on being
// handled while it is open; it returns when the user closes it.
void ShowErrorBox(const QString& Title, const QString& Text);

// The box the program uses for its own checks of the user's input: titled "Error".
void ShowErrorMessage(const QString& Text);

// A notice of the program to the user: a modal box titled with the application's title, with the
// warning icon, Text and one "OK" button.
void ShowNotice(const QString& Text);
