/*
 * Watches every application event for a message box being shown. It then schedules the box's
 * closing on the next pass of the event loop, where Close records its title, text, icon and button
 * texts and clicks its first button. WaitForBoxes runs a local loop that Close quits once enough
 * boxes are caught, or that a timer quits.
 */
#include "tests/support/MessageBoxCatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

MessageBoxCatcher::MessageBoxCatcher() { qApp->installEventFilter(this); }

MessageBoxCatcher::~MessageBoxCatcher() { qApp->removeEventFilter(this); }

bool MessageBoxCatcher::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::Show) {
    if (auto* Box = qobject_cast<QMessageBox*>(Watched)) {
      QPointer<QMessageBox> Shown(Box);
      // Deferred with a zero timer so the box finishes showing before it is closed; the QPointer
      // skips a box deleted in the meantime.
      QTimer::singleShot(0, this, [this, Shown] {
        if (Shown) Close(Shown);
      });
    }
  }
  return QObject::eventFilter(Watched, Event);
}

void MessageBoxCatcher::Close(QMessageBox* Box) {
  CaughtBox Seen{Box->windowTitle(), Box->text(), Box->icon(), {}};
  // Mnemonic ampersands are removed, so "&OK" is recorded as "OK".
  for (QAbstractButton* Button : Box->buttons()) Seen.Buttons << Button->text().remove('&');
  Caught.push_back(Seen);
  if (!Box->buttons().isEmpty())
    Box->buttons().first()->click();
  else
    Box->reject();
  // Quits only while a WaitForBoxes is running and its count has been reached.
  if (WaitingLoop && Caught.size() >= WaitingFor) WaitingLoop->quit();
}

bool MessageBoxCatcher::WaitForBoxes(size_t Count, int TimeoutMs) {
  if (Caught.size() >= Count) return true;
  QEventLoop Loop;
  WaitingLoop = &Loop;
  WaitingFor = Count;
  // The timer is a child of Loop, so it dies with the loop and cannot quit a later one.
  QTimer::singleShot(TimeoutMs, &Loop, &QEventLoop::quit);
  Loop.exec();
  WaitingLoop = nullptr;
  return Caught.size() >= Count;
}
