#pragma once

#include <QJsonObject>
#include <QRect>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/BrowserFolder.h"
#include "platform/BrowserProgram.h"
#include "platform/DevToolsConnection.h"
#include "platform/NavigationWatcher.h"
#include "platform/PageSource.h"
#include "platform/Result.h"
#include "platform/ScreencastFrame.h"

// The embedded browser control: the Chromium-based browser installed on the system, run headless
// and driven over its DevTools pipe (TDevToolsConnection). Its user-data folder, with its cookies
// and site data, is the folder "browser" beside the data files. The browser starts at the first
// navigation and runs until Close(), so that a start without a search starts no browser and
// writes nothing. One Quillon process at a time uses the folder: a control takes it with
// TakeProfile() and lets it go once the browser it closed has ended.
//
// The pages see the browser as it is, at its own version, with its own client hints; only the
// name in the user agent that headless mode gives it ("HeadlessChrome") is the one it has with a
// window ("Chrome"). As a phone (SetPhone), the browser's own device emulation gives the pages a
// phone's screen, pixel ratio and touch, and the user agent, platform and client hints of the same
// browser on that phone (PhoneDevice.h). The language (SetLanguage) is the one the pages are
// asked in. Every worker is held at its start until it has the page's identity: those the page
// starts itself, and the shared and service workers that the browser runs for a site (a worker's
// navigator.platform stays the machine's). navigator.webdriver tells that the browser is driven.
//
// The control itself is a hidden widget of its window: nobody sees it. The browser's own window,
// headless, draws nothing on the user's screen; in it, the page is the front tab of the active
// window, at the window's size, on a screen that holds the window: it is visible and has the
// focus, as the page before a person, while it loads, is read and is captured. A TPageView shows
// that page to the user when a person has to act on it (a screencast).
class TWebBrowser : public QWidget, public TPageSource {
  Q_OBJECT

 public:
  explicit TWebBrowser(QWidget* Parent = nullptr);
  ~TWebBrowser() override;

  // Takes the browser folder for this control unless another Quillon process holds it, or the
  // browser that this control closed last still runs (InUse until it has ended).
  TProfile TakeProfile() override;
  // The folder the browser keeps its profile in.
  static QString ProfileFolder();
  QString BrowserFolder() const override;

  // Starts loading Address and returns at once; the browser is started first when it does not
  // run. Fails when the address cannot be requested or the browser cannot be started, and says
  // why; Fault() tells it too, for a browser that cannot be started (and nothing for an address).
  TResult<void> Navigate(const QString& Address) override;
  // Whether the browser has been started and has not ended since; Ready() once it takes pages.
  bool Running() const override;
  bool Ready() const override;
  // Why the browser could not be started or why it ended; empty while it runs well.
  QString Fault() const override;
  // Closes the browser, if it runs, and returns at once: the browser is asked to close, writes
  // its profile (a consent given on a page is kept) and ends within a grace period of ten
  // seconds, after which it is killed; nothing of it is handed out after this. The control lets go
  // of the browser folder once the browser has ended; meanwhile Closing() holds, TakeProfile()
  // tells InUse and no browser starts. The control's destruction (with its window) waits for that
  // end.
  void Close() override;
  bool Closing() const override;
  // Whether the browser presents itself as a phone, from its next start until it is closed: its
  // page has a phone's screen, pixel ratio and touch, and a phone's user agent and client hints
  // at the browser's own version. Otherwise it is the desktop browser it is.
  void SetPhone(bool Phone) override;
  bool IsPhone() const;
  // The language the pages are asked in, from the next start until the browser is closed, as a
  // language code with an optional region ("de", "pt-BR"): the Accept-Language header and
  // navigator.languages give it, then the language without its region. Empty: the browser's own.
  void SetLanguage(const QString& Language) override;
  // The process id of the browser while it runs; 0 otherwise.
  qint64 ProcessId() const;

  // Stops loading the current page, if any.
  void StopLoading() override;
  // The address of the document the page shows.
  QUrl Address() const override;

