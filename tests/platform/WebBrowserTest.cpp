// The browser control over the installed browser's DevTools pipe: what the pages see of it, how
// each navigation ends, the body as the page's document holds it, the browser folder taken by one
// control at a time, no listening socket, and a clear fault for each way the browser fails.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTest>
#include <array>
#include <functional>
#include <optional>

#include "fakeservice/FakeSearchService.h"
#include "platform/BrowserProgram.h"
#include "platform/PageView.h"
#include "platform/PhoneDevice.h"
#include "platform/WebBrowser.h"
#include "tests/support/CoreTestSupport.h"
#include "tests/support/DataFolderFixture.h"

namespace {

constexpr int TimeLimitMs = 30'000;

class WebBrowserTest : public DataFolderFixture {
 protected:
  void SetUp() override {
    DataFolderFixture::SetUp();
    ASSERT_TRUE(Service.Start());
    Browser.OnNavigateComplete2 = [this](TWebBrowser*, const TNavigationResult& Result) {
      Reports.append(Result);
    };
    QObject::connect(&Browser.Events(), &TPageSourceEvents::NavigationCompleted,
                     [this](const TNavigationResult& Result) { SourceReports.append(Result); });
  }

  void TearDown() override {
    Browser.Close();
    DataFolderFixture::TearDown();
  }

  QString Address(const QByteArray& Target) const {
    return QStringLiteral("http://%1%2").arg(Service.HostAndPort(), QLatin1String(Target));
  }

  // Navigates to Target and waits for the navigation's report.
  std::optional<TNavigationResult> Load(const QString& Url) {
    const qsizetype Before = Reports.size();
    if (!Browser.Navigate(Url)) return std::nullopt;
    const bool Reported =
        QTest::qWaitFor([&] { return Reports.size() > Before || !Browser.Running(); }, TimeLimitMs);
    if (!Reported || Reports.size() == Before) return std::nullopt;
    return Reports.value(Before);
  }

  // Closes the browser and waits until it has ended, as a search waits before it starts one.
  void CloseAndAwaitEnd() {
    Browser.Close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Browser.Closing(); }, TimeLimitMs));
  }

  std::optional<QString> Body() {
    std::optional<QString> Html;
    bool Arrived = false;
    Browser.ReadBodyOuterHtml(
        [&](std::optional<QString> Read) {
          Html = std::move(Read);
          Arrived = true;
        },
        [&](const QString& Why) { ADD_FAILURE() << Why.toStdString(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return Arrived; }, TimeLimitMs));
    return Html;
  }

  // The text of the element with the id Id in Html.
  static QString Element(const QString& Html, const QString& Id) {
    const QRegularExpression Pattern(QStringLiteral("id=\"%1\">([^<]*)<").arg(Id));
    return Pattern.match(Html).captured(1).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  }

  FakeSearchService Service;
  TWebBrowser Browser;
  QList<TNavigationResult> Reports;
  // The same, as the page source's event gives them.
  QList<TNavigationResult> SourceReports;
};

// The major version of the installed browser, as it tells it.
int InstalledMajorVersion() {
  QProcess Version;
  Version.start(FindBrowserProgram().ValueOr({}), {QStringLiteral("--version")});
  Version.waitForFinished();
  const QRegularExpression Number(QStringLiteral(R"((\d+)\.\d+\.\d+\.\d+)"));
  return Number.match(QString::fromLocal8Bit(Version.readAllStandardOutput())).captured(1).toInt();
}

TEST_F(WebBrowserTest, PagesSeeTheInstalledBrowserAtItsVersionNamedAsWithAWindow) {
  const int Major = InstalledMajorVersion();
  ASSERT_GT(Major, 100);
  ASSERT_TRUE(Load(Address(FakeSearchService::BrowserPageTarget)));
  const QString Html = Body().value_or(QString());

  const QString HeaderAgent = Element(Html, QStringLiteral("header-user-agent"));
  EXPECT_TRUE(HeaderAgent.contains(QStringLiteral(" Chrome/%1.").arg(Major)))
      << HeaderAgent.toStdString();
  EXPECT_EQ(Element(Html, QStringLiteral("navigator-user-agent")), HeaderAgent);
  const QString Brands = Element(Html, QStringLiteral("header-sec-ch-ua"));
  EXPECT_TRUE(Brands.contains(QStringLiteral(";v=\"%1\"").arg(Major))) << Brands.toStdString();
  EXPECT_EQ(Element(Html, QStringLiteral("header-sec-ch-ua-mobile")), QStringLiteral("?0"));
  for (const QString& Told : {HeaderAgent, Brands}) {
    EXPECT_FALSE(Told.contains(QStringLiteral("Headless"), Qt::CaseInsensitive))
        << Told.toStdString();
    EXPECT_FALSE(Told.contains(QStringLiteral("QtWebEngine"))) << Told.toStdString();
  }
}

