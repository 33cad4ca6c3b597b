#include "platform/WebBrowser.h"

#include <QDir>
#include <QJsonArray>
#include <QPointer>
#include <QTimer>
#include <utility>

#include "platform/BrowserFolder.h"
#include "platform/BrowserIdentity.h"
#include "platform/BrowserProgram.h"
#include "platform/PageDrawing.h"
#include "platform/PhoneDevice.h"

namespace {
// How long a browser may take to close before it is killed: it writes its profile meanwhile.
constexpr int CloseGraceMs = 10'000;
// A page in a secure context, which every browser has, where the browser tells its client hints.
const QString ClientHintsPage = QStringLiteral("chrome://version/");
const QString ClientHintsScript = QStringLiteral(
    "navigator.userAgentData.getHighEntropyValues(['architecture', 'bitness', 'formFactors', "
    "'fullVersionList', 'model', 'platformVersion', 'wow64'])");
const QString BodyOuterHtmlScript =
    QStringLiteral("document.body ? document.body.outerHTML : null");
// The kinds of worker a page can start: its own (dedicated) workers, which its session announces,
// and the shared and service workers that the browser runs for the page's site, which the
// browser's own session announces.
const QStringList PageWorkers{QStringLiteral("worker")};
const QStringList SiteWorkers{QStringLiteral("shared_worker"), QStringLiteral("service_worker")};

// The parameters of Target.setAutoAttach that hold each worker of the kinds Types at its start.
QJsonObject AttachingWorkers(const QStringList& Types) {
  QJsonArray Filter;
  for (const QString& Type : Types) Filter.append(QJsonObject{{QStringLiteral("type"), Type}});
  return {{QStringLiteral("autoAttach"), true},
          {QStringLiteral("waitForDebuggerOnStart"), true},
          {QStringLiteral("flatten"), true},
          {QStringLiteral("filter"), Filter}};
}

// Whether a target attached (Params of Target.attachedToTarget) is a worker of any kind.
bool IsWorker(const QJsonObject& Params) {
  const QString Type = Params.value(QStringLiteral("targetInfo"))
                           .toObject()
                           .value(QStringLiteral("type"))
                           .toString();
  return PageWorkers.contains(Type) || SiteWorkers.contains(Type);
}

}  // namespace

TWebBrowser::TWebBrowser(QWidget* Parent)
    : QWidget(Parent), Watcher([this](const TNavigationResult& Result) { Report(Result); }) {
  // Nobody sees the control or types into it: it takes neither the focus nor input.
  setEnabled(false);
  hide();
  connect(this, &TWebBrowser::NavigationCompleted, &Events(),
          &TPageSourceEvents::NavigationCompleted);
  connect(this, &TWebBrowser::Ended, &Events(), &TPageSourceEvents::Ended);
  connect(&Connection, &TDevToolsConnection::EventReceived, this, &TWebBrowser::HandleEvent);
  connect(&Connection, &TDevToolsConnection::Ended, this, [this] {
    State = TState::Off;
    Screencasting = false;
    Failure = Connection.ErrorText();
    emit Ended();
  });
}

// The control goes with its window: nothing is left to keep free, and the browser is waited for.
TWebBrowser::~TWebBrowser() {
  Close();
  Connection.AwaitClose();
}

QString TWebBrowser::ProfileFolder() { return TBrowserFolder::Path(); }

QString TWebBrowser::BrowserFolder() const { return ProfileFolder(); }

TWebBrowser::TProfile TWebBrowser::TakeProfile() {
  if (Closing()) return TProfile::InUse;
  const TResult<TProfile> Taken = Folder.Take();
  if (!Taken) {
    Failure = Taken.Error();
    return TProfile::Unusable;
  }
  return *Taken;
}

