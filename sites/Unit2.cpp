#include "sites/Unit2.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* Parent) : QWidget(Parent) {}

void TForm2::LoadSiteList() {}
void TForm2::RefreshSiteChoices() {}
void TForm2::SaveSiteList() {}
void TForm2::SaveSiteListAtClose() {}
