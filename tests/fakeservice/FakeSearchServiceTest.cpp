/*
 * Tests the fake search service that the end-to-end tests serve their pages from, together with
 * the page builders it offers. Each fixture test starts the service in SetUp and talks to it
 * through a proxy-less QNetworkAccessManager with manual redirects, so that 302 answers reach the
 * test rather than being followed. Tests that must control the exact bytes on the wire use
 * RawClient, whose received stream WholeResponses splits into heads and bodies. KeptLinks and
 * CountAnchors read built pages the way the program's link filter would, so the page builders can
 * be checked against that filter without running the program.
 */
#include "fakeservice/FakeSearchService.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/Pause.h"

namespace {

// Handles events until Done() holds or ten seconds have passed; tells whether Done() holds.
bool WaitUntil(const std::function<bool()>& Done) {
  // Events must be handled while waiting, because both the service and the network replies advance
  // only on signals from the event loop; the ten-second deadline keeps a broken case from hanging
  // the suite.
  return WaitWithMessages(Done, QDeadlineTimer(10000));
}

// The responses in Bytes, each as its head and its body, as far as they have arrived whole.
struct ReceivedResponse {
  QByteArray Head;
  QByteArray Body;
};
// Bytes is taken by value because each parsed response is cut from its front. For
// "...Content-Length: 5\r\n\r\nfirst" the head keeps the last header's CRLF (HeadEnd + 2), and the
// body is the 5 bytes after HeadEnd + 4.
QList<ReceivedResponse> WholeResponses(QByteArray Bytes) {
  // The CRLF on both sides keeps the status line from matching and lets the last header match,
  // since the head is cut to end with its CRLF.
  static const QRegularExpression LengthHeader(R"(\r\nContent-Length: (\d+)\r\n)");
  QList<ReceivedResponse> Responses;
  for (;;) {
    const qsizetype HeadEnd = Bytes.indexOf("\r\n\r\n");
    if (HeadEnd < 0) return Responses;
    const QByteArray Head = Bytes.left(HeadEnd + 2);
    // A head without Content-Length yields an empty capture, which converts to 0, so such a
    // response counts as whole with an empty body.
    const qsizetype Length = LengthHeader.match(QString::fromLatin1(Head)).captured(1).toLongLong();
    // A body still arriving stops the parse. With the blank line at 40 and a length of 2000, 2044
    // bytes are needed, so only whole responses are ever counted.
    if (Bytes.size() < HeadEnd + 4 + Length) return Responses;
    Responses.append({Head, Bytes.mid(HeadEnd + 4, Length)});
    Bytes.remove(0, HeadEnd + 4 + Length);
  }
}

// A client that writes raw bytes and keeps everything it receives.
class RawClient {
 public:
  explicit RawClient(const QString& HostAndPort) {
    // Every read is appended, so Received holds the whole stream, including heads, for the tests
    // to parse.
    QObject::connect(&Socket, &QTcpSocket::readyRead, [this] { Received += Socket.readAll(); });
    Socket.connectToHost(QStringLiteral("127.0.0.1"), HostAndPort.section(':', 1).toUShort());
  }
  void Write(const QByteArray& Bytes) { Socket.write(Bytes); }
  // The whole buffer is parsed again on each check; Count is a minimum, not an exact number.
  bool WaitForResponses(int Count) {
    return WaitUntil([&] { return WholeResponses(Received).size() >= Count; });
  }
  bool WaitForClose() {
    return WaitUntil([&] { return Socket.state() == QAbstractSocket::UnconnectedState; });
  }
  QTcpSocket Socket;
  QByteArray Received;
};

// The links that the program keeps of a result page: A tags' addresses, less the service's own.
QList<QByteArray> KeptLinks(const QByteArray& Page) {
  // Captures the href of each anchor whose attributes follow whitespace; the match ignores case,
  // so capitalised tags count too.
  static const QRegularExpression Anchor(R"re(<a\s[^>]*href="([^"]*)")re",
                                         QRegularExpression::CaseInsensitiveOption);
  QList<QByteArray> Kept;
  for (const QRegularExpressionMatch& Match : Anchor.globalMatch(QString::fromUtf8(Page))) {
    const QByteArray Link = Match.captured(1).toUtf8();
    if (Link.contains("google") || (!Link.contains("http://") && !Link.contains("https://")) ||
        Link.contains("search?q=") || Link.startsWith('/'))
      continue;
    Kept << Link;
  }
  return Kept;
}

// Counts every "<a " in the page, including the anchors KeptLinks drops, so a page can be shown to
// hold more anchors than results.
int CountAnchors(const QByteArray& Page) { return static_cast<int>(Page.count("<a ")); }

FakeResponse Page(const QByteArray& Body) {
  FakeResponse Response;
  Response.Body = Body;
  return Response;
}

class FakeSearchServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Service.Start());
    // Without NoProxy, a system proxy could carry the loopback requests away from the service.
    Manager.setProxy(QNetworkProxy::NoProxy);
  }

  QNetworkReply* Get(const QByteArray& Target) {
    // The target is joined already percent-encoded, and fromEncoded keeps the escapes as written,
    // so the service receives exactly this target.
    QNetworkRequest Request(
        QUrl::fromEncoded("http://" + Service.HostAndPort().toLatin1() + Target));
    Request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    return Manager.get(Request);
  }
  // On timeout the failure names the target, but the unfinished reply is still returned. Replies
  // are children of Manager and are freed with the fixture.
  QNetworkReply* GetWhole(const QByteArray& Target) {
    QNetworkReply* Reply = Get(Target);
    EXPECT_TRUE(WaitUntil([Reply] { return Reply->isFinished(); })) << Target.constData();
    return Reply;
  }

  FakeSearchService Service;
  QNetworkAccessManager Manager;
};

