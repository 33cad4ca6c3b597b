/*
 * Sets a window's font, centres it on the primary screen or on its parent's window within that
 * window's screen, and brings it forward.
 */
#include "platform/WindowPlacement.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

void SetWindowFont(QWidget* Window, const QString& FontFamily) {
  QFont Font(FontFamily);
  Font.setPixelSize(11);
  Window->setFont(Font);
}

void CentreOnDesktop(QWidget* Window) {
  const QScreen* Screen = QGuiApplication::primaryScreen();
  // Without a primary screen the window stays where it is.
  if (Screen == nullptr) return;
  QRect Place = Window->geometry();
  Place.moveCenter(Screen->availableGeometry().center());
  Window->move(Place.topLeft());
}

void CentreOnParent(QWidget* Window) {
  const QWidget* Parent = Window->parentWidget() ? Window->parentWidget()->window() : nullptr;
  if (Parent == nullptr || !Parent->isVisible()) return CentreOnDesktop(Window);
  QRect Place = Window->frameGeometry();
  Place.moveCenter(Parent->frameGeometry().center());
  if (const QScreen* Screen = Parent->screen()) {
    const QRect Room = Screen->availableGeometry();
    // QRect's right() is inclusive, hence the +1: with room 0 to 1919 and a 400-wide window at
    // left 1700, left becomes 1520; a window wider than the room keeps to the room's left edge.
    Place.moveLeft(std::max(Room.left(), std::min(Place.left(), Room.right() + 1 - Place.width())));
    Place.moveTop(std::max(Room.top(), std::min(Place.top(), Room.bottom() + 1 - Place.height())));
  }
  Window->move(Place.topLeft());
}

void BringToFront(QWidget* Window) {
  Window->show();
  Window->raise();
  Window->activateWindow();
}
