#pragma once

#include <QByteArray>

class FakeSearchService;

// The demo site whose pages the demo's result pages list among other sites' pages.
extern const char DemoSite[];

// Makes Service answer every query of the program with a result page of the demo: ten pages for
// every keyword; a few keywords have their own placings of the demo site, any other keyword gets
// placings derived from its text.
void ServeDemoPages(FakeSearchService& Service);
// Makes the demo's pages those of another day: 0 today (the placings above), -1 yesterday, and so
// on back, when the demo site's pages stood a little lower and were now and then not found.
void SetDemoDay(FakeSearchService& Service, int Day);