  // Asks for the outer HTML of the current document's body element; Done receives it later, while
  // window messages are handled, or nothing when the document has no body; Failed receives the
  // browser's reason when it cannot read it (the document went away meanwhile). It is read in a
  // script world of its own, which the page's own scripts can neither see nor change.
  void ReadBodyOuterHtml(std::function<void(std::optional<QString> Html)> Done,
                         std::function<void(const QString& Why)> Failed) override;
  // Asks for the current page as the browser drew it: its links, read in the same script world as
  // the body, then a picture of the whole page at its CSS size, one picture pixel a CSS pixel,
  // whatever the device's pixel ratio (a phone's page is drawn at its CSS size, not in its 2.625
  // device pixels to a CSS pixel). A page wider or taller than MostPictureSide CSS pixels is
  // captured down to that width or height from its top left corner, and its links' boxes with it
  // (TPageCapture::Links). Done receives them later, while window messages are handled; Failed
  // receives the browser's reason when it cannot give them, or when they have not come within
  // CaptureTimeLimitMs (a late answer is dropped). A browser that ends first calls neither.
  // It only reads: the page's layout and its viewport are the same after it as before, so the
  // next page is laid out as if no picture had been taken.
  void CapturePage(std::function<void(TPageCapture Capture)> Done,
                   std::function<void(const QString& Why)> Failed) override;
  // The largest width and height of a page's picture, in CSS pixels: the picture of a longer page
  // (a phone's endless page of results) would grow without end, in bytes, in the time the browser
  // takes to draw it and in the memory it takes to show it.
  static constexpr int MostPictureSide = 16'384;
  // How long a capture may take: it takes a tenth to half a second for a page of results, and
  // about 0.6 s for a page as tall as the picture may be (bench/search/CaptureBench.cpp); well
  // below a page's time limit (TSearchRun), so that a slow capture never costs a page its time.
  int CaptureTimeLimitMs = 10'000;

  // The navigate-complete event: called, when assigned, each time the page's load has finished,
  // well or not; a load that was stopped, or that a newer navigation replaced, is not reported.
  // A navigation is the loader that the browser's answer to it names: what the browser still
  // says of an older load, late, is no part of it. It is called while the browser's messages are
  // handed out: it must not wait for the browser.
  std::function<void(TWebBrowser* Sender, const TNavigationResult& Result)> OnNavigateComplete2;

  // While a screencast runs, FrameDrawn comes each time the browser has drawn the page anew (and
  // never while the page does not change), once the frame before has been acknowledged
  // (TPageFrame).
  void StartScreencast();
  void StopScreencast();
  // Gives the page an input event of the DevTools domain Input (a click, the wheel, a key):
  // Method such as "Input.dispatchMouseEvent" with its parameters.
  void SendInput(const QString& Method, const QJsonObject& Params);

 signals:
  // The same event as OnNavigateComplete2, for the objects that follow the browser: emitted
  // first, with the same rule. Its page source's events (Events()) follow it, and Ended, each
  // right as it comes, before any receiver connected here.
  void NavigationCompleted(const TNavigationResult& Result);
  void FrameDrawn(const TPageFrame& Frame);
  // The browser, or its page's process, ended without being closed: Fault() says why.
  void Ended();

 private:
  enum class TState { Off, Starting, Ready };

  bool Start();
  void Fail(const QString& Why);
  // Attaches to Target (a target's info) when it is the first page.
  void AttachToPage(const QJsonObject& Target);
  void LearnClientHints();
  // Overrides the user agent and client hints: the browser's own, named as with a window, or the
  // phone's at the browser's own version; a phone's screen and touch follow.
  void PresentAsWithWindow(const QJsonObject& ClientHints);
  void PresentAsPhone();
  // Gives a worker of the page just attached (Params of Target.attachedToTarget) the page's
  // identity, then lets it run.
  void PresentWorker(const QJsonObject& Params);
  void BecomeReady();
  void GiveUpStart(const QString& Why);
  void HandleEvent(const QString& Method, const QJsonObject& Params, const QString& SessionId);
  // Tells the followers how a navigation ended.
  void Report(const TNavigationResult& Result);
  void ShowFrame(const QJsonObject& Params);
  // Evaluates Script in the control's own script world of the current document; Done receives
  // its value.
  void EvaluateInOwnWorld(const QString& Script, std::function<void(const QJsonValue& Value)> Done,
                          std::function<void(const QString& Why)> Failed);
  // Takes the picture that the drawing calls for (PictureRequest), and gives it with its links.
  void TakePicture(const QJsonObject& Drawing, std::function<void(TPageCapture Capture)> Done,
                   std::function<void(const QString& Why)> Failed);
  // Sends Method to the page; a reply with an error goes to Failed, and gives up the start while
  // the browser starts.
  void CallPage(const QString& Method, const QJsonObject& Params = {},
                std::function<void(const QJsonObject& Result)> Done = {},
                std::function<void(const QString& Error)> Failed = {});

  TDevToolsConnection Connection;
  TBrowserFolder Folder;
  TState State = TState::Off;
  QString Failure;
  TBrowserVersion Version;  // as the browser program tells it
  QString UserAgent;        // as the browser gives it
  QString SessionId;        // of the page
  QString FrameId;          // of the page's main frame
  QString PendingAddress;
  TNavigationWatcher Watcher;
  bool Screencasting = false;
  bool Phone = false;
  QString Language;
  // The parameters of Network.setUserAgentOverride that the page and its workers get.
  QJsonObject Identity;
};
