#pragma once

#include <QWidget>

class QLabel;
class QWebEngineView;

// "Google asks first": a window that shows the search service's question (its consent page, its
// check for unusual traffic) in a visible browser view, so that the user can answer it and the
// search can go on.
class TQuestionWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TQuestionWindow(QWidget* Parent = nullptr);

  QLabel* Prompt;
  // The view that the browser control lends its page to while the question is shown.
  QWebEngineView* View;

 signals:
  // The user closed the window without the question having been answered.
  void Dismissed();

 protected:
  void closeEvent(QCloseEvent* Event) override;
};
