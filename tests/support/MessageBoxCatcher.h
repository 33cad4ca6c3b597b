#pragma once

#include <QEventLoop>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

// One message box as the user saw it.
struct CaughtBox {
  QString Title;
  QString Text;
  QMessageBox::Icon Icon;
  QStringList Buttons;
};

// While it lives, every message box that opens is recorded and closed with its first button,
// as a user would close it, so that tests can assert the real boxes in their order.
class MessageBoxCatcher : public QObject {
  Q_OBJECT

 public:
  MessageBoxCatcher();
  ~MessageBoxCatcher() override;

  const std::vector<CaughtBox>& Boxes() const { return Caught; }
  // Handles events until Count boxes have been caught or TimeoutMs passed; tells whether they were.
  bool WaitForBoxes(size_t Count, int TimeoutMs = 10000);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void Close(QMessageBox* Box);

  std::vector<CaughtBox> Caught;
  QEventLoop* WaitingLoop = nullptr;  // the loop of a WaitForBoxes in progress
  size_t WaitingFor = 0;
};
