#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/PageSource.h"

// What one navigation of a scripted page source gives, and when.
struct TScriptedAnswer {
  enum TKind {
    Completes,  // the navigation completes as Result says, AfterMs after it began
    NoAnswer,   // it never completes
    // It completes only when the test calls Release(), also once it has been stopped or replaced:
    // then it is a late completion of an older navigation.
    Held,
    Crashes,          // the browser ends AfterMs after the navigation began, before it completes
    CrashesInRead,    // it completes; the browser ends when the page's body is asked for
    CrashesInCapture  // it completes and its body is read; the browser ends at the capture
  };
  TKind Kind = Completes;
  // How the navigation ends; an empty Address: at the address navigated to.
  TNavigationResult Result = {};
  // The outer HTML of the document's body; none: the document has no body.
  std::optional<QString> Body = QString();
  // The page as drawn; none: the capture fails.
  std::optional<TPageCapture> Capture = std::nullopt;
  int AfterMs = 0;

  // A page that arrived with this document (UTF-8), drawn as its links one under the other (each
  // with its href as the markup writes it) on a white picture.
  static TScriptedAnswer Page(const QByteArray& Document);
  // The service's error status, with a document.
  static TScriptedAnswer Status(int HttpStatus, const QByteArray& Document = {});
  // A load that failed: nothing answered.
  static TScriptedAnswer Failure();
  // A page with an empty document, answered as Kind says.
  static TScriptedAnswer Of(TKind Kind);
};

// A page source whose navigations give what the test scripts, by address: no browser, no
// service. Every answer comes from a timer of the event loop, never inside the call that asked for
// it, and follows the source's contract (a stopped or replaced navigation is not reported), but
// for a Held one released late. The browser "starts" at once at the first navigation and takes
// pages at once; a crash ends it, and the next navigation starts it again. A close takes one turn
// of the event loop before the browser folder is free.
class TScriptedPageSource : public TPageSource {
 public:
  // How a navigation to Address is answered; an address without an answer fails to load, as one
  // that nothing serves.
  void Answer(const QString& Address, const TScriptedAnswer& Given);
  // Calls Action from the event loop right after the Count-th request (a navigation to an address
  // with an answer) has begun, before any answer to it.
  void AtRequest(int Count, std::function<void()> Action);
  // The held navigation that began first completes now, inside this call, and the page shows its
  // document.
  void Release();
  // The page starts a navigation itself (a click on it: the user answering a question); it is
  // answered as Given says.
  void PageNavigates(const TScriptedAnswer& Given);

  // The addresses navigated to that have an answer (the requests that reached the service), in
  // order.
  QStringList Requests() const { return Requested; }
  // How often the browser was started, and how often a running browser was told to stop loading.
  int Starts() const { return StartCount; }
  int Stops() const { return StopCount; }
  bool IsPhone() const { return Phone; }
  QString Language() const { return PagesLanguage; }

  // What TakeProfile answers; Taken at first. Unusable comes with Fault() set to FolderFault.
  TProfile ProfileAnswer = TProfile::Taken;
  static inline const QString FolderFault = QStringLiteral("The browser folder cannot be made.");
  // Why the browser ends when a crash ends it.
  static inline const QString CrashFault = QStringLiteral("The browser ended unexpectedly.");
  // When not empty: why the browser cannot be started; Navigate fails with it.
  QString StartFault;

  TProfile TakeProfile() override;
  QString BrowserFolder() const override;
  TResult<void> Navigate(const QString& Address) override;
  bool Running() const override { return IsRunning; }
  bool Ready() const override { return IsRunning; }
  QString Fault() const override { return Failure; }
  void Close() override;
  bool Closing() const override { return IsClosing; }
  void SetPhone(bool AsPhone) override { Phone = AsPhone; }
  void SetLanguage(const QString& Language) override { PagesLanguage = Language; }
  void StopLoading() override;
  QUrl Address() const override { return Shown.Result.Address; }
  void ReadBodyOuterHtml(std::function<void(std::optional<QString> Html)> Done,
                         std::function<void(const QString& Why)> Failed) override;
  void CapturePage(std::function<void(TPageCapture Capture)> Done,
                   std::function<void(const QString& Why)> Failed) override;

 private:
  // Begins a navigation answered as Given, whose document is at Address.
  void Begin(const QString& Address, TScriptedAnswer Given);
  // Calls Action from the event loop after Ms.
  void After(int Ms, std::function<void()> Action);
  // The same, unless the navigation in hand has changed by then (a newer one, a stop, a close or a
  // crash).
  void Later(int Ms, std::function<void()> Action);
  void Complete(const TScriptedAnswer& Given);
  void Crash();
  // Nothing said of the navigation in hand counts from now on.
  void Forget() { ++Navigation; }

  QHash<QString, TScriptedAnswer> Answers;
  QList<TScriptedAnswer> HeldAnswers;
  QHash<int, std::function<void()>> RequestActions;
  QStringList Requested;
  // The navigation in hand, and the document the page shows.
  TScriptedAnswer Current;
  TScriptedAnswer Shown;
  quint64 Navigation = 0;
  bool IsRunning = false;
  bool IsClosing = false;
  bool Phone = false;
  QString PagesLanguage;
  QString Failure;
  int StartCount = 0;
  int StopCount = 0;
};