TEST_F(FakeSearchServiceTest, AnswersEachTargetWithItsResponse) {
  FakeResponse Refused = Page("busy");
  Refused.Status = 503;
  Refused.ContentType = "text/plain";
  FakeResponse Moved;
  Moved.Status = 302;
  Moved.Location = "/search?q=cats";
  Service.SetResponse("/search?q=cats", Page("<p>cats</p>"));
  Service.SetResponse("/busy", Refused);
  Service.SetResponse("/moved", Moved);
  Service.SetResponse("/picture", FakeSearchService::DocumentWithoutBody());

  struct Case {
    QByteArray Target;
    int Status;
    QByteArray ContentType;
    QByteArray BodyPart;
    QByteArray Location;
  };
  // Targets are matched whole: "/search?q=cat", a prefix of a served target, gets the 404 "Not
  // Found" page. For the 302 the empty BodyPart matches any body.
  const Case Cases[] = {
      {"/search?q=cats", 200, "text/html; charset=utf-8", "<p>cats</p>", ""},
      {"/search?q=cat", 404, "text/html; charset=utf-8", "Not Found", ""},
      {"/favicon.ico", 404, "text/html; charset=utf-8", "Not Found", ""},
      {"/busy", 503, "text/plain", "busy", ""},
      {"/moved", 302, "text/html; charset=utf-8", "", "/search?q=cats"},
      {"/picture", 200, "image/svg+xml", "<svg", ""},
  };
  for (const Case& Expected : Cases) {
    SCOPED_TRACE(Expected.Target.constData());
    QNetworkReply* Reply = GetWhole(Expected.Target);
    EXPECT_EQ(Reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), Expected.Status);
    EXPECT_EQ(Reply->rawHeader("Content-Type"), Expected.ContentType);
    EXPECT_EQ(Reply->rawHeader("Location"), Expected.Location);
    EXPECT_TRUE(Reply->readAll().contains(Expected.BodyPart));
  }
}

