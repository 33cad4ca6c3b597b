#pragma once

#include <QJsonObject>
#include <QString>

#include "platform/PageSource.h"
#include "platform/Result.h"

// The picture of a page as the browser drew it, in two steps: a script in the page reads the
// drawing (its links' boxes, its size, its viewport and its pixel ratio), then the browser is asked
// for the picture that the drawing calls for.

// The script that reads the drawing, evaluated in a script world of the control's own: its value
// is the Drawing that PictureRequest takes.
QString DrawingScript();

// What to ask of the browser for a page's picture, and the capture it gives without its picture.
struct TPictureRequest {
  // The parameters of Page.captureScreenshot.
  QJsonObject Screenshot;
  // The links, in page order, with their boxes in the picture's pixels.
  TPageCapture Capture;
};
// The picture of the drawing: the whole document at its CSS size, one picture pixel a CSS pixel
// whatever the pixel ratio, as a JPEG picture, down to MostSide CSS pixels wide or tall from its
// top left corner. The browser draws beyond the viewport only for a page larger than it. Each
// link's box is cut at the picture's right and bottom edges, and a link that begins beyond one of
// them is left out; a box left of or above the page stays as the browser gives it. Fails for a
// page without size.
TResult<TPictureRequest> PictureRequest(const QJsonObject& Drawing, int MostSide);
