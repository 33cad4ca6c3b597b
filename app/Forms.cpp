#include "app/Forms.h"

#include "app/Unit1.h"
#include "sites/Unit2.h"
#include "sites/Unit3.h"

void CreateForms() {
  Form1 = new TForm1;
  Form2 = new TForm2;
  Form3 = new TForm3;
}

void DestroyForms() {
  delete Form3;
  Form3 = nullptr;
  delete Form2;
  Form2 = nullptr;
  delete Form1;
  Form1 = nullptr;
}