TEST_F(FakeSearchServiceTest, FallbackAnswersEveryTargetWithoutResponse) {
  Service.SetResponse("/search?q=cats", Page("cats"));
  // The fallback covers only targets without a response of their own; "/search?q=cats" still gets
  // its own page.
  Service.SetFallback(Page("any keyword"));
  EXPECT_EQ(GetWhole("/search?q=dogs")->readAll(), "any keyword");
  EXPECT_EQ(GetWhole("/search?q=cats")->readAll(), "cats");
}

TEST_F(FakeSearchServiceTest, ReceiverOfARequestMayStillSetItsResponse) {
  // The response is set inside the request signal and the reply still carries it, which holds only
  // if the service looks up the response after emitting. Element 1 of the split request line is
  // the target.
  QObject::connect(&Service, &FakeSearchService::RequestReceived, [this](const QByteArray& Line) {
    Service.SetResponse(Line.split(' ').value(1), Page("made for " + Line));
  });
  EXPECT_EQ(GetWhole("/search?q=late")->readAll(), "made for GET /search?q=late HTTP/1.1");
}

TEST_F(FakeSearchServiceTest, RecordsEveryRequestLineInOrder) {
  // Page 0 and page 1 targets are built with different parameter orders, and page 1 adds start=10,
  // as the recorded lines show.
  GetWhole(FakeSearchService::SearchTarget("cats", 0));
  GetWhole("/favicon.ico");
  GetWhole(FakeSearchService::SearchTarget("cats", 1));
  GetWhole("/searching?q=x");

  EXPECT_EQ(
      Service.RequestLines(),
      (QList<QByteArray>{"GET /search?hl=en&lr=&ie=UTF-8&oe=UTF-8&q=cats HTTP/1.1",
                         "GET /favicon.ico HTTP/1.1",
                         "GET /search?q=cats&hl=en&lr=&ie=UTF-8&oe=UTF-8&start=10&sa=N HTTP/1.1",
                         "GET /searching?q=x HTTP/1.1"}));
  // "/searching?q=x" starts with "/search" yet is not kept, so only the "/search?" targets count
  // as searches.
  EXPECT_EQ(Service.SearchTargets(),
            (QList<QByteArray>{"/search?hl=en&lr=&ie=UTF-8&oe=UTF-8&q=cats",
                               "/search?q=cats&hl=en&lr=&ie=UTF-8&oe=UTF-8&start=10&sa=N"}));
}

TEST_F(FakeSearchServiceTest, KeepsEachRequestsHeadersAndShowsThemOnTheBrowserPage) {
  RawClient Client(Service.HostAndPort());
  // Written raw so that header values with angle brackets and quotes reach the service exactly as
  // sent.
  Client.Write(QByteArray("GET ") + FakeSearchService::BrowserPageTarget +
               " HTTP/1.1\r\nHost: x\r\nUser-Agent: Agent <1>\r\n"
               "Sec-CH-UA: \"Brand\";v=\"9\"\r\nSec-CH-UA-Mobile: ?1\r\n\r\n");
  ASSERT_TRUE(Client.WaitForResponses(1));
  const QByteArray Body = WholeResponses(Client.Received).front().Body;
  // The browser page escapes header values as HTML: < becomes &lt; and a double quote becomes
  // &quot;.
  EXPECT_TRUE(Body.contains("<p id=\"header-user-agent\">Agent &lt;1&gt;</p>")) << Body.constData();
  EXPECT_TRUE(Body.contains("<p id=\"header-sec-ch-ua\">&quot;Brand&quot;;v=&quot;9&quot;</p>"));
  EXPECT_TRUE(Body.contains("<p id=\"header-sec-ch-ua-mobile\">?1</p>"));
  EXPECT_TRUE(Body.contains("navigator.userAgent"));
  ASSERT_EQ(Service.RequestHeaders().size(), 1);
  // Header names are looked up in lower case, although the request sent "User-Agent".
  EXPECT_EQ(Service.RequestHeaders().front().value("user-agent"), "Agent <1>");
  EXPECT_EQ(Service.RequestHeaders().front().value("sec-ch-ua-mobile"), "?1");
}

