#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QKeyEvent;
class QPushButton;
class QWidget;

// Makes Window a tool window of the given fixed size: a small title bar with only a close box,
// all its controls in FontFamily at 11 pixels, centred on the desktop until the user moves it.
// Closing it only hides it; it never ends the program.
void SetUpToolWindow(QWidget* Window, const QString& Caption, QSize Size,
                     const QString& FontFamily);

// A button with a picture, placed at Place within Parent. Enter presses it while it has the focus.
QPushButton* MakePictureButton(QWidget* Parent, const QString& Caption, const QString& Picture,
                               const QRect& Place);

// Whether Event is a press of a key held with neither Shift, Ctrl nor Alt, as a tool window's own
// keys (Enter, Esc) are pressed.
bool IsPlainKeyPress(const QKeyEvent* Event);
