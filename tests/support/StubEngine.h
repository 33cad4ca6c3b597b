#pragma once

#include <QString>
#include <memory>

#include "search/SearchEngine.h"

// A search engine other than the program's, for the tests of what takes the engine's rules and
// texts from it. Its rules take the empty text, and the country XX, the language qq and the
// location Nowhere,Stubland, typed in any form that gives them (CountryForm, ...: "xx ", "QQ");
// they refuse everything else with a message of their own that names the engine. It searches
// nothing.
class TStubSettingsRules : public TSearchSettingsRules {
 public:
  TResult<QString> CheckedCountry(const QString& Typed) const override {
    return Checked(CountryForm(Typed), QStringLiteral("XX"), Typed);
  }
  TResult<QString> CheckedLanguage(const QString& Typed) const override {
    return Checked(LanguageForm(Typed), QStringLiteral("qq"), Typed);
  }
  TResult<QString> CheckedLocation(const QString& Typed) const override {
    return Checked(LocationForm(Typed), QStringLiteral("Nowhere,Stubland"), Typed);
  }

 private:
  static TResult<QString> Checked(const QString& Form, const QString& Taken, const QString& Typed) {
    if (Form.isEmpty() || Form == Taken) return Form;
    return TFailure{QStringLiteral("Stub takes %1 alone, not \"%2\".").arg(Taken, Typed)};
  }
};

class TStubEngine : public TSearchEngine {
 public:
  TStubEngine() { EngineTexts.Name = QStringLiteral("Stub"); }

  QString Host() const override { return QStringLiteral("stub.test"); }
  QString BuiltInHost() const override { return QStringLiteral("stub.test"); }
  void SetHost(const QString&) override {}
  QString QueryAddress(const QString&, int, const TSearchSettings&) const override { return {}; }
  bool AsksQuestion(const TNavigationResult&) const override { return false; }
  bool IsResultsPage(const TNavigationResult&) const override { return false; }
  StringList ResultLinks(StringList&) const override { return {}; }
  std::unique_ptr<TResultPageReader> NewPageReader() const override { return nullptr; }
  const TSearchSettingsRules& SettingsRules() const override { return Rules; }
  const TSearchEngineTexts& Texts() const override { return EngineTexts; }
  QString PageShown(TPageState) const override { return {}; }

 private:
  TStubSettingsRules Rules;
  TSearchEngineTexts EngineTexts;
};