TResult<void> TWebBrowser::Navigate(const QString& Address) {
  Failure.clear();
  const QUrl Url(Address);
  if (!Url.isValid())
    return TFailure{QStringLiteral("\"%1\" is not an address that can be requested.").arg(Address)};
  if (State == TState::Off && !Start()) return TFailure{Failure};
  if (State == TState::Starting) {
    PendingAddress = Address;
    return {};
  }
  const quint64 Ticket = Watcher.Begin();
  CallPage(
      QStringLiteral("Page.navigate"),
      {{QStringLiteral("url"), QString::fromLatin1(Url.toEncoded())}},
      [this, Url, Ticket](const QJsonObject& Result) {
        Watcher.Answered(Ticket, Result.value(QStringLiteral("loaderId")).toString(), Url);
      },
      [this, Url, Ticket](const QString&) { Watcher.Refused(Ticket, Url); });
  return {};
}

bool TWebBrowser::Running() const { return State != TState::Off; }

bool TWebBrowser::Ready() const { return State == TState::Ready; }

QString TWebBrowser::Fault() const { return Failure; }

void TWebBrowser::Close() {
  // A browser that never became ready is not waited for. The commands it leaves unanswered
  // fail once it is off: nothing of it is handed out.
  const bool WasReady = State == TState::Ready;
  State = TState::Off;
  Screencasting = false;
  Connection.Close(WasReady ? CloseGraceMs : 0);
  if (!Closing()) return Folder.LetGo();
  // The browser still writes in its folder until it has ended.
  connect(
      &Connection, &TDevToolsConnection::Closed, this,
      [this] {
        Folder.LetGo();
        emit Events().Closed();
      },
      Qt::SingleShotConnection);
}

bool TWebBrowser::Closing() const { return Connection.Closing(); }

void TWebBrowser::SetPhone(bool AsPhone) { Phone = AsPhone; }

void TWebBrowser::SetLanguage(const QString& PagesLanguage) { Language = PagesLanguage; }

bool TWebBrowser::IsPhone() const { return Phone; }

qint64 TWebBrowser::ProcessId() const { return Connection.ProcessId(); }

bool TWebBrowser::Start() {
  const TResult<QString> Program = FindBrowserProgram();
  Failure = Program.Error();
  if (!Program) return false;
  switch (TakeProfile()) {
    case TProfile::Taken:
      break;
    case TProfile::InUse:
      Failure = QStringLiteral("The browser folder %1 is in use by another Quillon search.")
                    .arg(QDir::toNativeSeparators(ProfileFolder()));
      return false;
    case TProfile::Unusable:
      return false;
  }
  Connection.LogPath = QDir(ProfileFolder()).filePath(QStringLiteral("browser.log"));
  Version = BrowserVersion(*Program);
  const QString Agent = WindowedUserAgent(Version);
  const QStringList Arguments =
      BrowserArguments(ProfileFolder(), Phone ? phonedevice::UserAgent(Agent) : Agent);
  if (const TResult<void> Started = Connection.Start(*Program, Arguments); !Started) {
    Failure = QStringLiteral("The browser %1 cannot be started: %2").arg(*Program, Started.Error());
    return false;
  }
  State = TState::Starting;
  FrameId.clear();
  SessionId.clear();
  Watcher.Restart({});
  Connection.Call(QStringLiteral("Browser.getVersion"), {}, {},
                  [this](const TDevToolsReply& Reply) {
                    UserAgent = Reply.ValueOr({}).value(QStringLiteral("userAgent")).toString();
                  });
  // Every target there is, and each one made later, is announced (Target.targetCreated): the
  // first page, which may come after this answer, is the one searched in.
  Connection.Call(QStringLiteral("Target.setDiscoverTargets"), {{QStringLiteral("discover"), true}},
                  {}, [this](const TDevToolsReply& Reply) {
                    if (!Reply) GiveUpStart(Reply.Error());
                  });
  return true;
}

