#include "fakeservice/FakeSearchService.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <iterator>

namespace {

// A request whose header grows past this is no request of a browser: the connection is dropped.
constexpr qsizetype MaxHeaderBytes = 64 * 1024;

QByteArray ReasonPhrase(int Status) {
  static const QHash<int, QByteArray> Phrases = {{200, "OK"},
                                                 {204, "No Content"},
                                                 {301, "Moved Permanently"},
                                                 {302, "Found"},
                                                 {303, "See Other"},
                                                 {307, "Temporary Redirect"},
                                                 {400, "Bad Request"},
                                                 {403, "Forbidden"},
                                                 {404, "Not Found"},
                                                 {429, "Too Many Requests"},
                                                 {500, "Internal Server Error"},
                                                 {503, "Service Unavailable"}};
  return Phrases.value(Status, "Status");
}

QByteArray TargetOf(const QByteArray& RequestLine) { return RequestLine.split(' ').value(1); }

bool IsSearchTarget(const QByteArray& Target) {
  return Target == "/search" || Target.startsWith("/search?");
}

QByteArray PathOf(const QByteArray& Target) { return Target.left(Target.indexOf('?')); }

// The query parameters of Target, decoded as a form's: "+" is a space, escapes are UTF-8.
QMultiHash<QString, QString> DecodedParameters(const QByteArray& Target) {
  const auto Decoded = [](QByteArray Part) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(Part.replace('+', ' ')));
  };
  QMultiHash<QString, QString> Parameters;
  const qsizetype QueryStart = Target.indexOf('?');
  if (QueryStart < 0) return Parameters;
  for (const QByteArray& Pair : Target.mid(QueryStart + 1).split('&')) {
    if (Pair.isEmpty()) continue;
    const qsizetype Equals = Pair.indexOf('=');
    if (Equals < 0) {
      Parameters.insert(Decoded(Pair), QString());
    } else {
      Parameters.insert(Decoded(Pair.left(Equals)), Decoded(Pair.mid(Equals + 1)));
    }
  }
  return Parameters;
}

FakeViewport ViewportOf(const QByteArray& Target) {
  const QMultiHash<QString, QString> Reported = DecodedParameters(Target);
  FakeViewport Viewport;
  Viewport.Page = Reported.value(QStringLiteral("page"));
  Viewport.Width = Reported.value(QStringLiteral("width")).toInt();
  Viewport.Height = Reported.value(QStringLiteral("height")).toInt();
  Viewport.Ratio = Reported.value(QStringLiteral("ratio")).toDouble();
  Viewport.TouchPoints = Reported.value(QStringLiteral("touch")).toInt();
  Viewport.CoarsePointer = Reported.value(QStringLiteral("coarse")) == QStringLiteral("1");
  Viewport.Mobile = Reported.value(QStringLiteral("mobile")) == QStringLiteral("1");
  return Viewport;
}

// The head of a request, as far as the service needs it.
struct RequestHead {
  QByteArray Line;
  QHash<QByteArray, QByteArray> Headers;  // by lower-case name
  QByteArray Cookies;                     // the Cookie header's value
  qsizetype BodyLength = 0;
  bool Close = false;  // the client asked to close the connection after the answer
};

RequestHead ParseHead(const QByteArray& Head) {
  const QList<QByteArray> HeadLines = Head.split('\n');
  RequestHead Request;
  Request.Line = HeadLines.first().trimmed();
  bool KeepAlive = Request.Line.endsWith("HTTP/1.1");
  for (qsizetype Index = 1; Index < HeadLines.size(); ++Index) {
    const QByteArray& HeaderLine = HeadLines[Index];
    const qsizetype Colon = HeaderLine.indexOf(':');
    if (Colon < 0) continue;
    const QByteArray Name = HeaderLine.left(Colon).trimmed().toLower();
    Request.Headers.insert(Name, HeaderLine.mid(Colon + 1).trimmed());
    if (Name == "cookie") Request.Cookies = HeaderLine.mid(Colon + 1).trimmed();
    const QByteArray Value = HeaderLine.mid(Colon + 1).trimmed().toLower();
    if (Name == "content-length") Request.BodyLength = qMax<qsizetype>(0, Value.toLongLong());
    if (Name == "connection" && Value == "close") KeepAlive = false;
    if (Name == "connection" && Value == "keep-alive") KeepAlive = true;
  }
  Request.Close = !KeepAlive;
  return Request;
}

