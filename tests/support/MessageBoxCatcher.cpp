#include "tests/support/MessageBoxCatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>

MessageBoxCatcher::MessageBoxCatcher() { qApp->installEventFilter(this); }

MessageBoxCatcher::~MessageBoxCatcher() { qApp->removeEventFilter(this); }

bool MessageBoxCatcher::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::Show) {
    if (auto* Box = qobject_cast<QMessageBox*>(Watched)) {
      QPointer<QMessageBox> Shown(Box);
      QTimer::singleShot(0, this, [this, Shown] {
        if (Shown) Close(Shown);
      });
    }
  }
  return QObject::eventFilter(Watched, Event);
}

void MessageBoxCatcher::Close(QMessageBox* Box) {
  CaughtBox Seen{Box->windowTitle(), Box->text(), Box->icon(), {}};
  for (QAbstractButton* Button : Box->buttons()) Seen.Buttons << Button->text().remove('&');
  Caught.push_back(Seen);
  if (!Box->buttons().isEmpty()) Box->buttons().first()->click();
  else Box->reject();
}

bool MessageBoxCatcher::WaitForBoxes(size_t Count, int TimeoutMs) {
  QDeadlineTimer Deadline(TimeoutMs);
  while (Caught.size() < Count && !Deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return Caught.size() >= Count;
}