void TWebBrowser::AttachToPage(const QJsonObject& Target) {
  if (!FrameId.isEmpty() || Target.value(QStringLiteral("type")).toString() != u"page") return;
  FrameId = Target.value(QStringLiteral("targetId")).toString();
  Watcher.Restart(FrameId);
  Connection.Call(
      QStringLiteral("Target.attachToTarget"),
      {{QStringLiteral("targetId"), FrameId}, {QStringLiteral("flatten"), true}}, {},
      [this](const TDevToolsReply& Reply) {
        SessionId = Reply.ValueOr({}).value(QStringLiteral("sessionId")).toString();
        if (SessionId.isEmpty()) return GiveUpStart(Reply.Error());
        CallPage(QStringLiteral("Inspector.enable"));
        CallPage(QStringLiteral("Network.enable"));
        CallPage(QStringLiteral("Page.enable"), {}, [this](const QJsonObject&) {
          CallPage(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), ClientHintsPage}});
        });
      });
}

// Read once the page shows the version page: the blank page the browser starts with tells none,
// and a read while the version page commits finds its context gone, which the next load event of
// the version page makes good.
void TWebBrowser::LearnClientHints() {
  if (Watcher.Address() != QUrl(ClientHintsPage)) return;
  Connection.Call(
      QStringLiteral("Runtime.evaluate"),
      {{QStringLiteral("expression"), ClientHintsScript},
       {QStringLiteral("awaitPromise"), true},
       {QStringLiteral("returnByValue"), true}},
      SessionId, [this](const TDevToolsReply& Reply) {
        const QJsonObject Hints = Reply.ValueOr({})
                                      .value(QStringLiteral("result"))
                                      .toObject()
                                      .value(QStringLiteral("value"))
                                      .toObject();
        if (State == TState::Starting && !Hints.value(QStringLiteral("brands")).toArray().isEmpty())
          PresentAsWithWindow(Hints);
      });
}

void TWebBrowser::PresentAsWithWindow(const QJsonObject& ClientHints) {
  const TResult<QJsonObject> Told = PageIdentity(UserAgent, ClientHints, Version, Phone, Language);
  if (!Told) return GiveUpStart(Told.Error());
  Identity = *Told;
  // The workers the page starts, and those the browser runs for its sites, are held at their
  // start until they have the same identity.
  CallPage(QStringLiteral("Target.setAutoAttach"), AttachingWorkers(PageWorkers));
  Connection.Call(QStringLiteral("Target.setAutoAttach"), AttachingWorkers(SiteWorkers), {},
                  [this](const TDevToolsReply& Reply) {
                    if (!Reply) GiveUpStart(Reply.Error());
                  });
  CallPage(QStringLiteral("Network.setUserAgentOverride"), Identity, [this](const QJsonObject&) {
    if (Phone) return PresentAsPhone();
    BecomeReady();
  });
}

void TWebBrowser::PresentWorker(const QJsonObject& Params) {
  const QString Worker = Params.value(QStringLiteral("sessionId")).toString();
  // Sent in order, so that the worker runs once it has the identity; a worker whose identity
  // cannot be set still runs, as the browser's own.
  Connection.Call(QStringLiteral("Network.setUserAgentOverride"), Identity, Worker);
  Connection.Call(QStringLiteral("Runtime.runIfWaitingForDebugger"), {}, Worker);
}

// The page's screen, pixel ratio and touch are the phone's for the whole session.
void TWebBrowser::PresentAsPhone() {
  CallPage(QStringLiteral("Emulation.setDeviceMetricsOverride"), phonedevice::DeviceMetrics(),
           [this](const QJsonObject&) {
             CallPage(QStringLiteral("Emulation.setTouchEmulationEnabled"), phonedevice::Touch(),
                      [this](const QJsonObject&) { BecomeReady(); });
           });
}

void TWebBrowser::BecomeReady() {
  // The page is the browser's front tab, in its active window: shown and focused, as the page a
  // person has before them (a phone's emulation would take the focus from it).
  CallPage(QStringLiteral("Page.bringToFront"));
  CallPage(QStringLiteral("Emulation.setFocusEmulationEnabled"),
           {{QStringLiteral("enabled"), true}});
  State = TState::Ready;
  if (!PendingAddress.isEmpty()) Navigate(std::exchange(PendingAddress, QString()));
}