// One identity for the page and every worker: the page, a worker it starts, a shared worker and a
// service worker of its site each report what they are told (navigator's user agent, platform,
// languages and client hints, and the client hints their requests carry), and the page is asked
// for in the language set, as a phone and as the desktop browser it is. The page also tells how it
// is shown: visible, focused, on a screen that holds its window, and driven (navigator.webdriver).
class IdentityTest : public WebBrowserTest, public ::testing::WithParamInterface<bool> {
 protected:
  static constexpr char ReportScript[] =
      "const Report = (From, More = '') => fetch('/identity?from=' + From +"
      "  '&ua=' + encodeURIComponent(navigator.userAgent) +"
      "  '&platform=' + encodeURIComponent(navigator.platform) +"
      "  '&languages=' + encodeURIComponent(navigator.languages.join(',')) +"
      "  '&mobile=' + (navigator.userAgentData.mobile ? 1 : 0) +"
      "  '&brands=' + encodeURIComponent("
      "      navigator.userAgentData.brands.map(Each => Each.brand).join(',')) + More);\n";
  static constexpr char PageScript[] =
      "Report('page', '&visibility=' + document.visibilityState +"
      "  '&focus=' + (document.hasFocus() ? 1 : 0) +"
      "  '&webdriver=' + (navigator.webdriver ? 1 : 0) +"
      "  '&screen=' + screen.width + 'x' + screen.height +"
      "  '&window=' + outerWidth + 'x' + outerHeight);"
      "new Worker('/identity-worker.js');"
      "new SharedWorker('/identity-shared.js');"
      "navigator.serviceWorker.register('/identity-service.js');";
  // Who reports: the page and each kind of worker, by the script it runs.
  static constexpr std::array<std::pair<const char*, const char*>, 3> Workers = {
      {{"worker", "/identity-worker.js"},
       {"shared", "/identity-shared.js"},
       {"service", "/identity-service.js"}}};

  void ServeIdentityPages() {
    FakeResponse Page;
    Page.Body =
        QByteArray("<html><body><script>") + ReportScript + PageScript + "</script></body></html>";
    Service.SetResponse("/identity-page", Page);
    for (const auto& [From, Path] : Workers) {
      FakeResponse Script;
      Script.ContentType = "text/javascript";
      Script.Body = QByteArray(ReportScript) + "Report('" + From + "');";
      Service.SetResponse(Path, Script);
    }
  }

  // The headers of the report of From.
  QHash<QByteArray, QByteArray> ReportHeaders(const QString& From) const {
    const QList<QByteArray> Lines = Service.RequestLines();
    for (qsizetype Index = 0; Index < Lines.size(); ++Index) {
      if (Lines[Index].startsWith("GET /identity?from=" + From.toLatin1() + '&'))
        return Service.RequestHeaders().value(Index);
    }
    return {};
  }

  // What each reporter told, by who it is.
  QHash<QString, QMultiHash<QString, QString>> Reported() const {
    QHash<QString, QMultiHash<QString, QString>> Told;
    const QList<QByteArray> Lines = Service.RequestLines();
    const QList<QMultiHash<QString, QString>> Parameters = Service.RequestParameters();
    for (qsizetype Index = 0; Index < Lines.size(); ++Index) {
      if (Lines[Index].startsWith("GET /identity?"))
        Told.insert(Parameters[Index].value(QStringLiteral("from")), Parameters[Index]);
    }
    return Told;
  }
};

TEST_P(IdentityTest, ThePageAndItsWorkersSeeOneBrowserAskingInTheLanguageSet) {
  const bool Phone = GetParam();
  Browser.SetPhone(Phone);
  Browser.SetLanguage(QStringLiteral("pt-BR"));
  ServeIdentityPages();
  ASSERT_TRUE(Load(Address("/identity-page")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return Reported().size() == 4; }, TimeLimitMs))
      << Service.RequestLines().join('\n').toStdString();

  const qsizetype PageRequest = Service.RequestLines().indexOf("GET /identity-page HTTP/1.1");
  ASSERT_GE(PageRequest, 0);
  const QByteArray Languages = Service.RequestHeaders()[PageRequest].value("accept-language");
  EXPECT_TRUE(Languages.startsWith("pt-BR,pt")) << Languages.toStdString();
  for (const auto& [From, Told] : Reported().asKeyValueRange()) {
    SCOPED_TRACE(From.toStdString());
    const QString Agent = Told.value(QStringLiteral("ua"));
    EXPECT_TRUE(Agent.contains(QStringLiteral(" Chrome/"))) << Agent.toStdString();
    EXPECT_FALSE(Agent.contains(QStringLiteral("Headless"))) << Agent.toStdString();
    EXPECT_FALSE(Told.value(QStringLiteral("brands")).contains(QStringLiteral("Headless")));
    EXPECT_EQ(Agent.contains(QStringLiteral("Android")), Phone) << Agent.toStdString();
    EXPECT_EQ(Told.value(QStringLiteral("mobile")), Phone ? u"1" : u"0");
    const QHash<QByteArray, QByteArray> Headers = ReportHeaders(From);
    EXPECT_EQ(Headers.value("user-agent"), Agent.toLatin1());
    // A worker's requests carry no client hints (the browser sends them for documents'), or the
    // page's.
    if (From == u"page" || Headers.contains("sec-ch-ua-mobile")) {
      EXPECT_EQ(Headers.value("sec-ch-ua-mobile"), Phone ? "?1" : "?0");
    }
    EXPECT_FALSE(Headers.value("sec-ch-ua").contains("Headless"));
    // A worker's navigator.platform is the machine's: no override reaches it.
    if (Phone && From == u"page") {
      EXPECT_EQ(Told.value(QStringLiteral("platform")), QStringLiteral("Linux aarch64"));
    }
    EXPECT_EQ(Told.value(QStringLiteral("languages")), QStringLiteral("pt-BR,pt"));
  }

  const QMultiHash<QString, QString> Page = Reported().value(QStringLiteral("page"));
  EXPECT_EQ(Page.value(QStringLiteral("visibility")), QStringLiteral("visible"));
  EXPECT_EQ(Page.value(QStringLiteral("focus")), QStringLiteral("1"));
  EXPECT_EQ(Page.value(QStringLiteral("webdriver")), QStringLiteral("1"));
  const QStringList Screen = Page.value(QStringLiteral("screen")).split(u'x');
  const QStringList Window = Page.value(QStringLiteral("window")).split(u'x');
  ASSERT_EQ(Screen.size(), 2);
  ASSERT_EQ(Window.size(), 2);
  if (Phone) {
    EXPECT_EQ(Screen, (QStringList{QString::number(phonedevice::ScreenWidth),
                                   QString::number(phonedevice::ScreenHeight)}));
  } else {
    EXPECT_GE(Screen[0].toInt(), Window[0].toInt())
        << Page.value(QStringLiteral("window")).toStdString();
    EXPECT_GE(Screen[1].toInt(), Window[1].toInt())
        << Page.value(QStringLiteral("screen")).toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, IdentityTest, ::testing::Bool(),
                         [](const auto& Info) { return Info.param ? "Phone" : "Desktop"; });

