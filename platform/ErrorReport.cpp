/*
 * Turns a failure's text into the central error report's text and shows it in a modal error box
 * titled with the application's name; the QString forms go through their local 8-bit bytes, so
 * both kinds of failure follow one rule.
 */
#include "platform/ErrorReport.h"

#include <QCoreApplication>

#include "platform/MessageBox.h"

QString ReportText(std::string_view Message) {
  QByteArray Text(Message.data(), static_cast<qsizetype>(Message.size()));
  // The last byte is compared unsigned, so "Disk full" becomes "Disk full." while a text ending in
  // ")" (below ".") is left as it is; a byte of a multibyte character counts as above ".".
  if (!Text.isEmpty() && static_cast<unsigned char>(Text.back()) > '.') Text += '.';
  return QString::fromLocal8Bit(Text);
}

void ReportError(const std::exception& Error) {
  ShowErrorBox(QCoreApplication::applicationName(), ReportText(Error.what()));
}

QString ReportTextOf(const QString& Message) {
  const QByteArray Text = Message.toLocal8Bit();
  return ReportText(std::string_view(Text.constData(), static_cast<size_t>(Text.size())));
}

void ReportError(const QString& Message) {
  ShowErrorBox(QCoreApplication::applicationName(), ReportTextOf(Message));
}
