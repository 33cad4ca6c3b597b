/*
 * Shared helpers for the fixed-size tool windows: window flags, caption, font, size and centring;
 * icon buttons at fixed places; and the modifier test behind their Enter and Esc keys.
 */
#include "sites/ToolWindow.h"

#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include "platform/WindowPlacement.h"

void SetUpToolWindow(QWidget* Window, const QString& Caption, QSize Size,
                     const QString& FontFamily) {
  Window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
  // Closing this window is then not counted when Qt decides whether the last window has closed.
  Window->setAttribute(Qt::WA_QuitOnClose, false);
  Window->setWindowTitle(Caption);
  SetWindowFont(Window, FontFamily);
  Window->setFixedSize(Size);
  CentreOnDesktop(Window);
}

QPushButton* MakePictureButton(QWidget* Parent, const QString& Caption, const QString& Picture,
                               const QRect& Place) {
  auto* Button = new QPushButton(QIcon(Picture), Caption, Parent);
  Button->setGeometry(Place);
  Button->setAutoDefault(true);
  return Button;
}

bool IsPlainKeyPress(const QKeyEvent* Event) {
  // Only Shift, Ctrl and Alt are masked, so the keypad's Enter, which carries Qt::KeypadModifier,
  // still counts as plain.
  return (Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
         Qt::NoModifier;
}
