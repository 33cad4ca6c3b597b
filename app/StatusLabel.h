#pragma once

#include <QLabel>

class QFrame;

// A status field's text: one line on the frame StatusField, as wide as the text but no wider than
// the frame's inside, with the end of a longer text elided. Its text() stays the whole text.
class TStatusLabel : public QLabel {
  Q_OBJECT

 public:
  TStatusLabel(QFrame* StatusField, QWidget* Parent);

  void SetStatus(const QString& Text);

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  const QFrame* Field;
};
