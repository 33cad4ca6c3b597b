#include "app/QuestionWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/PageView.h"
#include "platform/WindowPlacement.h"
#include "search/SearchEngine.h"

TQuestionWindow::TQuestionWindow(const TSearchEngineTexts& Texts, QWidget* Parent)
    : QWidget(Parent, Qt::Window) {
  setWindowTitle(Texts.QuestionTitle);
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(900, 700);
  Prompt = new QLabel(Texts.QuestionPrompt, this);
  View = new TPageView(this);
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(Prompt);
  Layout->addWidget(View, 1);
  // Esc closes the window wherever the key goes, also before the window is active: the page
  // never gets it.
  View->installEventFilter(this);
}

bool TQuestionWindow::eventFilter(QObject* Watched, QEvent* Event) {
  const bool Escape =
      Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape;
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

void TQuestionWindow::closeEvent(QCloseEvent* Event) {
  Event->accept();
  emit Dismissed();
}
