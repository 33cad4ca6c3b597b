#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/WindowPlacement.h"

namespace {
// Shows Box until the user closes it; then the window that was active before is brought to the
// front again, so that the window in which the user acted does not fall behind another one.
void ShowModal(QMessageBox& Box) {
  const QPointer<QWidget> Active = QApplication::activeWindow();
  Box.exec();
  if (Active && Active->isVisible()) BringToFront(Active);
}
}  // namespace

void ShowErrorBox(const QString& Title, const QString& Text) {
  QMessageBox Box(QMessageBox::Critical, Title, Text, QMessageBox::Ok);
  ShowModal(Box);
}

void ShowErrorMessage(const QString& Text) { ShowErrorBox(QStringLiteral("Error"), Text); }

void ShowNotice(const QString& Text, int ShownAtMostMs) {
  QMessageBox Box(QMessageBox::Warning, QApplication::applicationName(), Text, QMessageBox::Ok);
  if (ShownAtMostMs > 0) QTimer::singleShot(ShownAtMostMs, &Box, &QMessageBox::accept);
  ShowModal(Box);
}
