#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class TPageView;
struct TSearchEngineTexts;
class TWebBrowser;

// A window that shows the search service's question (its consent page, its
// check for unusual traffic) live from the search's browser, and gives the page the user's clicks
// and keys, so that the user can answer it and the search can go on. Its Stop button, Esc and its
// close button close it. It takes the proportions of the page when the page's first picture
// comes, so that the page fills it.
class TQuestionWindow : public QWidget {
  Q_OBJECT

 public:
  // Titled and worded with the texts of the service that asks.
  explicit TQuestionWindow(const TSearchEngineTexts& Texts, QWidget* Parent = nullptr);

  // Shows Browser's page, centred on the window that opened it, until EndQuestion.
  void Ask(TWebBrowser& Browser);
  void EndQuestion();

  QLabel* Prompt;
  // Ends the search, as the main window's Stop does: closes the window.
  QPushButton* StopButton;
  // The view of the browser's page while the question is shown.
  TPageView* View;

 signals:
  // The user closed the window without the question having been answered.
  void Dismissed();

 protected:
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  // Sizes the window so that the view has the proportions of the page's picture, its width kept
  // where the screen allows.
  void FitToPicture(QSize Picture);
};
