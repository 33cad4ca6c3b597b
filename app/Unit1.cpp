#include "app/Unit1.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/ErrorReport.h"
#include "sites/Keywords.h"
#include "sites/Unit2.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* Parent)
    : QWidget(Parent),
      ComboBox1(new QComboBox(this)),
      Edit2(new QLineEdit(this)),
      Edit4(new QLineEdit(this)),
      Edit3(new QLineEdit(this)),
      Edit5(new QLineEdit(this)) {}

void TForm1::FormCreate() { RestoreKeywords(); }

void TForm1::FormClose() {
  RunGuarded([] { Form2->SaveSiteListAtClose(); });
  RunGuarded([] { SaveKeywords(); });
}
