#include "platform/PageDrawing.h"

#include <QJsonArray>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <algorithm>
#include <optional>

namespace {
// The links as drawn, each as its href attribute's value and its box in CSS pixels from the top
// left corner of the document, the document's full size, the viewport's size and the device
// pixels to a CSS pixel.
const QString ReadsTheDrawing = QStringLiteral(
    "(() => {"
    "  const Links = [];"
    "  for (const Link of document.querySelectorAll('a[href]')) {"
    "    const Box = Link.getBoundingClientRect();"
    "    if (Box.width > 0 && Box.height > 0)"
    "      Links.push([Link.getAttribute('href'), Box.left + scrollX, Box.top + scrollY,"
    "                  Box.width, Box.height]);"
    "  }"
    "  const Sizes = [document.documentElement, document.body].filter(Each => Each);"
    "  return {links: Links, ratio: devicePixelRatio,"
    "          viewportWidth: innerWidth, viewportHeight: innerHeight,"
    "          width: Math.max(0, ...Sizes.map(Each => Each.scrollWidth)),"
    "          height: Math.max(0, ...Sizes.map(Each => Each.scrollHeight))};"
    "})()");

// The JPEG quality of a page's picture: its smallest text stays readable (measured on saved
// result pages, bench/search/CaptureBench.cpp), at four fifths of the bytes of quality 75.
constexpr int PictureQuality = 60;

// A link's Box in a picture of the size Picture, taken from the page's top left corner. The
// picture ends at its right and bottom edges only when the page is larger than it; a box left of
// or above the page (a link moved out of sight) is kept, as for a page that the picture shows
// whole.
std::optional<QRect> WithinPicture(QRect Box, const QSize& Picture) {
  if (Box.left() >= Picture.width() || Box.top() >= Picture.height()) return std::nullopt;
  Box.setRight(std::min(Box.right(), Picture.width() - 1));
  Box.setBottom(std::min(Box.bottom(), Picture.height() - 1));
  return Box;
}

}  // namespace

QString DrawingScript() { return ReadsTheDrawing; }

// The clip's scale takes back the device's pixel ratio. The browser draws the part beyond the
// viewport for the picture alone: the page keeps its viewport.
TResult<TPictureRequest> PictureRequest(const QJsonObject& Drawing, int MostSide) {
  const double Ratio = Drawing.value(QStringLiteral("ratio")).toDouble(1.0);
  const QSize Picture(std::min(Drawing.value(QStringLiteral("width")).toInt(), MostSide),
                      std::min(Drawing.value(QStringLiteral("height")).toInt(), MostSide));
  if (Picture.isEmpty()) return TFailure{QStringLiteral("The page has no size.")};
  TPictureRequest Request;
  for (const QJsonValue& Link : Drawing.value(QStringLiteral("links")).toArray()) {
    const QRect Box =
        QRectF(Link[1].toDouble(), Link[2].toDouble(), Link[3].toDouble(), Link[4].toDouble())
            .toAlignedRect();
    if (const std::optional<QRect> Kept = WithinPicture(Box, Picture))
      Request.Capture.Links.push_back({Link[0].toString(), *Kept});
  }
  // The browser is asked to draw beyond the viewport only for a page larger than it, which it
  // resizes for the picture (the page sees a resize event). Asked so for a page that fits, it was
  // once seen never to answer, nor to any later picture.
  const bool Beyond = Picture.width() > Drawing.value(QStringLiteral("viewportWidth")).toInt() ||
                      Picture.height() > Drawing.value(QStringLiteral("viewportHeight")).toInt();
  Request.Screenshot = {
      {QStringLiteral("format"), QStringLiteral("jpeg")},
      {QStringLiteral("quality"), PictureQuality},
      {QStringLiteral("captureBeyondViewport"), Beyond},
      {QStringLiteral("clip"), QJsonObject{{QStringLiteral("x"), 0},
                                           {QStringLiteral("y"), 0},
                                           {QStringLiteral("width"), Picture.width()},
                                           {QStringLiteral("height"), Picture.height()},
                                           {QStringLiteral("scale"), Ratio > 0 ? 1 / Ratio : 1}}}};
  return Request;
}
