#pragma once

#include <QString>

// A modal message box with the error icon, Text and one "OK" button. Window messages go on being
// handled while it is open; it returns when the user closes it, and the window that was active
// before is in front again.
void ShowErrorBox(const QString& Title, const QString& Text);

// The box the program uses for its own checks of the user's input: titled "Error".
void ShowErrorMessage(const QString& Text);

// A notice of the program to the user: a modal box like the one above, titled with the
// application's title, with the warning icon. Given ShownAtMostMs, the box closes by itself once
// it has been open that long, for a program that ends after it and must not wait for ever.
void ShowNotice(const QString& Text, int ShownAtMostMs = 0);
