#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QObject>
#include <QString>
#include <optional>

class QTcpServer;

// What the fake service answers to one request.
struct FakeResponse {
  int Status = 200;
  QByteArray ContentType = "text/html; charset=utf-8";
  QByteArray Body;
  QByteArray Location;        // sent as Location: for redirects
  QByteArray SetCookie;       // sent as Set-Cookie:
  int DelayMs = 0;            // answer only after this long
  bool Hang = false;          // accept the request, never answer
  bool CloseHalfWay = false;  // send the headers and half of the body, then close the connection
  QByteArray PhoneBody;       // sent in place of Body to a phone's request, when not empty
};

// What a page of the service saw of its viewport, as its script reported it.
struct FakeViewport {
  QString Page;   // the path and query of the page that reported it
  int Width = 0;  // innerWidth and innerHeight, in CSS pixels
  int Height = 0;
  double Ratio = 0;            // devicePixelRatio
  int TouchPoints = 0;         // navigator.maxTouchPoints
  bool CoarsePointer = false;  // matchMedia("(pointer: coarse)")
  bool Mobile = false;         // navigator.userAgentData.mobile
};

// One result of a result page: its link, and the links of deeper pages shown inside it.
struct FakeResult {
  QByteArray Link;
  QList<QByteArray> Sitelinks;
};

// A search service on 127.0.0.1 that speaks enough HTTP/1.1 for the browser engine: it answers
// each request by its target (path and query, exactly as requested), keeps connections alive,
// and records every request line. Everything runs on the thread that owns it, driven by events.
class FakeSearchService : public QObject {
  Q_OBJECT

 public:
  explicit FakeSearchService(QObject* Parent = nullptr);
  ~FakeSearchService() override;

  bool Start(quint16 Port = 0);  // listens on 127.0.0.1 on Port, or a free one; false on failure
  void Stop();                  // stops listening and drops connections: later requests are refused
  QString HostAndPort() const;  // "127.0.0.1:PORT", what the program's SearchHost is set to

  // Target: path and query exactly as requested, e.g. "/search?hl=en&lr=&ie=UTF-8&oe=UTF-8&q=cats".
  void SetResponse(const QByteArray& Target, const FakeResponse& Response);
  // The answer to every other target; at first a 404 with a small HTML body.
  void SetFallback(const FakeResponse& Response);

  // The questions a search service asks a browser before it shows results. While consent is
  // asked for, a search request without the consent cookie is sent to a consent page, whose
  // button (id "accept") sets the cookie for a year and sends the browser back to its search.
  // While the traffic check is on, every search request is answered with HTTP 429 and a form
  // with a text field "answer" in its upper half and its button (id "submit") below; sending the
  // form turns the check off and sends the browser back to its search. The controls of both pages
  // fill the page, so that a click anywhere on it hits one. Each page bears, hidden, the mark by
  // which Google's own is told (a form posting to its consent host, the reCAPTCHA widget).
  void AskForConsent(bool Ask);
  void CheckTraffic(bool Check);

  QList<QByteArray> RequestLines() const;  // e.g. "GET /search?q=cats HTTP/1.1", in order
  // The header fields of each request, by lower-case name, in the order of RequestLines().
  QList<QHash<QByteArray, QByteArray>> RequestHeaders() const;
  // The query parameters of each request, decoded ("+" a space, percent-escapes as UTF-8), by
  // name, in the order of RequestLines(): q, hl, gl, uule, start...
  QList<QMultiHash<QString, QString>> RequestParameters() const;
  QList<QByteArray> SearchTargets() const;  // the targets of the requests for /search, in order
  // Whether a request comes from a phone, by its headers: the client hint Sec-CH-UA-Mobile "?1",
  // or "Mobile" in the User-Agent. A phone is served a response's PhoneBody.
  static bool FromPhone(const QHash<QByteArray, QByteArray>& RequestHeaders);
  // Handles events until Count requests for /search have arrived since the start, or TimeoutMs
  // passed; tells whether they have. Like any nested event loop, it returns only after the event
  // loops started inside it have returned.
  bool WaitForRequests(int Count, int TimeoutMs = 10000);

  // The target of a page that shows what the browser tells the sites it visits: the request's
  // User-Agent, Sec-CH-UA and Sec-CH-UA-Mobile headers in the elements with the ids
  // "header-user-agent", "header-sec-ch-ua" and "header-sec-ch-ua-mobile", and, written there by
  // its script, navigator.userAgent in "navigator-user-agent", the viewport's size ("WxH") in
  // "viewport" and, once the browser gives them, the client hints platform, platformVersion, model
  // and fullVersionList as JSON in "client-hints".
  static constexpr char BrowserPageTarget[] = "/browser";

