#include "app/Forms.h"

#include <memory>

#include "app/Unit1.h"
#include "sites/KeywordFile.h"
#include "sites/SiteList.h"
#include "sites/Unit2.h"
#include "sites/Unit3.h"

namespace {
// The data that the windows show and change; it lives as long as they do.
struct TModels {
  TSiteList SiteList;
  TKeywordFile KeywordFile;
};
std::unique_ptr<TModels> Models;
}  // namespace

void CreateForms() {
  Models = std::make_unique<TModels>();
  Form1 = new TForm1(Models->SiteList, Models->KeywordFile);
  Form2 = new TForm2(Models->SiteList);
  Form3 = new TForm3(Models->SiteList);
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
