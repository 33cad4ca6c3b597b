#pragma once

#include <QString>
#include <QUrl>
#include <QWebEngineView>
#include <functional>
#include <memory>
#include <optional>

class QWebEngineLoadingInfo;
class QWebEnginePage;
class QWebEngineProfile;

// How a navigation ended.
struct TNavigationResult {
  enum TOutcome {
    Loaded,      // the page arrived
    HttpError,   // the server answered with an error status (HttpStatus)
    LoadFailed,  // refused, not resolved, reset, certificate error: no page of the server
  };
  TOutcome Outcome = Loaded;
  int HttpStatus = 0;
  QUrl Address = {};  // where the navigation ended, after any redirects
};

// The embedded browser control: a browser engine view with a profile of its own, whose cookies
// and site data are kept in the folder "browser" beside the data files. The engine, its profile
// and its page are set up at the first request, so that a start without a search neither starts
// the engine nor writes anything. Nobody sees the page: the control stays hidden and its page is
// not shown in it, so that neither the engine nor the window spends time drawing it (a window
// holding a shown engine view is composed with OpenGL, in software where there is no GPU). The page
// loads and runs its scripts all the same; it loads no images or icons.
class TWebBrowser : public QWebEngineView {
  Q_OBJECT

 public:
  explicit TWebBrowser(QWidget* Parent = nullptr);
  ~TWebBrowser() override;

  // Starts loading Address in the control itself and returns at once; false when the address
  // cannot be requested at all.
  bool Navigate(const QString& Address);

  // Stops loading the current page, if any.
  void StopLoading();

  // Lends the control's page to View, a visible view, so that the user can see and use the page
  // as it is, pictures included, and takes it back once View is hidden. Loading, its reports and
  // the body read go on as before.
  void LendPage(QWebEngineView& View);
  void TakePageBack();

  // Asks for the outer HTML of the current document's body element; Done receives it later, while
  // window messages are handled, or nothing when the document has no body. The page's own
  // scripts cannot see or change the script that reads it.
  void ReadBodyOuterHtml(std::function<void(std::optional<QString> Html)> Done);

  // The navigate-complete event: called, when assigned, each time the page's load has finished,
  // well or not; a load that was stopped is not reported.
  std::function<void(TWebBrowser* Sender, const TNavigationResult& Result)> OnNavigateComplete2;

 private:
  // The control's page, set up at the first call.
  QWebEnginePage* BrowserPage();
  void LoadingChanged(const QWebEngineLoadingInfo& Info);

  // Declared in this order so that the page goes before the profile it uses.
  std::unique_ptr<QWebEngineProfile> Profile;
  std::unique_ptr<QWebEnginePage> Page;
};
