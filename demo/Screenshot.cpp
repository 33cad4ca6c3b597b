// Draws the main window after a search against the demo search service, without a screen, and
// saves it as a PNG picture: Screenshot OUTPUT.png
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>

#include "app/Forms.h"
#include "app/SearchHost.h"
#include "app/Unit1.h"
#include "demo/DemoPages.h"
#include "fakeservice/FakeSearchService.h"
#include "platform/DataPaths.h"

namespace {

bool WriteFile(const QString& Path, const QByteArray& Content) {
  QFile File(Path);
  return File.open(QIODevice::WriteOnly) && File.write(Content) == Content.size();
}

// The program's windows over a data folder of the demo's own, as after a search for two keywords.
bool SearchTheDemo(const QTemporaryDir& DataFolder) {
  SetDataDirectory(DataFolder.path());
  if (!WriteFile(DataFolder.filePath(QStringLiteral("sitelist.dat")),
                 QByteArray(DemoSite) + "\r\n") ||
      !WriteFile(DataFolder.filePath(QStringLiteral("keys.dat")),
                 "desk lamps\r\nreading lamp\r\n\r\n\r\n"))
    return false;
  CreateForms();
  Form1->RadioButton4->setChecked(true);
  Form1->show();
  Form1->Button1Click();
  Form1->ListView1->setCurrentItem(Form1->ListView1->topLevelItem(0));
  return Form1->ListView1->topLevelItemCount() > 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication Application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  QTextStream Err(stderr);
  const QString Output = QCoreApplication::arguments().value(1);
  if (Output.isEmpty()) {
    Err << "Usage: quillon_screenshot OUTPUT.png\n";
    return 2;
  }
  FakeSearchService Service;
  QTemporaryDir DataFolder;
  if (!Service.Start() || !DataFolder.isValid()) {
    Err << "Cannot start the demo search service or make a data folder\n";
    return 1;
  }
  ServeDemoPages(Service);
  SearchHost = Service.HostAndPort();
  const bool Found = SearchTheDemo(DataFolder);
  const bool Saved = Found && Form1->grab().save(Output);
  DestroyForms();
  if (!Saved) {
    Err << (Found ? "Cannot save " + Output : QStringLiteral("The search listed no rows")) << '\n';
    return 1;
  }
  return 0;
}
