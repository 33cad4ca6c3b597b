#include "sites/ToolWindow.h"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace {
constexpr int FontPixels = 11;

void CentreOnDesktop(QWidget* Window) {
  const QScreen* Screen = QGuiApplication::primaryScreen();
  if (Screen == nullptr) return;
  QRect Place = Window->geometry();
  Place.moveCenter(Screen->availableGeometry().center());
  Window->move(Place.topLeft());
}
}  // namespace

void SetUpToolWindow(QWidget* Window, const QString& Caption, QSize Size,
                     const QString& FontFamily) {
  Window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
  Window->setAttribute(Qt::WA_QuitOnClose, false);
  Window->setWindowTitle(Caption);
  QFont Font(FontFamily);
  Font.setPixelSize(FontPixels);
  Window->setFont(Font);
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
