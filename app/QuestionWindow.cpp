/*
 * Lays out the prompt and Stop above the page view and ties the window to the view. Ask makes the
 * view follow a browser and raises the window, and the view's PictureResized signal resizes the
 * window through FitToPicture. Stop, Esc and the title bar all close it through closeEvent, which
 * emits Dismissed. EndQuestion only hides, so it emits nothing.
 */
#include "app/QuestionWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/PageView.h"
#include "platform/WindowPlacement.h"
#include "search/SearchEngine.h"

TQuestionWindow::TQuestionWindow(const TSearchEngineTexts& Texts, QWidget* Parent)
    : QWidget(Parent, Qt::Window) {
  setWindowTitle(Texts.QuestionTitle);
  // Without this, closing it as the last visible window would end the application.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(900, 700);
  Prompt = new QLabel(Texts.QuestionPrompt, this);
  Prompt->setWordWrap(true);
  StopButton = new QPushButton(QStringLiteral("Stop"), this);
  View = new TPageView(this);
  auto* Top = new QHBoxLayout;
  Top->addWidget(Prompt, 1);
  Top->addWidget(StopButton);
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Top);
  Layout->addWidget(View, 1);
  connect(StopButton, &QPushButton::clicked, this, &QWidget::close);
  connect(View, &TPageView::PictureResized, this, &TQuestionWindow::FitToPicture);
  // Esc closes the window wherever the key goes, also before the window is active: the page
  // never gets it.
  View->installEventFilter(this);
}

bool TQuestionWindow::eventFilter(QObject* Watched, QEvent* Event) {
  const bool Escape =
      Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape;
  // Only keys going to the view are taken, and returning true keeps Esc from the page.
  if (Watched == View && Escape) {
    close();
    return true;
  }
  return QWidget::eventFilter(Watched, Event);
}

void TQuestionWindow::Ask(TWebBrowser& Browser) {
  View->Follow(Browser);
  CentreOnParent(this);
  BringToFront(this);
  View->setFocus();
}

void TQuestionWindow::EndQuestion() {
  View->Leave();
  hide();
}

void TQuestionWindow::FitToPicture(QSize Picture) {
  // An empty picture would give a zero width to divide by below.
  if (Picture.isEmpty()) return;
  // Around is what the frame, prompt and Stop add to the view's size.
  const QSize Around = size() - View->size();
  QSize Wanted(View->width(), View->width() * Picture.height() / Picture.width());
  if (const QScreen* Screen = screen()) {
    const QSize Room = Screen->availableGeometry().size() - Around;
    // Example: a view 880 wide and a 1000x1500 picture want 880x1320; with room 1900x900, the
    // picture is scaled to 600x900 instead.
    if (Wanted.height() > Room.height()) Wanted = Picture.scaled(Room, Qt::KeepAspectRatio);
  }
  resize(Wanted + Around);
}

void TQuestionWindow::closeEvent(QCloseEvent* Event) {
  Event->accept();
  emit Dismissed();
}
