#pragma once

#include <QByteArray>
#include <QRect>
#include <string>
#include <vector>

// A link's box on a page as the browser drew it, in the screenshot's pixels.
struct TLinkBox {
  // The href attribute's value as the document holds it (what the DOM's getAttribute gives), in
  // the program's 8-bit text.
  std::string Href;
  QRect Box;
};

// What a page of a run was, as the run read it and the browser drew it.
struct TPageEvidence {
  // The body's outer HTML, as the run parsed it.
  QByteArray Html;
  // The whole page (not only the viewport) as JPEG; empty when the browser could not give one.
  QByteArray Screenshot;
  // Every visible link (one with a box that is not empty), in page order; none without a
  // screenshot.
  std::vector<TLinkBox> Links;
};

// The boxes, in page order, of the links drawn whose href is one of Links, each given as the
// parser's Hyperlinks writes it: as the body's outer HTML serialises the href ("&amp;" for "&",
// "&quot;", "&nbsp;", "&lt;" and "&gt;").
std::vector<QRect> BoxesOf(const TPageEvidence& Evidence, const std::vector<std::string>& Links);