struct NavigationCase : coretest::TNamedCase {
  FakeResponse Answer;
  TNavigationResult::TOutcome Outcome;
  int HttpStatus;
  const char* FinalPath;
};

FakeResponse Answer(int Status, const QByteArray& Body = {}, const QByteArray& Location = {}) {
  FakeResponse Response;
  Response.Status = Status;
  Response.Body = Body;
  Response.Location = Location;
  return Response;
}

// What the browser told the service and what its page saw, as a phone and as the desktop browser
// it is: a session of each in turn, so that a phone's session leaves nothing to the next start.
TEST_F(WebBrowserTest, PagesSeeAPhoneOrTheDesktopAsSetForEachStart) {
  const int Major = InstalledMajorVersion();
  ASSERT_GT(Major, 100);
  const QList<FakeResult> Results = {{"http://site.test/", {}}, {"http://other.test/", {}}};
  const QByteArray Target = FakeSearchService::SearchTarget("cats", 0);
  Service.SetResponse(Target, FakeSearchService::ResultResponse(Results));
  for (const bool Phone : {true, false, true}) {
    SCOPED_TRACE(Phone ? "phone" : "desktop");
    Browser.SetPhone(Phone);
    EXPECT_EQ(Browser.IsPhone(), Phone);
    const qsizetype Requests = Service.RequestLines().size();
    const qsizetype Viewports = Service.Viewports().size();
    ASSERT_TRUE(Load(Address(Target)));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Service.Viewports().size() > Viewports; }, TimeLimitMs));

    const qsizetype Search =
        Service.RequestLines().indexOf("GET " + Target + " HTTP/1.1", Requests);
    ASSERT_GE(Search, Requests) << Service.RequestLines().join('\n').data();
    const QHash<QByteArray, QByteArray> Headers = Service.RequestHeaders().value(Search);
    const QByteArray Agent = Headers.value("user-agent");
    EXPECT_TRUE(Agent.contains(" Chrome/" + QByteArray::number(Major) + ".")) << Agent.data();
    EXPECT_FALSE(Agent.contains("Headless")) << Agent.data();
    EXPECT_TRUE(Headers.value("sec-ch-ua").contains(";v=\"" + QByteArray::number(Major) + "\""));
    EXPECT_FALSE(Headers.value("sec-ch-ua").contains("Headless"));
    EXPECT_EQ(FakeSearchService::FromPhone(Headers), Phone);
    if (Phone) {
      EXPECT_EQ(Agent,
                "Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko) "
                "Chrome/" +
                    QByteArray::number(Major) + ".0.0.0 Mobile Safari/537.36");
      EXPECT_EQ(Headers.value("sec-ch-ua-mobile"), "?1");
      EXPECT_EQ(Headers.value("sec-ch-ua-platform"), "\"Android\"");
    } else {
      EXPECT_FALSE(Agent.contains("Android") || Agent.contains("Mobile")) << Agent.data();
      EXPECT_EQ(Headers.value("sec-ch-ua-mobile"), "?0");
      EXPECT_EQ(Headers.value("sec-ch-ua-platform"), "\"Linux\"");
    }

    const FakeViewport Seen = Service.Viewports().last();
    EXPECT_EQ(Seen.Page, QString::fromLatin1(Target));
    EXPECT_EQ(Seen.Mobile, Phone);
    EXPECT_EQ(Seen.CoarsePointer, Phone);
    if (Phone) {
      EXPECT_EQ(Seen.Width, phonedevice::ScreenWidth);
      EXPECT_EQ(Seen.Height, phonedevice::ScreenHeight);
      EXPECT_DOUBLE_EQ(Seen.Ratio, phonedevice::PixelRatio);
      EXPECT_EQ(Seen.TouchPoints, phonedevice::TouchPoints);
    } else {
      EXPECT_GT(Seen.Width, phonedevice::ScreenWidth);
      EXPECT_DOUBLE_EQ(Seen.Ratio, 1.0);
      EXPECT_EQ(Seen.TouchPoints, 0);
    }
    // The page served is the phone's or the desktop's.
    const QString Html = Body().value_or(QString());
    EXPECT_EQ(Html.contains(QStringLiteral("role=\"heading\" aria-level=\"3\"")), Phone);
    EXPECT_EQ(Html.contains(QStringLiteral("<h3>")), !Phone);

    // The client hints that scripts ask for: the phone's, at the browser's own full version.
    ASSERT_TRUE(Load(Address(FakeSearchService::BrowserPageTarget)));
    QJsonObject Hints;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          Hints = QJsonDocument::fromJson(
                      Element(Body().value_or(QString()), QStringLiteral("client-hints")).toUtf8())
                      .object();
          return !Hints.isEmpty();
        },
        TimeLimitMs));
    EXPECT_EQ(Hints.value(QStringLiteral("mobile")).toBool(), Phone);
    EXPECT_EQ(Hints.value(QStringLiteral("platform")).toString(),
              Phone ? QStringLiteral("Android") : QStringLiteral("Linux"));
    if (Phone) {
      EXPECT_EQ(Hints.value(QStringLiteral("platformVersion")).toString(),
                QStringLiteral("14.0.0"));
      EXPECT_EQ(Hints.value(QStringLiteral("model")).toString(), QStringLiteral("Pixel 8"));
    }
    QStringList Versions;
    for (const QJsonValue& Brand : Hints.value(QStringLiteral("fullVersionList")).toArray()) {
      Versions << Brand[QStringLiteral("brand")].toString() + QLatin1Char('/') +
                      Brand[QStringLiteral("version")].toString();
    }
    EXPECT_TRUE(Versions.filter(QStringLiteral("Chrome/%1.").arg(Major)).size() == 1 ||
                Versions.filter(QStringLiteral("Chromium/%1.").arg(Major)).size() == 1)
        << Versions.join(u' ').toStdString();
    EXPECT_TRUE(Versions.filter(QStringLiteral("Headless")).isEmpty());
    CloseAndAwaitEnd();
  }
}