TEST_F(FakeSearchServiceTest, KeepsEachRequestsParametersDecoded) {
  // A plus decodes to a space, %2B to a literal plus and %C3%A9 to é. "lr=" and the bare "pws" are
  // kept with empty values, which makes seven names in all.
  GetWhole("/search?q=caf%C3%A9+au+lait%2B&hl=de&gl=DE&uule=w+CAIQICINTXVuaWNo&lr=&start=10&pws");
  GetWhole("/favicon.ico");
  GetWhole("/search?q=a&q=b");

  const QList<QMultiHash<QString, QString>> Parameters = Service.RequestParameters();
  // The favicon request has its own, empty, parameter set, so the two lists stay aligned by index.
  ASSERT_EQ(Parameters.size(), Service.RequestLines().size());
  const QMultiHash<QString, QString> Search = Parameters[0];
  EXPECT_EQ(Search.value(QStringLiteral("q")), QStringLiteral("café au lait+"));
  EXPECT_EQ(Search.value(QStringLiteral("hl")), QStringLiteral("de"));
  EXPECT_EQ(Search.value(QStringLiteral("gl")), QStringLiteral("DE"));
  EXPECT_EQ(Search.value(QStringLiteral("uule")), QStringLiteral("w CAIQICINTXVuaWNo"));
  EXPECT_EQ(Search.value(QStringLiteral("start")), QStringLiteral("10"));
  EXPECT_TRUE(Search.contains(QStringLiteral("lr")));
  EXPECT_TRUE(Search.contains(QStringLiteral("pws")));
  EXPECT_EQ(Search.size(), 7);
  EXPECT_TRUE(Parameters[1].isEmpty());
  // A parameter given twice is kept twice.
  EXPECT_EQ(Parameters[2].count(QStringLiteral("q")), 2);
}

// A phone is told by its client hint or its user agent, and served the phone's page of a
// response that has one.
TEST_F(FakeSearchServiceTest, AnswersAPhoneWithThePhonePage) {
  FakeResponse Both = Page("desktop page");
  Both.PhoneBody = "phone page";
  Service.SetResponse("/both", Both);
  Service.SetResponse("/desktop-only", Page("desktop page"));
  const QByteArray DesktopAgent =
      "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 "
      "Safari/537.36";
  const QByteArray PhoneAgent =
      "Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko) "
      "Chrome/131.0.0.0 Mobile Safari/537.36";
  struct Case {
    const char* Name;
    QByteArray Agent;
    QByteArray MobileHint;  // none when empty
    QByteArray Target;
    bool Phone;
    QByteArray Served;
  };
  // Either a ?1 hint or a phone agent is enough for a phone, while a ?0 hint with a desktop agent,
  // or no headers, means desktop. A phone asking for a response without a phone body gets the
  // desktop body.
  const Case Cases[] = {
      {"desktop", DesktopAgent, "?0", "/both", false, "desktop page"},
      {"phone", PhoneAgent, "?1", "/both", true, "phone page"},
      {"hint alone", DesktopAgent, "?1", "/both", true, "phone page"},
      {"agent alone", PhoneAgent, "", "/both", true, "phone page"},
      {"no headers", "", "", "/both", false, "desktop page"},
      {"phone, no phone page", PhoneAgent, "?1", "/desktop-only", true, "desktop page"},
  };
  for (const Case& Asked : Cases) {
    SCOPED_TRACE(Asked.Name);
    QNetworkRequest Request(QUrl("http://" + Service.HostAndPort() + Asked.Target));
    Request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(Asked.Agent));
    if (!Asked.MobileHint.isEmpty()) Request.setRawHeader("Sec-CH-UA-Mobile", Asked.MobileHint);
    QNetworkReply* Reply = Manager.get(Request);
    ASSERT_TRUE(WaitUntil([Reply] { return Reply->isFinished(); }));
    EXPECT_EQ(Reply->readAll(), Asked.Served);
    // Each case makes exactly one request, so the last stored headers belong to it.
    EXPECT_EQ(FakeSearchService::FromPhone(Service.RequestHeaders().last()), Asked.Phone);
  }
}

