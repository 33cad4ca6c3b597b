#include "app/QuestionWindow.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

#include "platform/PageView.h"
#include "platform/WindowPlacement.h"

TQuestionWindow::TQuestionWindow(QWidget* Parent) : QWidget(Parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Google asks first"));
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(900, 700);
  Prompt = new QLabel(QStringLiteral("Google wants an answer before it shows results. Answer it "
                                     "here and the search goes on."),
                      this);
  View = new TPageView(this);
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(Prompt);
  Layout->addWidget(View, 1);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          &QWidget::close);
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