// The view of the page sends a click where the user sees it, on a phone's page as on any: a page
// of four links, one in each quarter of the screen, laid out for a phone or at a desktop's width.
TEST_F(WebBrowserTest, ClicksInTheViewLandOnAPhonesPageWhereTheyAreShown) {
  Browser.SetPhone(true);
  const QByteArray Quarters =
      "<style>a{position:fixed;width:50%;height:50%}</style>"
      "<a href=\"/q0\" style=\"left:0;top:0\">0</a><a href=\"/q1\" style=\"right:0;top:0\">1</a>"
      "<a href=\"/q2\" style=\"left:0;bottom:0\">2</a><a href=\"/q3\" style=\"right:0;bottom:0\">3"
      "</a>";
  const QByteArray Viewport = "<meta name=\"viewport\" content=\"width=device-width\">";
  for (const QByteArray& Head : {Viewport, QByteArray()}) {
    SCOPED_TRACE(Head.isEmpty() ? "desktop width" : "phone width");
    Service.SetResponse(
        "/quarters", Answer(200, "<!DOCTYPE html><html><head>" + Head + "</head><body>" + Quarters +
                                     "</body></html>"));
    for (int Quarter = 0; Quarter < 4; ++Quarter) {
      ASSERT_TRUE(Load(Address("/quarters")));
      TPageView View;
      View.resize(600, 700);
      View.show();
      View.Follow(Browser);
      ASSERT_TRUE(QTest::qWaitFor([&] { return !View.Picture().isNull(); }, TimeLimitMs));
      // The picture fills the view's height, centred across it.
      const QSizeF Shown =
          QSizeF(View.Picture().size()).scaled(QSizeF(View.size()), Qt::KeepAspectRatio);
      const QPointF Corner((View.width() - Shown.width()) / 2, 0);
      const QPointF Point = Corner + QPointF(Shown.width() * (Quarter % 2 ? 0.75 : 0.25),
                                             Shown.height() * (Quarter / 2 ? 0.75 : 0.25));
      const qsizetype Before = Reports.size();
      QTest::mouseClick(&View, Qt::LeftButton, {}, Point.toPoint());
      ASSERT_TRUE(QTest::qWaitFor([&] { return Reports.size() > Before; }, TimeLimitMs));
      EXPECT_EQ(Reports.last().Address.path(), QStringLiteral("/q%1").arg(Quarter));
      View.Leave();
    }
  }
}

// A page that the browser draws anew at every frame of the screen.
const QByteArray MovingPage =
    "<html><body><p id=\"Time\"></p><script>(function Move(Now) { Time.textContent = Now; "
    "requestAnimationFrame(Move); })(0)</script></body></html>";

// The browser draws the frames of a moving page no faster than the view that shows them paints
// them: while the view paints nothing, no more come than the three that the browser sends before
// it waits for an acknowledgement, and they come again once it paints.
TEST_F(WebBrowserTest, ScreencastFramesComeAsTheViewPaintsThem) {
  Service.SetResponse("/moving", Answer(200, MovingPage));
  ASSERT_TRUE(Load(Address("/moving")));
  TPageView View;
  View.resize(400, 300);
  View.show();
  View.setUpdatesEnabled(false);
  int Frames = 0;
  QObject::connect(&Browser, &TWebBrowser::FrameDrawn, &View, [&] { ++Frames; });
  View.Follow(Browser);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Frames > 0; }, TimeLimitMs));
  QTest::qWait(1000);
  EXPECT_LE(Frames, 3);
  View.setUpdatesEnabled(true);
  View.repaint();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Frames > 6; }, TimeLimitMs)) << Frames;
  EXPECT_FALSE(View.Picture().isNull());
}

// A frame that no view paints is acknowledged at once: the screencast of a moving page goes on
// for a view that is hidden and without any view.
struct UnpaintedCase : coretest::TNamedCase {
  bool WithView;
};

class UnpaintedFramesTest : public WebBrowserTest,
                            public ::testing::WithParamInterface<UnpaintedCase> {};

TEST_P(UnpaintedFramesTest, FramesNobodyPaintsKeepComing) {
  Service.SetResponse("/moving", Answer(200, MovingPage));
  ASSERT_TRUE(Load(Address("/moving")));
  TPageView View;
  int Frames = 0;
  QObject::connect(&Browser, &TWebBrowser::FrameDrawn, &View, [&] { ++Frames; });
  if (GetParam().WithView)
    View.Follow(Browser);
  else
    Browser.StartScreencast();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Frames > 6; }, TimeLimitMs)) << Frames;
}