  // The result pages (ResultPage and the others, PhoneResultPageOf) report the viewport they see
  // with a request for this path, answered with no content. These requests are not among the
  // requests above (RequestLines(), RequestReceived...): they are the viewports here, in order.
  static constexpr char ViewportTarget[] = "/viewport";
  QList<FakeViewport> Viewports() const;

  // A result page as the search service might serve it: the service's own links (relative
  // "/search?q=..." links, "http://www.google.com/..." links, an https link, "/url?..." links,
  // cache links, an ad's "/aclk?..." link), inline script and style, and the given result links as
  // absolute A tags in order (ten to a page, normally).
  static QByteArray ResultPage(const QList<QByteArray>& ResultLinks);
  // The same with links inside some of the results, after the result's own link, and text ads
  // that link straight to the advertiser's pages above the results.
  static QByteArray ResultPageOf(const QList<FakeResult>& Results,
                                 const QList<QByteArray>& AdLinks = {});
  // The same results as a phone is shown them, in Google's phone layout of 2023: each organic
  // result a block whose link holds the site's name, the address as shown and the title, marked
  // as a heading of level 3 (role="heading" aria-level="3", not an H3), its links inside it after
  // the snippet; the ads in their own block above the results; one link to the next page, with
  // the same address as the desktop page's "Next". The page has a phone's viewport
  // (width=device-width).
  static QByteArray PhoneResultPageOf(const QList<FakeResult>& Results,
                                      const QList<QByteArray>& AdLinks = {});
  // The answer with the result page of Results for a desktop (ResultPageOf) and for a phone
  // (PhoneResultPageOf).
  static FakeResponse ResultResponse(const QList<FakeResult>& Results,
                                     const QList<QByteArray>& AdLinks = {});
  // The result page of ResultPage drawn at a layout that tests know: each result a block
  // DrawnBlockHeight CSS pixels tall, whose own link is a red (#f00) box DrawnLinkWidth by
  // DrawnLinkHeight pixels at the block's top left corner, on white, so that ten results make a
  // page taller than the browser's viewport.
  static constexpr int DrawnBlockHeight = 200;
  static constexpr int DrawnLinkWidth = 400;
  static constexpr int DrawnLinkHeight = 40;
  static QByteArray DrawnResultPage(const QList<QByteArray>& ResultLinks);
  // About Megabytes MB of result-like markup whose only result links are the given ones, spread
  // over the page in order. The bulk is in a hidden block, since laying out megabytes of text
  // would take the browser most of a minute.
  static QByteArray LargePage(int Megabytes, const QList<QByteArray>& ResultLinks);
  // A document in which the browser has no body (an SVG picture).
  static FakeResponse DocumentWithoutBody();
  // An answer that never comes: the request is accepted and left waiting.
  static FakeResponse Hanging();
  // Google's page for a browser without JavaScript, served at /search in place of the results,
  // with a link of the site (http://site.test/not-a-result.html), so that reading it as results
  // would show.
  static FakeResponse AsksForJavaScript();
  // A refusal with HTTP Status whose body looks like a result page with a link of the site
  // (http://site.test/not-a-result.html), so that reading it as results would show.
  static FakeResponse Refused(int Status);
  // The program's request target of the result page PageIndex (from 0) for a keyword already
  // percent-encoded.
  static QByteArray SearchTarget(const QByteArray& EncodedKeyword, int PageIndex);

 signals:
  // Emitted before the request is answered, so that a receiver may still set its response.
  void RequestReceived(const QByteArray& RequestLine);

 private:
  friend class FakeConnection;
  void AcceptConnections();
  void Record(const QByteArray& RequestLine, const QHash<QByteArray, QByteArray>& RequestHeaders);
  FakeResponse ResponseFor(const QByteArray& Target,
                           const QHash<QByteArray, QByteArray>& RequestHeaders);
  static FakeResponse BrowserPage(const QHash<QByteArray, QByteArray>& RequestHeaders);
  std::optional<FakeResponse> Question(const QByteArray& Target, const QByteArray& Cookies);

  QTcpServer* Server;
  QObject* Connections;  // owns the open connections
  QHash<QByteArray, FakeResponse> Responses;
  FakeResponse Fallback;
  QList<QByteArray> Lines;
  QList<QHash<QByteArray, QByteArray>> Headers;
  QList<FakeViewport> Seen;
  bool ConsentAsked = false;
  bool TrafficChecked = false;
};
