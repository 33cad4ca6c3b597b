/*
 * Shows status text on a sunken frame. The label is sized to its text but clipped to the frame's
 * inside, and paintEvent elides whatever does not fit.
 */
#include "app/StatusLabel.h"

#include <QFrame>
#include <QPainter>
#include <QStyle>
#include <algorithm>

TStatusLabel::TStatusLabel(QFrame* StatusField, QWidget* Parent)
    : QLabel(Parent), Field(StatusField) {}

void TStatusLabel::SetStatus(const QString& Text) {
  setText(Text);
  adjustSize();
  // Both geometry() and x() are in the shared parent's coordinates: a frame at 8 with width 417
  // and frame width 1 has inside right 423, so a label at x 16 is at most 408 wide.
  const QRect Inside = Field->geometry() - QMargins(Field->frameWidth(), Field->frameWidth(),
                                                    Field->frameWidth(), Field->frameWidth());
  resize(std::min(width(), Inside.right() - x() + 1), height());
}

void TStatusLabel::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  const QRect Area = contentsRect();
  const QString Shown = fontMetrics().elidedText(text(), Qt::ElideRight, Area.width());
  style()->drawItemText(&Painter, Area, static_cast<int>(alignment()), palette(), isEnabled(),
                        Shown, foregroundRole());
}
