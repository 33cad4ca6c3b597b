#pragma once

#include <QString>

class QWidget;

// Gives Window and all its controls the font FontFamily, 11 pixels high.
void SetWindowFont(QWidget* Window, const QString& FontFamily);

// Places Window in the centre of the desktop.
void CentreOnDesktop(QWidget* Window);

// Places Window in the centre of the window it belongs to (its parent's window), within that
// window's screen, or in the centre of the desktop when it has none.
void CentreOnParent(QWidget* Window);

// Shows a window without blocking the others and brings it to the front.
void BringToFront(QWidget* Window);