INSTANTIATE_TEST_SUITE_P(Followers, UnpaintedFramesTest,
                         ::testing::Values(UnpaintedCase{"HiddenView", true},
                                           UnpaintedCase{"NoView", false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class NavigationTest : public WebBrowserTest,
                       public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(NavigationTest, EndsWithTheDocumentsOutcomeStatusAndFinalAddress) {
  Service.SetResponse("/asked", GetParam().Answer);
  Service.SetResponse("/landed", Answer(200, "<html><body>landed</body></html>"));
  const std::optional<TNavigationResult> Result = Load(Address("/asked"));
  ASSERT_TRUE(Result);
  EXPECT_EQ(Result->Outcome, GetParam().Outcome);
  EXPECT_EQ(Result->HttpStatus, GetParam().HttpStatus);
  EXPECT_EQ(Result->Address.path(), QLatin1String(GetParam().FinalPath));
  // One report a navigation.
  QTest::qWait(300);
  EXPECT_EQ(Reports.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, NavigationTest,
    ::testing::Values(NavigationCase{"Page", Answer(200, "<html><body>page</body></html>"),
                                     TNavigationResult::Loaded, 0, "/asked"},
                      NavigationCase{"Redirect", Answer(302, {}, "/landed"),
                                     TNavigationResult::Loaded, 0, "/landed"},
                      NavigationCase{"ErrorWithPage",
                                     Answer(429, "<html><body>slow down</body></html>"),
                                     TNavigationResult::HttpError, 429, "/asked"},
                      NavigationCase{"ErrorWithoutPage", Answer(503), TNavigationResult::HttpError,
                                     503, "/asked"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(WebBrowserTest, ARefusedConnectionFailsTheLoad) {
  QTcpServer Closed;
  Closed.listen(QHostAddress::LocalHost);
  const quint16 Port = Closed.serverPort();
  Closed.close();
  const std::optional<TNavigationResult> Result =
      Load(QStringLiteral("http://127.0.0.1:%1/search").arg(Port));
  ASSERT_TRUE(Result);
  EXPECT_EQ(Result->Outcome, TNavigationResult::LoadFailed);
}

// As the desktop browser and as a phone.
class StoppedLoadTest : public WebBrowserTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StoppedLoadTest, AStoppedLoadIsNotReportedAndTheNextIs) {
  Browser.SetPhone(GetParam());
  // The page would come a second after its request, were its load not stopped.
  FakeResponse Late = Answer(200, "<html><body>late</body></html>");
  Late.DelayMs = 1000;
  Service.SetResponse("/late", Late);
  Service.SetResponse("/next", Answer(200, "<html><body>next</body></html>"));
  ASSERT_TRUE(Browser.Navigate(Address("/late")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Service.RequestLines().size() >= 1; }, TimeLimitMs));
  Browser.StopLoading();
  QTest::qWait(2000);
  EXPECT_TRUE(Reports.isEmpty());
  const std::optional<TNavigationResult> Next = Load(Address("/next"));
  ASSERT_TRUE(Next);
  EXPECT_EQ(Next->Address.path(), QStringLiteral("/next"));
  EXPECT_EQ(Reports.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Devices, StoppedLoadTest, ::testing::Bool(),
                         [](const auto& Info) { return Info.param ? "Phone" : "Desktop"; });

TEST_F(WebBrowserTest, BodyIsReadAsTheDocumentHoldsItWhateverThePagesScriptsDo) {
  // The page's script adds to the body, and tries to forge what a script reads of it.
  Service.SetResponse(
      "/scripted",
      Answer(200,
             "<html><body><p>served</p><script>"
             "document.body.insertAdjacentHTML('beforeend', '<p id=\"added\">added</p>');"
             "Object.defineProperty(Element.prototype, 'outerHTML', {get() { return "
             "'<body>forged</body>'; }});"
             "Object.defineProperty(Document.prototype, 'body', {get() { return null; }});"
             "</script></body></html>"));
  ASSERT_TRUE(Load(Address("/scripted")));
  const std::optional<QString> Html = Body();
  ASSERT_TRUE(Html);
  EXPECT_TRUE(Html->startsWith(QStringLiteral("<body><p>served</p>"))) << Html->toStdString();
  EXPECT_TRUE(Html->contains(QStringLiteral("<p id=\"added\">added</p>")));
  EXPECT_NE(*Html, QStringLiteral("<body>forged</body>"));
}

TEST_F(WebBrowserTest, ADocumentWithoutBodyGivesNothing) {
  Service.SetResponse("/picture", FakeSearchService::DocumentWithoutBody());
  ASSERT_TRUE(Load(Address("/picture")));
  EXPECT_EQ(Body(), std::nullopt);
}

TEST_F(WebBrowserTest, ProfileFolderIsTakenByOneControlAtATime) {
  TWebBrowser Other;
  ASSERT_EQ(Browser.TakeProfile(), TWebBrowser::TProfile::Taken);
  EXPECT_EQ(Other.TakeProfile(), TWebBrowser::TProfile::InUse);
  Browser.Close();
  EXPECT_EQ(Other.TakeProfile(), TWebBrowser::TProfile::Taken);
}

// A close returns at once, while the browser still runs; the browser ends by itself, having
// written its profile (a cookie that a page set moments before is there at the next start), and
// the browser folder is let go only once it has ended.
TEST_F(WebBrowserTest, CloseReturnsAtOnceAndTheBrowserEndsHavingWrittenItsProfile) {
  FakeResponse Setting = Answer(200, "<html><body>kept</body></html>");
  Setting.SetCookie = "KEPT=yes; Max-Age=31536000; Path=/";
  Service.SetResponse("/setting", Setting);
  Service.SetResponse("/asking", Answer(200, "<html><body>asking</body></html>"));
  ASSERT_TRUE(Load(Address("/setting")));
  const auto Process = static_cast<pid_t>(Browser.ProcessId());
  ASSERT_GT(Process, 0);
  Browser.Close();
  EXPECT_FALSE(Browser.Running());
  EXPECT_EQ(::kill(Process, 0), 0);
  EXPECT_TRUE(Browser.Closing());
  TWebBrowser Other;
  EXPECT_EQ(Other.TakeProfile(), TWebBrowser::TProfile::InUse);
  EXPECT_EQ(Browser.TakeProfile(), TWebBrowser::TProfile::InUse);
  // The page source's Closed comes once the folder is free.
  std::optional<TPageSource::TProfile> AtClosed;
  QObject::connect(
      &Browser.Events(), &TPageSourceEvents::Closed, &Other,
      [&] { AtClosed = Other.TakeProfile(); }, Qt::SingleShotConnection);

  ASSERT_TRUE(QTest::qWaitFor([&] { return !Browser.Closing() && AtClosed; }, TimeLimitMs));
  EXPECT_NE(::kill(Process, 0), 0);
  EXPECT_EQ(AtClosed, TPageSource::TProfile::Taken);
  EXPECT_EQ(Other.TakeProfile(), TWebBrowser::TProfile::Taken);
  Other.Close();
  ASSERT_TRUE(Load(Address("/asking")));
  const qsizetype Asked = Service.RequestLines().indexOf("GET /asking HTTP/1.1");
  ASSERT_GE(Asked, 0);
  EXPECT_EQ(Service.RequestHeaders().value(Asked).value("cookie"), "KEPT=yes");
}

TEST_F(WebBrowserTest, AFolderThatCannotBeMadeIsUnusableNotInUse) {
  WriteData(QStringLiteral("browser"), "a file where the folder would be");
  EXPECT_EQ(Browser.TakeProfile(), TWebBrowser::TProfile::Unusable);
  EXPECT_TRUE(Browser.Fault().contains(QStringLiteral("cannot be made")))
      << Browser.Fault().toStdString();
}

TEST_F(WebBrowserTest, AHolderOfTheProfileThatDiedHoldsNothing) {
  // The lock as this process leaves it, but for a process that has ended.
  ASSERT_EQ(Browser.TakeProfile(), TWebBrowser::TProfile::Taken);
  QFile Lock(QDir(TWebBrowser::ProfileFolder()).filePath(QStringLiteral("Quillon.lock")));
  ASSERT_TRUE(Lock.open(QIODevice::ReadOnly));
  QList<QByteArray> Lines = Lock.readAll().split('\n');
  Lock.close();
  Browser.Close();
  QProcess Dead;
  Dead.start(QStringLiteral("true"));
  ASSERT_TRUE(Dead.waitForStarted());
  Lines[0] = QByteArray::number(Dead.processId());
  ASSERT_TRUE(Dead.waitForFinished());
  ASSERT_TRUE(Lock.open(QIODevice::WriteOnly));
  Lock.write(Lines.join('\n'));
  Lock.close();

  TWebBrowser Other;
  EXPECT_EQ(Other.TakeProfile(), TWebBrowser::TProfile::Taken);
}

TEST_F(WebBrowserTest, ProfileIsTheBrowserFolderBesideTheDataFiles) {
  ASSERT_TRUE(Load(Address(FakeSearchService::BrowserPageTarget)));
  EXPECT_EQ(TWebBrowser::ProfileFolder(), DataPath(QStringLiteral("browser")));
  EXPECT_TRUE(QFileInfo(DataPath(QStringLiteral("browser/Default"))).isDir());
}

// The sockets of the browser's processes: the inode numbers of their open sockets.
QSet<QByteArray> SocketsOfProcessTree(qint64 Root) {
  QHash<qint64, qint64> Parents;
  for (const QString& Id : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile Stat(QStringLiteral("/proc/%1/stat").arg(Id));
    if (!Stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray Line = Stat.readAll();
    Parents.insert(Id.toLongLong(),
                   Line.mid(Line.lastIndexOf(')') + 2).split(' ').value(1).toLongLong());
  }
  QSet<QByteArray> Sockets;
  for (auto Entry = Parents.cbegin(); Entry != Parents.cend(); ++Entry) {
    qint64 Process = Entry.key();
    while (Process > 1 && Process != Root) Process = Parents.value(Process);
    if (Process != Root) continue;
    const QString Folder = QStringLiteral("/proc/%1/fd/").arg(Entry.key());
    for (const QString& Descriptor : QDir(Folder).entryList(QDir::System)) {
      char Link[64] = {};
      if (::readlink((Folder + Descriptor).toLocal8Bit().constData(), Link, sizeof Link - 1) < 0)
        continue;
      const QByteArray Target(Link);
      if (Target.startsWith("socket:[")) Sockets.insert(Target.mid(8).chopped(1));
    }
  }
  return Sockets;
}

TEST_F(WebBrowserTest, TheBrowserListensOnNoPortWhileItLoadsPages) {
  ASSERT_TRUE(Load(Address(FakeSearchService::BrowserPageTarget)));
  const QSet<QByteArray> Sockets = SocketsOfProcessTree(Browser.ProcessId());
  ASSERT_FALSE(Sockets.isEmpty());
  // No TCP socket of the browser listens (state 0A), on any address.
  for (const char* Table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    QFile File{QLatin1String(Table)};
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    for (const QByteArray& Line : File.readAll().split('\n').mid(1)) {
      const QList<QByteArray> Fields = Line.simplified().split(' ');
      if (Fields.size() > 9 && Sockets.contains(Fields[9])) {
        EXPECT_NE(Fields[3], "0A") << Line.toStdString();
      }
    }
  }
  // A local socket of the browser that listens is the one by which a second start of the same
  // browser on the same folder hands over to this one, in a folder of the user's alone.
  QFile Local(QStringLiteral("/proc/net/unix"));
  ASSERT_TRUE(Local.open(QIODevice::ReadOnly));
  for (const QByteArray& Line : Local.readAll().split('\n').mid(1)) {
    const QList<QByteArray> Fields = Line.simplified().split(' ');
    if (Fields.size() < 8 || !Sockets.contains(Fields[6])) continue;
    if ((Fields[3].toUInt(nullptr, 16) & 0x10000) == 0) continue;  // not listening
    const QString Path = QString::fromLocal8Bit(Fields[7]);
    EXPECT_TRUE(Path.endsWith(QStringLiteral("/SingletonSocket"))) << Line.toStdString();
    struct stat Folder {};
    ASSERT_EQ(::stat(QFileInfo(Path).path().toLocal8Bit().constData(), &Folder), 0);
    EXPECT_EQ(Folder.st_mode & 077, 0u) << Path.toStdString();
  }
}

// Each way the browser fails gives a fault that says what to do, in the program's words; what the
// browser wrote itself is kept in a file that the fault names.
struct FailureCase : coretest::TNamedCase {
  std::function<void(WebBrowserTest&)> Arrange;
  QStringList FaultSays;
  QString LogSays = {};
};

class BrowserFailureTest : public WebBrowserTest,
                           public ::testing::WithParamInterface<FailureCase> {
 public:
  using WebBrowserTest::UseBrowserScript;
};

TEST_P(BrowserFailureTest, FailsWithAFaultThatSaysWhy) {
  GetParam().Arrange(*this);
  const TResult<void> Navigated = Browser.Navigate(Address(FakeSearchService::BrowserPageTarget));
  if (Navigated) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Browser.Running(); }, TimeLimitMs));
  } else {
    EXPECT_EQ(Navigated.Error().toStdString(), Browser.Fault().toStdString());
  }
  EXPECT_TRUE(Reports.isEmpty());
  for (const QString& Part : GetParam().FaultSays) {
    EXPECT_TRUE(Browser.Fault().contains(Part)) << Browser.Fault().toStdString();
  }
  if (GetParam().LogSays.isEmpty()) return;
  EXPECT_FALSE(Browser.Fault().contains(GetParam().LogSays)) << Browser.Fault().toStdString();
  QFile Log(DataPath(QStringLiteral("browser/browser.log")));
  ASSERT_TRUE(Log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(Log.readAll().contains(GetParam().LogSays.toUtf8()));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BrowserFailureTest,
    ::testing::Values(FailureCase{"NoneInstalled",
                                  [](WebBrowserTest&) {
                                    qputenv("QUILLON_BROWSER", "/nonexistent/chromium");
                                  },
                                  {"QUILLON_BROWSER", "apt-get install chromium"}},
                      FailureCase{"EndsAtOnce",
                                  [](WebBrowserTest& Test) {
                                    static_cast<BrowserFailureTest&>(Test).UseBrowserScript(
                                        "echo 'cannot open the display' >&2; exit 3");
                                  },
                                  {"ended unexpectedly (exit code 3)", "Search again",
                                   QDir::toNativeSeparators(QStringLiteral("browser/browser.log"))},
                                  "cannot open the display"},
                      // A browser that closes its pipe but lingers in its shutdown is gone at
                      // once, not at the next wait's time limit.
                      FailureCase{"ClosesItsPipeAndLingers",
                                  [](WebBrowserTest& Test) {
                                    static_cast<BrowserFailureTest&>(Test).UseBrowserScript(
                                        "exec 3>&- 4>&-; exec sleep 300");
                                  },
                                  {"closed its connection unexpectedly", "Search again"}},
                      // An answer that cannot be read fails the command it answers, which
                      // would otherwise wait for it for ever.
                      FailureCase{"AnswersWhatCannotBeRead",
                                  [](WebBrowserTest& Test) {
                                    static_cast<BrowserFailureTest&>(Test).UseBrowserScript(
                                        "[ -n \"$BASH_VERSION\" ] || exec bash \"$0\"\n"
                                        "while IFS= read -r -d '' Command <&3; do\n"
                                        "  [[ $Command =~ \\\"id\\\":([0-9]+) ]]\n"
                                        "  printf '{\"id\":%s,\"result\":{\\0' "
                                        "\"${BASH_REMATCH[1]}\" >&4\n"
                                        "done; exec sleep 300");
                                  },
                                  {"did not start as expected", "could not be read"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A browser that speaks the DevTools protocol as a script says, for the order of events that a
// real browser gives only now and then. It starts as the installed browser may: it announces
// another target before its page, and the page a moment after its answer; its blank first page
// fires its load event as the page is enabled; and a script run before the version page has
// committed finds its context gone. It answers each later navigation with Events (JSON texts
// separated by newlines, each sent to the page's session) before it answers the navigation
// itself with the loader NEW.
QByteArray ScriptedBrowser(const QByteArray& Events) {
  return R"([ -n "$BASH_VERSION" ] || exec bash "$0"
Send() { printf '%s\0' "$1" >&4; }
Answer() { Send "{\"id\":$Id,\"result\":$1}"; }
Event() { Send "{\"method\":\"$1\",\"params\":$2,\"sessionId\":\"S\"}"; }
while IFS= read -r -d '' Command <&3; do
  [[ $Command =~ \"id\":([0-9]+) ]]; Id=${BASH_REMATCH[1]}
  case $Command in
  *'"Browser.close"'*) exit 0;;
  *'"Browser.getVersion"'*) Answer '{"userAgent":"Mozilla/5.0 (X11; Linux x86_64) HeadlessChrome/156.0.0.0"}';;
  *'"Target.setDiscoverTargets"'*) Answer '{}'
    Send '{"method":"Target.targetCreated","params":{"targetInfo":{"targetId":"U","type":"browser_ui"}}}'
    (sleep 0.2; Send '{"method":"Target.targetCreated","params":{"targetInfo":{"targetId":"F","type":"page"}}}') &
    ;;
  *'"Target.attachToTarget"'*) Answer '{"sessionId":"S"}';;
  *'"Page.enable"'*) Answer '{}'
    Event Page.frameNavigated '{"frame":{"id":"F","loaderId":"B","url":"about:blank"}}'
    Event Page.loadEventFired '{}';;
  *'chrome://version/'*) Answer '{"frameId":"F","loaderId":"V"}'; Version=1
    Event Page.frameNavigated '{"frame":{"id":"F","loaderId":"V","url":"chrome://version/"}}'
    Event Page.loadEventFired '{}';;
  *'"Runtime.evaluate"'*)
    if [ -n "$Version" ]; then
      Answer '{"result":{"value":{"brands":[{"brand":"Chromium","version":"156"}]}}}'
    else
      Send "{\"id\":$Id,\"error\":{\"code\":-32000,\"message\":\"Execution context was destroyed.\"}}"
    fi;;
  *'"Page.navigate"'*)
    while IFS= read -r Line; do [ -z "$Line" ] || Event "${Line%% *}" "${Line#* }"; done <<'EVENTS'
)" + Events +
         R"(
EVENTS
    Answer '{"frameId":"F","loaderId":"NEW"}'
    Event Page.frameNavigated '{"frame":{"id":"F","loaderId":"NEW","url":"http://new.test/"}}'
    Event Page.loadEventFired '{}';;
  *) Answer '{}';;
  esac
done)";
}

