// The demo search service: answers the program's queries on 127.0.0.1 with result pages of its
// own, so that Quillon can be tried without the internet.
#include <QCoreApplication>
#include <QTextStream>

#include "demo/DemoPages.h"
#include "fakeservice/FakeSearchService.h"

int main(int argc, char** argv) {
  QCoreApplication Application(argc, argv);
  QTextStream Out(stdout);
  const quint16 Port = QCoreApplication::arguments().value(1).toUShort();
  if (Port == 0) {
    Out << "Usage: quillon_demo_service PORT\n";
    return 2;
  }
  FakeSearchService Service;
  if (!Service.Start(Port)) {
    Out << "The demo search service cannot listen on 127.0.0.1:" << Port
        << " (is another program using the port?)\n";
    return 1;
  }
  ServeDemoPages(Service);
  // The first search of a new browser profile meets a consent page, as it does at the real
  // service in many countries; the answer is kept in the demo's browser folder.
  Service.AskForConsent(true);
  Out << "Demo search service listening on " << Service.HostAndPort() << Qt::endl;
  return Application.exec();
}
