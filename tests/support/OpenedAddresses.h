#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

// While it lives, records the web addresses that the program asks the desktop to open, instead of
// opening them.
class OpenedAddresses : public QObject {
  Q_OBJECT

 public:
  OpenedAddresses() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open"); }
  ~OpenedAddresses() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }

  QList<QUrl> Addresses;

 public slots:
  void Open(const QUrl& Address) { Addresses << Address; }
};