void TWebBrowser::GiveUpStart(const QString& Why) {
  // A browser closed or ended meanwhile has no start left to give up.
  if (State != TState::Starting) return;
  Fail(QStringLiteral("The browser did not start as expected: %1").arg(Why));
}

void TWebBrowser::Fail(const QString& Why) {
  State = TState::Off;
  Screencasting = false;
  Connection.Close(0);
  Failure = Why;
  emit Ended();
}

void TWebBrowser::CallPage(const QString& Method, const QJsonObject& Params,
                           std::function<void(const QJsonObject& Result)> Done,
                           std::function<void(const QString& Error)> Failed) {
  Connection.Call(Method, Params, SessionId,
                  [this, Method, Done = std::move(Done),
                   Failed = std::move(Failed)](const TDevToolsReply& Reply) {
                    if (State == TState::Off) {
                      // An end or a close says what became of the browser.
                    } else if (Reply) {
                      if (Done) Done(*Reply);
                    } else if (State == TState::Starting) {
                      GiveUpStart(Method + QStringLiteral(": ") + Reply.Error());
                    } else if (Failed) {
                      Failed(Reply.Error());
                    }
                  });
}

void TWebBrowser::HandleEvent(const QString& Method, const QJsonObject& Params,
                              const QString& Session) {
  const bool PageDetached = Method == QStringLiteral("Target.detachedFromTarget") &&
                            Params.value(QStringLiteral("sessionId")).toString() == SessionId;
  const bool PageCrashed =
      Session == SessionId && Method == QStringLiteral("Inspector.targetCrashed");
  if (State != TState::Off && (PageDetached || PageCrashed)) {
    return Fail(
        QStringLiteral("The browser's page ended unexpectedly (it crashed or was killed). Search "
                       "again to start it anew."));
  }
  if (Method == QStringLiteral("Target.targetCreated") && Session.isEmpty()) {
    return AttachToPage(Params.value(QStringLiteral("targetInfo")).toObject());
  }
  if (Method == QStringLiteral("Target.attachedToTarget") && IsWorker(Params)) {
    return PresentWorker(Params);
  }
  if (Session != SessionId) return;
  if (Method == QStringLiteral("Page.frameNavigated")) {
    Watcher.FrameNavigated(Params);
  } else if (State == TState::Starting) {
    if (Method == QStringLiteral("Page.loadEventFired")) LearnClientHints();
  } else if (Method == QStringLiteral("Page.screencastFrame")) {
    ShowFrame(Params);
  } else {
    Watcher.Handle(Method, Params);
  }
}

void TWebBrowser::StopLoading() {
  if (State == TState::Ready) CallPage(QStringLiteral("Page.stopLoading"));
  PendingAddress.clear();
  // Whatever the browser still says of it, the stopped load has no outcome.
  Watcher.Stop();
}

QUrl TWebBrowser::Address() const { return Watcher.Address(); }

void TWebBrowser::Report(const TNavigationResult& Result) {
  emit NavigationCompleted(Result);
  if (OnNavigateComplete2) OnNavigateComplete2(this, Result);
}

void TWebBrowser::ReadBodyOuterHtml(std::function<void(std::optional<QString> Html)> Done,
                                    std::function<void(const QString& Why)> Failed) {
  EvaluateInOwnWorld(
      BodyOuterHtmlScript,
      [Done = std::move(Done)](const QJsonValue& Value) {
        if (Value.isString()) {
          Done(Value.toString());
        } else {
          Done(std::nullopt);
        }
      },
      std::move(Failed));
}

