#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

void ShowErrorBox(const QString& Title, const QString& Text) {
  QMessageBox Box(QMessageBox::Critical, Title, Text, QMessageBox::Ok);
  Box.exec();
}

void ShowErrorMessage(const QString& Text) { ShowErrorBox(QStringLiteral("Error"), Text); }

void ShowNotice(const QString& Text) {
  QMessageBox Box(QMessageBox::Warning, QApplication::applicationName(), Text, QMessageBox::Ok);
  Box.exec();
}
