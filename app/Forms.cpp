#include "app/Forms.h"

#include <QDir>
#include <QLocale>
#include <QStringList>
#include <memory>

#include "app/SearchEngines.h"
#include "app/Unit1.h"
#include "platform/DataPaths.h"
#include "platform/MessageBox.h"
#include "search/SearchEngine.h"
#include "sites/KeywordFile.h"
#include "sites/SiteList.h"
#include "sites/SiteSettingsDialog.h"
#include "sites/Unit2.h"
#include "sites/Unit3.h"

namespace {
// The data that the windows show and change; it lives as long as they do.
struct TModels {
  TSiteList SiteList;
  TKeywordFile KeywordFile;
};
std::unique_ptr<TModels> Models;

QString ReadInPartNote(const QString& FileName, const QString& Change) {
  return QStringLiteral(
             "The file \"%1\" holds a NUL byte, so it was read only up to that byte. Quillon "
             "leaves the file as it is unless you change %2.")
      .arg(QDir(DataDirectory()).filePath(FileName), Change);
}

QString LongKeywordNote() {
  return QStringLiteral(
             "The file \"%1\" holds a keyword longer than the %2 characters a keyword box holds, "
             "so its box shows only its beginning. Quillon keeps the keyword in the file as it "
             "is unless you change that box.")
      .arg(QDir(DataDirectory()).filePath(TKeywordFile::FileName),
           QLocale(QLocale::English).toString(TKeywordFile::BoxLength));
}

// Tells the user, once, of each data file whose data the windows show only in part, and which is
// therefore kept as it is until they change that part: a file read only up to a NUL byte, and
// a keyword too long for its box.
void TellOfDataShownInPart() {
  QStringList Notes;
  if (Models->SiteList.ReadInPart()) {
    Notes << ReadInPartNote(TSiteList::FileName, QStringLiteral("the site list"));
  }
  if (Models->KeywordFile.ReadInPart()) {
    Notes << ReadInPartNote(TKeywordFile::FileName, QStringLiteral("a keyword"));
  }
  if (Models->KeywordFile.HoldsLongKeyword()) Notes << LongKeywordNote();
  if (!Notes.isEmpty()) ShowNotice(Notes.join(QStringLiteral("\n\n")));
}
}  // namespace

void CreateForms(TPageSource* Pages) {
  Models = std::make_unique<TModels>();
  Form1 = new TForm1(Models->SiteList, Models->KeywordFile, Pages);
  Form2 = new TForm2(Models->SiteList, SearchEngine().SettingsRules());
  Form3 = new TForm3(Models->SiteList);
  QObject::connect(Form2->SettingsDialog, &TSiteSettingsDialog::Kept, Form1,
                   &TForm1::ShowSearchSettings);
  TellOfDataShownInPart();
}

void DestroyForms() {
  delete Form3;
  Form3 = nullptr;
  delete Form2;
  Form2 = nullptr;
  delete Form1;
  Form1 = nullptr;
  Models.reset();
}