// The capture is answered once: by the browser, or by its time limit, after which the steps still
// to come are not taken.
void TWebBrowser::CapturePage(std::function<void(TPageCapture Capture)> Done,
                              std::function<void(const QString& Why)> Failed) {
  auto Open = std::make_shared<bool>(true);
  // Ends the capture, the first time only, and tells whether it was the first.
  const auto Ending = [Open] { return std::exchange(*Open, false); };
  auto Taken = [Ending, Done = std::move(Done)](TPageCapture Capture) {
    if (Ending()) Done(std::move(Capture));
  };
  auto Refused = [Ending, Failed = std::move(Failed)](const QString& Why) {
    if (Ending()) Failed(Why);
  };
  // The limit belongs to the browser asked: one that has ended meanwhile, or that did not run,
  // answers nothing.
  QTimer::singleShot(CaptureTimeLimitMs, this, [this, Refused, Asked = ProcessId()] {
    if (Asked != 0 && ProcessId() == Asked)
      Refused(QStringLiteral("The browser did not draw the page within its time limit."));
  });
  EvaluateInOwnWorld(
      DrawingScript(),
      [this, Open, Taken, Refused](const QJsonValue& Drawing) {
        if (*Open) TakePicture(Drawing.toObject(), Taken, Refused);
      },
      Refused);
}

void TWebBrowser::EvaluateInOwnWorld(const QString& Script,
                                     std::function<void(const QJsonValue& Value)> Done,
                                     std::function<void(const QString& Why)> Failed) {
  CallPage(
      QStringLiteral("Page.createIsolatedWorld"),
      {{QStringLiteral("frameId"), FrameId},
       {QStringLiteral("worldName"), QStringLiteral("Quillon")}},
      [this, Script, Done = std::move(Done), Failed](const QJsonObject& World) {
        CallPage(
            QStringLiteral("Runtime.evaluate"),
            {{QStringLiteral("expression"), Script},
             {QStringLiteral("contextId"), World.value(QStringLiteral("executionContextId"))},
             {QStringLiteral("returnByValue"), true}},
            [Done](const QJsonObject& Result) {
              Done(
                  Result.value(QStringLiteral("result")).toObject().value(QStringLiteral("value")));
            },
            Failed);
      },
      Failed);
}

void TWebBrowser::TakePicture(const QJsonObject& Drawing,
                              std::function<void(TPageCapture Capture)> Done,
                              std::function<void(const QString& Why)> Failed) {
  TResult<TPictureRequest> Request = PictureRequest(Drawing, MostPictureSide);
  if (!Request) return Failed(Request.Error());
  CallPage(
      QStringLiteral("Page.captureScreenshot"), Request->Screenshot,
      [Capture = std::move(Request->Capture), Done](const QJsonObject& Result) mutable {
        Capture.Picture =
            QByteArray::fromBase64(Result.value(QStringLiteral("data")).toString().toLatin1());
        Done(std::move(Capture));
      },
      std::move(Failed));
}

void TWebBrowser::StartScreencast() {
  if (State != TState::Ready || Screencasting) return;
  Screencasting = true;
  CallPage(QStringLiteral("Page.startScreencast"),
           {{QStringLiteral("format"), QStringLiteral("jpeg")}, {QStringLiteral("quality"), 85}});
}

void TWebBrowser::StopScreencast() {
  if (!Screencasting) return;
  Screencasting = false;
  CallPage(QStringLiteral("Page.stopScreencast"));
}

// The frame is acknowledged once its receipt goes: at once when the screencast has been stopped
// or nobody keeps it.
void TWebBrowser::ShowFrame(const QJsonObject& Params) {
  auto Acknowledge = [Browser = QPointer<TWebBrowser>(this),
                      Number = Params.value(QStringLiteral("sessionId"))] {
    if (Browser)
      Browser->CallPage(QStringLiteral("Page.screencastFrameAck"),
                        {{QStringLiteral("sessionId"), Number}});
  };
  if (!Screencasting) return Acknowledge();
  const TPageFrame Frame = ScreencastFrame(Params, std::move(Acknowledge));
  if (!Frame.Picture.isNull()) emit FrameDrawn(Frame);
}

void TWebBrowser::SendInput(const QString& Method, const QJsonObject& Params) {
  if (State == TState::Ready) CallPage(Method, Params);
}