// The pages' reports of their viewport are answered, kept apart and never counted as requests.
TEST_F(FakeSearchServiceTest, KeepsViewportReportsApartFromTheRequests) {
  int Received = 0;
  // Received counts RequestReceived signals, which the viewport reports must not raise.
  QObject::connect(&Service, &FakeSearchService::RequestReceived, [&] { ++Received; });
  GetWhole("/search?q=a");
  // The page parameter is percent-encoded here and kept decoded, as "/search?q=a".
  QNetworkReply* Report = GetWhole(
      QByteArray(FakeSearchService::ViewportTarget) +
      "?width=412&height=915&ratio=2.625&touch=5&coarse=1&mobile=1&page=%2Fsearch%3Fq%3Da");
  EXPECT_EQ(Report->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 204);
  GetWhole(QByteArray(FakeSearchService::ViewportTarget) +
           "?width=1280&height=720&ratio=1&touch=0&coarse=0&mobile=0&page=%2F");

  EXPECT_EQ(Service.RequestLines(), QList<QByteArray>{"GET /search?q=a HTTP/1.1"});
  EXPECT_EQ(Service.RequestHeaders().size(), 1);
  EXPECT_EQ(Received, 1);
  // Only the one search counts, because the two reports are kept apart from the requests.
  EXPECT_TRUE(Service.WaitForRequests(1));
  const QList<FakeViewport> Seen = Service.Viewports();
  ASSERT_EQ(Seen.size(), 2);
  EXPECT_EQ(Seen[0].Page, QStringLiteral("/search?q=a"));
  EXPECT_EQ(Seen[0].Width, 412);
  EXPECT_EQ(Seen[0].Height, 915);
  EXPECT_DOUBLE_EQ(Seen[0].Ratio, 2.625);
  EXPECT_EQ(Seen[0].TouchPoints, 5);
  EXPECT_TRUE(Seen[0].CoarsePointer);
  EXPECT_TRUE(Seen[0].Mobile);
  EXPECT_EQ(Seen[1].Width, 1280);
  EXPECT_DOUBLE_EQ(Seen[1].Ratio, 1.0);
  EXPECT_FALSE(Seen[1].CoarsePointer);
  EXPECT_FALSE(Seen[1].Mobile);
}

TEST_F(FakeSearchServiceTest, WaitForRequestsCountsSearchRequests) {
  // Get does not wait; WaitForRequests handles events until two search requests are in, and the
  // favicon request is not counted. With a short limit, a third search never comes, so the second
  // wait fails.
  Get("/search?q=one");
  Get("/favicon.ico");
  Get("/search?q=two");
  EXPECT_TRUE(Service.WaitForRequests(2));
  EXPECT_FALSE(Service.WaitForRequests(3, 100));
}

TEST_F(FakeSearchServiceTest, DelayedAnswerComesNoEarlierThanItsDelay) {
  FakeResponse Slow = Page("slow");
  Slow.DelayMs = 300;
  Service.SetResponse("/slow", Slow);
  QElapsedTimer Clock;
  Clock.start();
  QNetworkReply* Reply = GetWhole("/slow");
  // The clock starts before the request is sent, so the elapsed time bounds the delay from below.
  EXPECT_GE(Clock.elapsed(), 300);
  EXPECT_EQ(Reply->readAll(), "slow");
}