// A start that meets the browser's own order of things (another target first, the page late, the
// blank page's load event before the version page's) starts all the same.
TEST_F(WebBrowserTest, StartsWhateverTheBrowserSaysFirst) {
  UseBrowserScript(ScriptedBrowser({}));
  const std::optional<TNavigationResult> Loaded = Load(QStringLiteral("http://new.test/"));
  ASSERT_TRUE(Loaded) << Browser.Fault().toStdString();
  EXPECT_EQ(Loaded->Outcome, TNavigationResult::Loaded);
  EXPECT_TRUE(Browser.Ready());
}

// Late events of an older load, which come before the browser answers the navigation, are no part
// of it: only the loader that the navigation's answer names is followed.
TEST_F(WebBrowserTest, LateEventsOfAnOlderLoadAreNoPartOfTheNavigation) {
  UseBrowserScript(ScriptedBrowser(
      R"(Network.requestWillBeSent {"requestId":"OLD","loaderId":"OLD","frameId":"F","type":"Document","request":{"url":"http://old.test/"}}
Network.loadingFailed {"requestId":"OLD","errorText":"net::ERR_ABORTED"}
Network.requestWillBeSent {"requestId":"NEW","loaderId":"NEW","frameId":"F","type":"Document","request":{"url":"http://new.test/"}}
Network.responseReceived {"requestId":"NEW","response":{"status":200,"url":"http://new.test/"}})"));
  const std::optional<TNavigationResult> Loaded = Load(QStringLiteral("http://new.test/"));

  ASSERT_TRUE(Loaded) << Browser.Fault().toStdString();
  EXPECT_EQ(Loaded->Outcome, TNavigationResult::Loaded);
  EXPECT_EQ(Loaded->Address, QUrl(QStringLiteral("http://new.test/")));
  EXPECT_EQ(Reports.size(), 1);
  // The page source's event follows the same rule, with the same result.
  ASSERT_EQ(SourceReports.size(), 1);
  EXPECT_EQ(SourceReports[0].Address, Loaded->Address);
}

TEST_F(WebBrowserTest, ABrowserKilledWhileItRunsEndsWithAFaultAndStartsAgain) {
  ASSERT_TRUE(Load(Address(FakeSearchService::BrowserPageTarget)));
  bool Ended = false;
  QObject::connect(&Browser, &TWebBrowser::Ended, [&] { Ended = true; });
  int SourceEnded = 0;
  QObject::connect(&Browser.Events(), &TPageSourceEvents::Ended, [&] { ++SourceEnded; });
  ::kill(static_cast<pid_t>(Browser.ProcessId()), SIGKILL);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Ended; }, TimeLimitMs));
  EXPECT_FALSE(Browser.Running());
  EXPECT_TRUE(Browser.Fault().contains(QStringLiteral("crashed or was killed")))
      << Browser.Fault().toStdString();
  EXPECT_EQ(SourceEnded, 1);
  // The next navigation starts it again.
  Reports.clear();
  const std::optional<TNavigationResult> Again =
      Load(Address(FakeSearchService::BrowserPageTarget));
  ASSERT_TRUE(Again);
  EXPECT_EQ(Again->Outcome, TNavigationResult::Loaded);
  EXPECT_EQ(Reports.size(), 1);
}

}  // namespace