QByteArray ResponseHead(const FakeResponse& Response, bool Close) {
  QByteArray Head = "HTTP/1.1 " + QByteArray::number(Response.Status) + ' ' +
                    ReasonPhrase(Response.Status) + "\r\n";
  Head += "Content-Type: " + Response.ContentType + "\r\n";
  Head += "Content-Length: " + QByteArray::number(Response.Body.size()) + "\r\n";
  if (!Response.Location.isEmpty()) Head += "Location: " + Response.Location + "\r\n";
  if (!Response.SetCookie.isEmpty()) Head += "Set-Cookie: " + Response.SetCookie + "\r\n";
  // The same query may be asked again and must reach the service again.
  Head += "Cache-Control: no-store\r\n";
  Head += Close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
  return Head + "\r\n";
}

}  // namespace

// One client connection: reads requests as they arrive, in any number of packets, and answers
// them one after the other, so that a delayed or hanging answer holds back the requests behind it.
class FakeConnection : public QObject {
 public:
  FakeConnection(QTcpSocket* Client, FakeSearchService* Owner, QObject* Parent)
      : QObject(Parent), Socket(Client), Service(Owner) {
    Socket->setParent(this);
    connect(Socket, &QTcpSocket::readyRead, this, &FakeConnection::ReadRequests);
    connect(Socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
  }

  // Closes the connection at once, also when called from within one of its own answers.
  void Drop() {
    Busy = true;
    Socket->abort();
    deleteLater();
  }

 private:
  void ReadRequests() {
    Buffer += Socket->readAll();
    while (!Busy) {
      const qsizetype HeadEnd = Buffer.indexOf("\r\n\r\n");
      if (HeadEnd < 0) {
        if (Buffer.size() > MaxHeaderBytes) Socket->abort();
        return;
      }
      const RequestHead Request = ParseHead(Buffer.left(HeadEnd));
      const qsizetype RequestEnd = HeadEnd + 4 + Request.BodyLength;
      if (Buffer.size() < RequestEnd) return;
      Buffer.remove(0, RequestEnd);
      Service->Record(Request.Line, Request.Headers);
      Answer(Service->ResponseFor(TargetOf(Request.Line), Request.Headers), Request.Close);
    }
  }

  void Answer(const FakeResponse& Response, bool Close) {
    if (Response.Hang) {
      Busy = true;
      return;
    }
    if (Response.DelayMs <= 0) {
      Send(Response, Close);
      return;
    }
    Busy = true;
    QTimer::singleShot(Response.DelayMs, this, [this, Response, Close] {
      Busy = false;
      Send(Response, Close);
      ReadRequests();
    });
  }

  void Send(const FakeResponse& Response, bool Close) {
    if (Socket->state() != QAbstractSocket::ConnectedState) return;  // the client left meanwhile
    if (Response.CloseHalfWay) {
      Socket->write(ResponseHead(Response, false) + Response.Body.left(Response.Body.size() / 2));
      Close = true;
    } else {
      Socket->write(ResponseHead(Response, Close) + Response.Body);
    }
    if (Close) {
      Busy = true;  // nothing more is read from a connection that is closing
      Socket->disconnectFromHost();
    }
  }

  QTcpSocket* Socket;
  FakeSearchService* Service;
  QByteArray Buffer;
  bool Busy = false;  // an answer is pending, so further requests wait in the buffer
};

FakeSearchService::FakeSearchService(QObject* Parent)
    : QObject(Parent), Server(new QTcpServer(this)), Connections(new QObject(this)) {
  Fallback.Status = 404;
  Fallback.Body =
      "<html><head><title>404 Not Found</title></head>"
      "<body><h1>Not Found</h1><p>The requested URL was not found on this server.</p></body>"
      "</html>";
  connect(Server, &QTcpServer::newConnection, this, &FakeSearchService::AcceptConnections);
}

FakeSearchService::~FakeSearchService() { Stop(); }

bool FakeSearchService::Start(quint16 Port) {
  return Server->listen(QHostAddress::LocalHost, Port);
}

void FakeSearchService::Stop() {
  Server->close();
  for (QObject* Open : Connections->children()) static_cast<FakeConnection*>(Open)->Drop();
}

QString FakeSearchService::HostAndPort() const {
  return QStringLiteral("127.0.0.1:%1").arg(Server->serverPort());
}

void FakeSearchService::SetResponse(const QByteArray& Target, const FakeResponse& Response) {
  Responses.insert(Target, Response);
}

void FakeSearchService::SetFallback(const FakeResponse& Response) { Fallback = Response; }

QList<QByteArray> FakeSearchService::RequestLines() const { return Lines; }

QList<QHash<QByteArray, QByteArray>> FakeSearchService::RequestHeaders() const { return Headers; }

QList<QMultiHash<QString, QString>> FakeSearchService::RequestParameters() const {
  QList<QMultiHash<QString, QString>> Parameters;
  for (const QByteArray& Line : Lines) Parameters << DecodedParameters(TargetOf(Line));
  return Parameters;
}

bool FakeSearchService::FromPhone(const QHash<QByteArray, QByteArray>& RequestHeaders) {
  return RequestHeaders.value("sec-ch-ua-mobile") == "?1" ||
         RequestHeaders.value("user-agent").contains("Mobile");
}

QList<FakeViewport> FakeSearchService::Viewports() const { return Seen; }

QList<QByteArray> FakeSearchService::SearchTargets() const {
  QList<QByteArray> Targets;
  for (const QByteArray& Line : Lines) {
    const QByteArray Target = TargetOf(Line);
    if (IsSearchTarget(Target)) Targets << Target;
  }
  return Targets;
}

bool FakeSearchService::WaitForRequests(int Count, int TimeoutMs) {
  auto Arrived = [this, Count] { return SearchTargets().size() >= Count; };
  if (Arrived()) return true;
  QEventLoop Loop;
  QTimer::singleShot(TimeoutMs, &Loop, &QEventLoop::quit);
  connect(this, &FakeSearchService::RequestReceived, &Loop, [&] {
    if (Arrived()) Loop.quit();
  });
  Loop.exec();
  return Arrived();
}

void FakeSearchService::AcceptConnections() {
  while (QTcpSocket* Socket = Server->nextPendingConnection())
    new FakeConnection(Socket, this, Connections);
}

void FakeSearchService::Record(const QByteArray& RequestLine,
                               const QHash<QByteArray, QByteArray>& RequestHeaders) {
  const QByteArray Target = TargetOf(RequestLine);
  if (PathOf(Target) == ViewportTarget) {
    Seen << ViewportOf(Target);
    return;
  }
  Lines << RequestLine;
  Headers << RequestHeaders;
  emit RequestReceived(RequestLine);
}

void FakeSearchService::AskForConsent(bool Ask) { ConsentAsked = Ask; }

void FakeSearchService::CheckTraffic(bool Check) { TrafficChecked = Check; }

FakeResponse FakeSearchService::ResponseFor(const QByteArray& Target,
                                            const QHash<QByteArray, QByteArray>& RequestHeaders) {
  if (Target == BrowserPageTarget) return BrowserPage(RequestHeaders);
  if (PathOf(Target) == ViewportTarget) {
    FakeResponse Nothing;
    Nothing.Status = 204;
    return Nothing;
  }
  if (std::optional<FakeResponse> Asked = Question(Target, RequestHeaders.value("cookie")))
    return *Asked;
  FakeResponse Response = Responses.value(Target, Fallback);
  if (!Response.PhoneBody.isEmpty() && FromPhone(RequestHeaders))
    Response.Body = Response.PhoneBody;
  return Response;
}

namespace {

QByteArray Escaped(const QByteArray& Text) {
  return QString::fromLatin1(Text).toHtmlEscaped().toLatin1();
}

}  // namespace

FakeResponse FakeSearchService::BrowserPage(const QHash<QByteArray, QByteArray>& RequestHeaders) {
  FakeResponse Page;
  Page.Body =
      "<!DOCTYPE html><html><head><title>What the browser tells</title></head><body>"
      "<p id=\"header-user-agent\">" +
      Escaped(RequestHeaders.value("user-agent")) + "</p><p id=\"header-sec-ch-ua\">" +
      Escaped(RequestHeaders.value("sec-ch-ua")) + "</p><p id=\"header-sec-ch-ua-mobile\">" +
      Escaped(RequestHeaders.value("sec-ch-ua-mobile")) +
      "</p><p id=\"navigator-user-agent\"></p><p id=\"viewport\"></p><p id=\"client-hints\"></p>"
      "<script>"
      "document.getElementById('navigator-user-agent').textContent = navigator.userAgent;"
      "document.getElementById('viewport').textContent = innerWidth + 'x' + innerHeight;"
      "navigator.userAgentData.getHighEntropyValues(['platformVersion', 'model', "
      "'fullVersionList']).then(Hints => document.getElementById('client-hints').textContent = "
      "JSON.stringify(Hints));"
      "</script></body></html>";
  return Page;
}

namespace {

const QByteArray ConsentCookie = "CONSENT=YES";

// The search a question's page sends the browser back to: the "continue" parameter of Target, if
// it names a search of this service.
QByteArray ContinueTarget(const QByteArray& Target) {
  const QUrlQuery Query(QUrl::fromEncoded("http://service" + Target));
  const QByteArray Continue =
      Query.queryItemValue(QStringLiteral("continue"), QUrl::FullyDecoded).toUtf8();
  return IsSearchTarget(Continue) ? Continue : QByteArray("/search");
}

bool HasCookie(const QByteArray& Cookies, const QByteArray& Cookie) {
  for (const QByteArray& Each : Cookies.split(';'))
    if (Each.trimmed() == Cookie) return true;
  return false;
}

FakeResponse RedirectTo(const QByteArray& Location) {
  FakeResponse Redirect;
  Redirect.Status = 302;
  Redirect.Location = Location;
  return Redirect;
}

// The marks by which Google's consent page and its traffic check are told (a form that posts to
// its consent host, the reCAPTCHA widget), hidden and never sent, so that nothing leaves this
// machine.
constexpr char ConsentMark[] =
    "<form action=\"https://consent.google.com/save\" method=\"POST\" hidden></form>";
constexpr char TrafficCheckMark[] = "<div class=\"g-recaptcha\" hidden></div>";

// A page with a form whose button (id ButtonId) sends "continue" with Target to Action, and the
// page's Mark. Field, when given, is a text field of that name sent with it. The controls fill the
// page, so that a person's click finds them wherever the page is shown: the field the upper half,
// the button the rest.
QByteArray QuestionPage(const QByteArray& Title, const QByteArray& Text, const QByteArray& Mark,
                        const QByteArray& Action, const QByteArray& ButtonId,
                        const QByteArray& Button, const QByteArray& Target,
                        const QByteArray& Field = {}) {
  const QByteArray Top = Field.isEmpty() ? "0" : "50%";
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + Title +
         "</title><style>input[type=text],button{position:fixed;left:0;width:100%;margin:0}"
         "input[type=text]{top:0;height:50%}button{top:" +
         Top + ";bottom:0}</style></head><body><h1>" + Title + "</h1><p>" + Text +
         "</p><form action=\"" + Action +
         "\" method=\"GET\"><input type=\"hidden\" "
         "name=\"continue\" value=\"" +
         Escaped(Target) + "\">" +
         (Field.isEmpty() ? QByteArray() : "<input type=\"text\" name=\"" + Field + "\">") +
         "<button id=\"" + ButtonId + "\" type=\"submit\">" + Button + "</button></form>" + Mark +
         "</body></html>";
}

}  // namespace

std::optional<FakeResponse> FakeSearchService::Question(const QByteArray& Target,
                                                        const QByteArray& Cookies) {
  const QByteArray Path = PathOf(Target);
  if (Path == "/consent") {
    FakeResponse Page;
    Page.Body =
        QuestionPage("Before you continue", "We use cookies to deliver our services.", ConsentMark,
                     "/consent/save", "accept", "Accept all", ContinueTarget(Target));
    return Page;
  }
  if (Path == "/consent/save") {
    FakeResponse Saved = RedirectTo(ContinueTarget(Target));
    Saved.SetCookie = ConsentCookie + "; Max-Age=31536000; Path=/";
    return Saved;
  }
  if (Path == "/sorry/answer") {
    TrafficChecked = false;
    return RedirectTo(ContinueTarget(Target));
  }
  if (!IsSearchTarget(Target)) return std::nullopt;
  if (ConsentAsked && !HasCookie(Cookies, ConsentCookie))
    return RedirectTo("/consent?continue=" + Target.toPercentEncoding());
  if (TrafficChecked) {
    FakeResponse Sorry;
    Sorry.Status = 429;
    Sorry.Body = QuestionPage("Unusual traffic from your computer network",
                              "Our systems have detected unusual traffic. Please confirm that "
                              "you are not a robot.",
                              TrafficCheckMark, "/sorry/answer", "submit", "I'm not a robot",
                              Target, "answer");
    return Sorry;
  }
  return std::nullopt;
}

namespace {

// The script of a result page that reports the viewport it sees (ViewportTarget).
constexpr char ViewportScript[] = R"(<script>
fetch('/viewport?width=' + innerWidth + '&height=' + innerHeight + '&ratio=' + devicePixelRatio +
      '&touch=' + navigator.maxTouchPoints +
      '&coarse=' + (matchMedia('(pointer: coarse)').matches ? 1 : 0) +
      '&mobile=' + (navigator.userAgentData && navigator.userAgentData.mobile ? 1 : 0) +
      '&page=' + encodeURIComponent(location.pathname + location.search)).catch(() => {});
</script>
)";

// The page's head: the service's style and scripts.
constexpr char PageHeadStart[] = R"(<html><head>
<meta http-equiv="content-type" content="text/html; charset=UTF-8">
<title>Google Search: query</title>
<style><!--
body,td,div,.p,a{font-family:arial,sans-serif}
div,td{color:#000}
.f,.fl:link{color:#6f6f6f}
a:link,.w,a.w:link,.w a:link{color:#00c}
.g{margin-top:1em;margin-bottom:1em}
--></style>
<script><!--
function ss(w){window.status=w;return true;}
function cs(){window.status='';}
function clk(url,ct,cd,sg){return true;}
//--></script>
)";

QByteArray PageHead() { return QByteArray(PageHeadStart) + ViewportScript + "</head>\n"; }

// The top of the body: logo, tabs, search form, a news box and a sponsored link.
constexpr char PageTop[] = R"(<body bgcolor=#ffffff topmargin=3 marginheight=3>
<table border=0 cellpadding=0 cellspacing=0 width=100%><tr>
<td><a href="http://www.google.com/webhp?hl=en"><img src="/images/logo_sm.gif" width=150 height=55 alt="Go to Google Home" border=0></a></td>
<td><font size=-1><b>Web</b> &nbsp; <a href="/images?q=query&hl=en&lr=&ie=UTF-8&oe=UTF-8&sa=N&tab=wi">Images</a> &nbsp;
<a href="http://groups.google.com/groups?q=query&hl=en&lr=&ie=UTF-8&oe=UTF-8&sa=N&tab=wg">Groups</a> &nbsp;
<a href="http://news.google.com/news?q=query&hl=en&lr=&ie=UTF-8&oe=UTF-8&sa=N&tab=wn">News</a></font></td>
<td><font size=-2><a href="/advanced_search?q=query&hl=en&lr=&ie=UTF-8&oe=UTF-8">Advanced&nbsp;Search</a><br>
<a href="/preferences?q=query&hl=en&lr=&ie=UTF-8&oe=UTF-8">Preferences</a><br>
<a href="https://www.google.com/accounts/Login?continue=http://www.google.com/&hl=en">Sign&nbsp;in</a></font></td>
</tr></table>
<form name=gs method=GET action=/search><input type=hidden name=hl value="en">
<input type=text name=q size=41 maxlength=2048 value="query" title="Search">
<input type=submit name=btnG value="Search"></form>
<!-- results of the web search -->
<table width=100% border=0 cellpadding=0 cellspacing=0><tr><td bgcolor=#3366cc><img width=1 height=1 alt=""></td></tr></table>
<table width=100% border=0 cellpadding=0 cellspacing=0 bgcolor=#e5ecf9><tr>
<td nowrap><font size=+1>&nbsp;<b>Web</b></font></td>
<td align=right nowrap><font size=-1>Results <b>1</b> - <b>10</b> of about <b>1,230,000</b> for <b>query</b>. (<b>0.21</b> seconds)&nbsp;</font></td>
</tr></table>
<p class=g><a href="/url?sa=U&start=1&q=http://news.example.com/2004/05/story.html&e=747">News results for <b>query</b></a><br>
<font size=-1>Query makes the headlines again - <a href="/url?sa=U&start=2&q=http://www.daily.example.org/&e=747">Daily Example</a> - 3 hours ago</font></p>
<table cellspacing=0 cellpadding=0 align=right><tr><td><font size=-1>Sponsored Links</font><br>
<a href="/aclk?sa=l&ai=Cq4Rz&adurl=https://secure.example.com/offers%3Fsrc%3Dquery">Query at low prices</a><br>
<font size=-1>Everything about query, delivered tomorrow.</font></td></tr></table>
)";

// The bottom of the body: the other result pages, a new search and the service's own pages.
constexpr char PageBottom[] =
    R"(<br clear=all><div class=n><table border=0 cellpadding=0 width=1% cellspacing=0 align=center><tr>
<td nowrap><font size=-1>Result&nbsp;Page:&nbsp;</font></td>
<td><font size=-1><b>1</b></font></td>
<td><a href="/search?q=query&hl=en&lr=&ie=UTF-8&oe=UTF-8&start=10&sa=N">2</a></td>
<td><a href="/search?q=query&hl=en&lr=&ie=UTF-8&oe=UTF-8&start=20&sa=N">3</a></td>
<td><a href="/search?q=query&hl=en&lr=&ie=UTF-8&oe=UTF-8&start=30&sa=N">4</a></td>
<td nowrap><a href="/search?q=query&hl=en&lr=&ie=UTF-8&oe=UTF-8&start=10&sa=N"><b>Next</b></a></td>
</tr></table></div>
<center><font size=-1><a href="http://www.google.com/search?hl=en&q=query&btnG=Search">Search within results</a> |
<a href="/intl/en/help.html">Search Tips</a> |
<a href="http://www.google.com/support/bin/request.py">Dissatisfied? Help us improve</a></font><br><br>
<font size=-1><a href="http://www.google.com/">Google&nbsp;Home</a> -
<a href="/ads/">Advertising&nbsp;Programs</a> - <a href="/services/">Business Solutions</a> -
<a href="http://www.google.com/intl/en/about.html">About Google</a></font><br>
<font size=-2>&copy;2004 Google</font></center>
<script><!--
cs();
//--></script>
</body></html>
)";

constexpr const char* Snippets[] = {
    "A short guide to <b>query</b>, with examples &amp; answers to common questions",
    "Everything you wanted to know about <b>query</b> &mdash; news, reviews and more",
    "The <b>query</b> pages: history, pictures, links and a forum for enthusiasts",
};

// The address without its scheme, as the page shows it under a result.
QByteArray ShownAddress(const QByteArray& Link) {
  const qsizetype SchemeEnd = Link.indexOf("://");
  return SchemeEnd < 0 ? Link : Link.mid(SchemeEnd + 3);
}

// The links of Sitelinks, each showing its address, each followed by After.
QByteArray SitelinkAnchors(const QList<QByteArray>& Sitelinks, const QByteArray& After) {
  QByteArray Anchors;
  for (const QByteArray& Sitelink : Sitelinks)
    Anchors += "<a href=\"" + Sitelink + "\">" + ShownAddress(Sitelink) + "</a>" + After;
  return Anchors;
}

// One result: its link holds its heading, as the service writes results today; the links of
// Sitelinks (deeper pages of the result's site) stand inside the result, below its snippet.
QByteArray ResultEntry(const QByteArray& Link, int Place, const QList<QByteArray>& Sitelinks = {}) {
  const QByteArray Number = QByteArray::number(Place);
  const QByteArray Shown = ShownAddress(Link);
  QByteArray Inside = SitelinkAnchors(Sitelinks, " &nbsp; ");
  if (!Inside.isEmpty()) Inside = "<br><font size=-1>" + Inside + "</font>";
  return "<div class=g><a href=\"" + Link + "\" onmousedown=\"return clk(this.href,'','','res','" +
         Number + "','')\"><h3>Result " + Number + " about <b>query</b></h3></a>\n<font size=-1>" +
         Snippets[static_cast<size_t>(Place) % std::size(Snippets)] + "<br>\n<font color=#008000>" +
         Shown + " - " + QByteArray::number(8 + Place) +
         "k - </font><nobr><a class=fl href=\"http://64.233.183.104/search?q=cache:Xq3w" + Number +
         ":" + Shown +
         "+query&hl=en&ie=UTF-8\">Cached</a> - <a class=fl href=\"/search?hl=en&lr=&ie="
         "UTF-8&oe=UTF-8&q=related:" +
         Shown + "\">Similar&nbsp;pages</a></nobr></font>" + Inside + "</div>\n";
}

// Text ads that link straight to the advertiser's pages, above the results.
QByteArray AdEntries(const QList<QByteArray>& AdLinks) {
  QByteArray Ads;
  for (const QByteArray& Ad : AdLinks) {
    Ads += "<div id=tads><div data-text-ad=1><a href=\"" + Ad +
           "\"><div role=heading>Sponsored: " + ShownAddress(Ad) + "</div></a></div></div>\n";
  }
  return Ads;
}

// A search that matched nothing, as Google says it.
constexpr char NoMatch[] =
    "<div id=res><div id=topstuff><div class=card-section><p>Your search - <em>query</em> "
    "- did not match any documents.</p><p>Suggestions:</p><ul><li>Make sure that all "
    "words are spelled correctly.</li></ul></div></div></div>\n";

// The phone page's head up to its end: a phone's viewport, the service's style.
constexpr char PhonePageHead[] = R"(<!DOCTYPE html><html lang="en"><head>
<meta charset="UTF-8">
<meta name="viewport" content="width=device-width,initial-scale=1">
<title>query - Google Search</title>
<style>body{margin:0;font-family:Roboto,arial,sans-serif;background:#f1f3f4}
.result{margin:0 0 8px;padding:12px 16px;background:#fff}
.result a{display:block;text-decoration:none;color:#202124}
[role=heading]{font-size:20px;color:#1a0dab}</style>
)";

// The top of the phone page's body: logo, search field and tabs.
constexpr char PhonePageTop[] = R"(<body>
<header><a href="/webhp?hl=en" aria-label="Google">Google</a>
<form action="/search" method="GET" role="search"><input type="search" name="q" value="query" aria-label="Search"></form>
<a href="/search?q=query&hl=en&tbm=isch">Images</a> <a href="/search?q=query&hl=en&tbm=nws">News</a></header>
)";

// The bottom of the phone page's body: the next page and the service's own pages.
constexpr char PhonePageBottom[] = R"(<div id="botstuff"><h1>Page Navigation</h1>
<a href="/search?q=query&hl=en&lr=&ie=UTF-8&oe=UTF-8&start=10&sa=N" aria-label="More search results" role="button">More results</a></div>
<footer><a href="/preferences?hl=en">Settings</a> <a href="https://policies.google.com/privacy?hl=en">Privacy</a></footer>
</body></html>
)";

// One result as a phone is shown it: the link holds the site's name, the address as shown and
// the title marked as a heading; the snippet and the links of Sitelinks follow inside the result.
QByteArray PhoneResultEntry(const QByteArray& Link, int Place, const QList<QByteArray>& Sitelinks) {
  const QByteArray Number = QByteArray::number(Place);
  const QByteArray Shown = ShownAddress(Link);
  QByteArray Inside = SitelinkAnchors(Sitelinks, "");
  if (!Inside.isEmpty()) Inside = "<div class=\"sitelinks\">" + Inside + "</div>";
  return "<div class=\"result\" data-hveid=\"CA" + Number + "QAA\"><div lang=\"en\"><a href=\"" +
         Link + "\" role=\"presentation\" ping=\"/url?sa=t&amp;source=web&amp;url=" + Link +
         "\"><span>" + Shown.left(Shown.indexOf('/')) + "</span> <span role=\"text\">" +
         QByteArray(Shown).replace("/", " &rsaquo; ") +
         "</span><div role=\"heading\" aria-level=\"3\"><div role=\"link\">Result " + Number +
         " about query</div></div></a><div>" +
         Snippets[static_cast<size_t>(Place) % std::size(Snippets)] + "</div>" + Inside +
         "</div></div>\n";
}

// A block of result-like markup whose links all belong to the service.
QByteArray FillerEntry(int Number) {
  const QByteArray Text = QByteArray::number(Number);
  return "<div class=g><h3 class=r><a href=\"/search?q=filler+" + Text + "&hl=en\">Filler result " +
         Text +
         "</a></h3><div class=s><font size=-1>Some text &amp; more text about <b>filler</b>, "
         "<i>number</i> " +
         Text + " &lt;of many&gt;<br><cite>www.google.com/filler/" + Text +
         "</cite> - <a class=fl href=\"http://www.google.com/search?q=cache:f" + Text +
         "\">Cached</a></font></div></div>\n";
}

}  // namespace

QByteArray FakeSearchService::ResultPage(const QList<QByteArray>& ResultLinks) {
  QList<FakeResult> Results;
  for (const QByteArray& Link : ResultLinks) Results.append({Link, {}});
  return ResultPageOf(Results);
}

QByteArray FakeSearchService::ResultPageOf(const QList<FakeResult>& Results,
                                           const QList<QByteArray>& AdLinks) {
  QByteArray Page = PageHead() + PageTop + AdEntries(AdLinks);
  for (qsizetype Index = 0; Index < Results.size(); ++Index)
    Page += ResultEntry(Results[Index].Link, static_cast<int>(Index + 1), Results[Index].Sitelinks);
  if (Results.isEmpty()) Page += NoMatch;
  return Page + PageBottom;
}

QByteArray FakeSearchService::PhoneResultPageOf(const QList<FakeResult>& Results,
                                                const QList<QByteArray>& AdLinks) {
  QByteArray Page = PhonePageHead + QByteArray(ViewportScript) + "</head>\n" + PhonePageTop +
                    AdEntries(AdLinks) + "<div id=\"rso\">\n";
  for (qsizetype Index = 0; Index < Results.size(); ++Index) {
    Page += PhoneResultEntry(Results[Index].Link, static_cast<int>(Index + 1),
                             Results[Index].Sitelinks);
  }
  if (Results.isEmpty()) Page += NoMatch;
  return Page + "</div>\n" + PhonePageBottom;
}

FakeResponse FakeSearchService::ResultResponse(const QList<FakeResult>& Results,
                                               const QList<QByteArray>& AdLinks) {
  FakeResponse Response;
  Response.Body = ResultPageOf(Results, AdLinks);
  Response.PhoneBody = PhoneResultPageOf(Results, AdLinks);
  return Response;
}

QByteArray FakeSearchService::DrawnResultPage(const QList<QByteArray>& ResultLinks) {
  const QByteArray Layout =
      "<style>body{background:#fff}.g{height:" + QByteArray::number(DrawnBlockHeight) +
      "px;margin:0;overflow:hidden}.g>a:first-child{display:block;width:" +
      QByteArray::number(DrawnLinkWidth) + "px;height:" + QByteArray::number(DrawnLinkHeight) +
      "px;overflow:hidden;background:#f00;color:#f00}.g h3{margin:0}</style></head>";
  return ResultPage(ResultLinks).replace("</head>", Layout);
}

QByteArray FakeSearchService::LargePage(int Megabytes, const QList<QByteArray>& ResultLinks) {
  const qsizetype Size = qsizetype{Megabytes} * 1024 * 1024;
  const qsizetype Stretch = Size / (ResultLinks.size() + 1);  // filler before each result link
  QByteArray Page = PageHead() + PageTop + "<div class=more style=\"display:none\">\n";
  Page.reserve(Size + 4096);
  int Filler = 0;
  for (qsizetype Index = 0; Index <= ResultLinks.size(); ++Index) {
    while (Page.size() < Stretch * (Index + 1)) Page += FillerEntry(++Filler);
    if (Index < ResultLinks.size())
      Page += ResultEntry(ResultLinks[Index], static_cast<int>(Index + 1));
  }
  return Page + "</div>\n" + PageBottom;
}

FakeResponse FakeSearchService::DocumentWithoutBody() {
  FakeResponse Response;
  Response.ContentType = "image/svg+xml";
  Response.Body =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"40\">"
      "<text x=\"4\" y=\"24\">No results</text></svg>\n";
  return Response;
}

FakeResponse FakeSearchService::Hanging() {
  FakeResponse Never;
  Never.Hang = true;
  return Never;
}

FakeResponse FakeSearchService::AsksForJavaScript() {
  FakeResponse Page;
  Page.Body =
      "<!DOCTYPE html><html><head><title>Google Search</title><noscript><meta "
      "http-equiv=\"refresh\" content=\"0;url=/httpservice/retry/enablejs?sei=q1\"></noscript>"
      "</head><body><noscript><div>Please click <a href=\"/httpservice/retry/enablejs?sei=q1\">"
      "here</a> if you are not redirected within a few seconds.</div></noscript><div>If you're "
      "having trouble accessing Google Search, please <a "
      "href=\"http://site.test/not-a-result.html\">send feedback</a>.</div></body></html>";
  return Page;
}

FakeResponse FakeSearchService::Refused(int Status) {
  FakeResponse Refusal;
  Refusal.Status = Status;
  Refusal.Body = ResultPage({"http://site.test/not-a-result.html"});
  return Refusal;
}

QByteArray FakeSearchService::SearchTarget(const QByteArray& EncodedKeyword, int PageIndex) {
  if (PageIndex == 0) return "/search?hl=en&lr=&ie=UTF-8&oe=UTF-8&q=" + EncodedKeyword;
  return "/search?q=" + EncodedKeyword +
         "&hl=en&lr=&ie=UTF-8&oe=UTF-8&start=" + QByteArray::number(10 * PageIndex) + "&sa=N";
}