TEST_F(FakeSearchServiceTest, HangingRequestIsRecordedAndNeverAnswered) {
  Service.SetResponse("/search?q=hang", FakeSearchService::Hanging());
  QNetworkReply* Hung = Get("/search?q=hang");
  ASSERT_TRUE(Service.WaitForRequests(1));

  // The hung request holds its connection, so this one is answered on a new connection while the
  // first stays open.
  GetWhole("/search?q=next");  // answered on another connection meanwhile
  EXPECT_FALSE(Hung->isFinished());

  // After the client gives up the hung request, the service still answers later ones, here with
  // 404 because "/search?q=after" has no response set.
  Hung->abort();
  EXPECT_EQ(Hung->error(), QNetworkReply::OperationCanceledError);
  EXPECT_EQ(
      GetWhole("/search?q=after")->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
      404);
}

TEST_F(FakeSearchServiceTest, CloseHalfWaySendsHalfTheBodyAndCloses) {
  // The two halves use different bytes, so the check can tell which half arrived.
  FakeResponse Broken = Page(QByteArray(1000, 'x') + QByteArray(1000, 'y'));
  Broken.CloseHalfWay = true;
  Service.SetResponse("/broken", Broken);
  RawClient Client(Service.HostAndPort());
  Client.Write("GET /broken HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  ASSERT_TRUE(Client.WaitForClose());
  EXPECT_TRUE(Client.Received.startsWith("HTTP/1.1 200 OK\r\n"));
  // The head announces all 2000 bytes, but only the first 1000 arrive before the connection
  // closes.
  EXPECT_TRUE(Client.Received.contains("\r\nContent-Length: 2000\r\n"));
  EXPECT_TRUE(Client.Received.endsWith("\r\n\r\n" + QByteArray(1000, 'x')));
}

TEST_F(FakeSearchServiceTest, KeepsTheConnectionAndAnswersRequestsInOrder) {
  FakeResponse Slow = Page("first");
  Slow.DelayMs = 100;
  Service.SetResponse("/first", Slow);
  Service.SetResponse("/second", Page("second"));
  Service.SetResponse("/third", Page("third"));
  RawClient Client(Service.HostAndPort());

  // Two requests in one packet, the second cut short; the rest of it follows later.
  Client.Write("GET /first HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\nGET /second HTTP/1.1\r\nHo");
  ASSERT_TRUE(Client.WaitForResponses(1));
  // The rest of the second request's head completes it only now, after the first answer.
  Client.Write("st: 127.0.0.1\r\n\r\n");
  ASSERT_TRUE(Client.WaitForResponses(2));
  // Connection: close makes the service close after answering, which is what WaitForClose waits
  // for.
  Client.Write("GET /third HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  ASSERT_TRUE(Client.WaitForClose());

  const QList<ReceivedResponse> Responses = WholeResponses(Client.Received);
  ASSERT_EQ(Responses.size(), 3);
  EXPECT_EQ(Responses[0].Body, "first");
  EXPECT_EQ(Responses[1].Body, "second");
  EXPECT_EQ(Responses[2].Body, "third");
  EXPECT_TRUE(Responses[1].Head.contains("\r\nConnection: keep-alive\r\n"));
  EXPECT_TRUE(Responses[2].Head.contains("\r\nConnection: close\r\n"));
  EXPECT_EQ(Service.RequestLines().size(), 3);
}

TEST_F(FakeSearchServiceTest, StopDropsConnectionsAndRefusesLaterRequests) {
  RawClient Open(Service.HostAndPort());
  Open.Write("GET /search?q=one HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  ASSERT_TRUE(Open.WaitForResponses(1));

  // Stop ends the open connection, and the refused request that follows shows the port is no
  // longer listening.
  Service.Stop();
  EXPECT_TRUE(Open.WaitForClose());
  EXPECT_EQ(GetWhole("/search?q=two")->error(), QNetworkReply::ConnectionRefusedError);
}

// A question's page: the status, where it sends the browser and what it sets, as the browser sees
// each step.
struct QuestionStep {
  QByteArray Target;
  // Set by hand on this step's request only.
  QByteArray Cookie;  // sent with the request
  int Status;
  QByteArray Location;
  // Checked as a prefix, so an empty value matches any Set-Cookie header; Location, by contrast,
  // is compared whole.
  QByteArray SetCookie;
  QByteArray BodyPart;
};

class QuestionTest : public FakeSearchServiceTest {
 protected:
  void Walk(const std::vector<QuestionStep>& Steps) {
    for (const QuestionStep& Step : Steps) {
      SCOPED_TRACE(Step.Target.constData());
      QNetworkRequest Request(
          QUrl::fromEncoded("http://" + Service.HostAndPort().toLatin1() + Step.Target));
      Request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           QNetworkRequest::ManualRedirectPolicy);
      if (!Step.Cookie.isEmpty()) Request.setRawHeader("Cookie", Step.Cookie);
      QNetworkReply* Reply = Manager.get(Request);
      ASSERT_TRUE(WaitUntil([Reply] { return Reply->isFinished(); }));
      EXPECT_EQ(Reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), Step.Status);
      EXPECT_EQ(Reply->rawHeader("Location"), Step.Location);
      EXPECT_TRUE(Reply->rawHeader("Set-Cookie").startsWith(Step.SetCookie));
      EXPECT_TRUE(Reply->readAll().contains(Step.BodyPart));
    }
  }
};

TEST_F(QuestionTest, ConsentPageSetsTheCookieAndSendsTheBrowserBackToItsSearch) {
  Service.SetResponse("/search?q=cats&start=10", Page("results"));
  // With consent asked for, a search is first redirected to the consent page, carrying the
  // original target, percent-encoded, in its continue parameter.
  Service.AskForConsent(true);
  Walk({
      {"/search?q=cats&start=10", "", 302, "/consent?continue=%2Fsearch%3Fq%3Dcats%26start%3D10",
       "", ""},
      {"/consent?continue=%2Fsearch%3Fq%3Dcats%26start%3D10", "", 200, "", "",
       R"(name="continue" value="/search?q=cats&amp;start=10"><button id="accept")"},
      {"/consent/save?continue=%2Fsearch%3Fq%3Dcats%26start%3D10", "", 302,
       "/search?q=cats&start=10", "CONSENT=YES; Max-Age=", ""},
      {"/search?q=cats&start=10", "NID=1; CONSENT=YES", 200, "", "", "results"},
      // A page outside the service's searches is never a place to send the browser to.
      {"/consent/save?continue=http%3A%2F%2Felsewhere.test%2F", "", 302, "/search", "", ""},
  });
}

TEST_F(QuestionTest, TrafficCheckAnswersWithItsFormUntilTheFormIsSent) {
  Service.SetResponse("/search?q=cats", Page("results"));
  // The check keeps answering 429 on a plain repeat of the search; only a request to the answer
  // target clears it and sends the browser back to its search.
  Service.CheckTraffic(true);
  Walk({
      {"/search?q=cats", "", 429, "", "",
       R"(value="/search?q=cats"><input type="text" name="answer"><button id="submit")"},
      {"/search?q=cats", "", 429, "", "", "not a robot"},
      {"/sorry/answer?continue=%2Fsearch%3Fq%3Dcats", "", 302, "/search?q=cats", "", ""},
      {"/search?q=cats", "", 200, "", "", "results"},
  });
}

TEST(FakeSearchServicePages, OnlyTheResultLinksSurviveTheProgramsFilter) {
  const QList<QByteArray> Links = {"http://www.site.test/", "http://other.test/a.html?x=1&y=2",
                                   "http://www.site.test/dir/page.html"};
  const QByteArray ResultPage = FakeSearchService::ResultPage(Links);
  EXPECT_EQ(KeptLinks(ResultPage), Links);
  // More than twice as many anchors as results, so the filter has service links to drop.
  EXPECT_GT(CountAnchors(ResultPage), 2 * Links.size());

  // Ads above the results, and links inside a result after the result's own.
  EXPECT_EQ(
      KeptLinks(FakeSearchService::ResultPageOf(
          {{"http://www.site.test/", {"http://www.site.test/a/", "http://www.site.test/b/"}},
           {"http://other.test/", {}}},
          {"https://ad.test/"})),
      (QList<QByteArray>{"https://ad.test/", "http://www.site.test/", "http://www.site.test/a/",
                         "http://www.site.test/b/", "http://other.test/"}));

  // The bounds below show the first argument is a size in megabytes: at least 3 MiB and less than
  // 64 KiB over it.
  const QByteArray LargePage = FakeSearchService::LargePage(3, Links);
  EXPECT_EQ(KeptLinks(LargePage), Links);
  EXPECT_GE(LargePage.size(), 3 * 1024 * 1024);
  EXPECT_LT(LargePage.size(), 3 * 1024 * 1024 + 64 * 1024);
  // The last result link stands near the end, so a reader that stops early misses it.
  EXPECT_GT(LargePage.indexOf(Links.last()), LargePage.size() / 2);
}

// The addresses of the links that hold a title marked as a phone page marks it.
QList<QByteArray> PhoneTitleLinks(const QByteArray& Page) {
  // Matches an anchor whose text, up to its closing tag, holds the heading role of level 3; the
  // lookahead keeps a match from running into the next link.
  static const QRegularExpression Titled(
      R"re(<a href="([^"]*)"(?:(?!</a>).)*role="heading" aria-level="3")re");
  QList<QByteArray> Links;
  for (const QRegularExpressionMatch& Match : Titled.globalMatch(QString::fromUtf8(Page)))
    Links << Match.captured(1).toUtf8();
  return Links;
}

TEST(FakeSearchServicePages, ThePhonePageHasTheDesktopPagesResultsInThePhoneLayout) {
  const QList<FakeResult> Results = {
      {"http://www.site.test/", {"http://www.site.test/a/", "http://www.site.test/b/"}},
      {"http://other.test/a.html?x=1&y=2", {}},
      {"https://third.test/", {}}};
  const QList<QByteArray> Ads = {"https://ad.test/"};
  // One response carries both layouts: the desktop page as Body and the phone page as PhoneBody.
  const FakeResponse Answer = FakeSearchService::ResultResponse(Results, Ads);
  EXPECT_EQ(Answer.Body, FakeSearchService::ResultPageOf(Results, Ads));
  const QByteArray Phone = Answer.PhoneBody;
  EXPECT_EQ(Phone, FakeSearchService::PhoneResultPageOf(Results, Ads));

  // Both layouts yield the same kept links, so either page gives the program the same rows.
  EXPECT_EQ(KeptLinks(Phone), KeptLinks(Answer.Body));
  // Each result's title is in its own link, a heading of level 3 without H3; the ad's is not.
  EXPECT_EQ(PhoneTitleLinks(Phone),
            (QList<QByteArray>{"http://www.site.test/", "http://other.test/a.html?x=1&y=2",
                               "https://third.test/"}));
  EXPECT_FALSE(Phone.contains("<h3"));
  // The ad block, marked by id=tads, comes before the first result, as on the desktop page.
  EXPECT_LT(Phone.indexOf("id=tads"), Phone.indexOf("http://www.site.test/"));
  EXPECT_TRUE(Phone.contains("<meta name=\"viewport\" content=\"width=device-width"));
  // The next page is the desktop page's next page.
  const QByteArray Next = "href=\"/search?q=query&hl=en&lr=&ie=UTF-8&oe=UTF-8&start=10&sa=N\"";
  EXPECT_TRUE(Phone.contains(Next + " aria-label=\"More search results\""));
  EXPECT_TRUE(Answer.Body.contains(Next + "><b>Next</b>"));
  for (const QByteArray& Each : {Answer.Body, Phone})
    EXPECT_TRUE(Each.contains(FakeSearchService::ViewportTarget));

  // A page without results keeps no links and still shows the no-match text.
  const QByteArray Empty = FakeSearchService::PhoneResultPageOf({});
  EXPECT_TRUE(Empty.contains("did not match any documents"));
  EXPECT_TRUE(KeptLinks(Empty).isEmpty());
}

}  // namespace
