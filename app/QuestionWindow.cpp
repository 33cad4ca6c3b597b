#include "app/QuestionWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWebEngineView>

TQuestionWindow::TQuestionWindow(QWidget* Parent) : QWidget(Parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Google asks first"));
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(900, 700);
  Prompt = new QLabel(QStringLiteral("Google wants an answer before it shows results. Answer it "
                                     "here and the search goes on."),
                      this);
  View = new QWebEngineView(this);
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(Prompt);
  Layout->addWidget(View, 1);
}

void TQuestionWindow::closeEvent(QCloseEvent* Event) {
  Event->accept();
  emit Dismissed();
}
