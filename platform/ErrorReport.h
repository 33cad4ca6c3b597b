#pragma once

#include <QString>
#include <exception>
#include <string_view>

// The central error report: a failure that no handler catches ends that handler and is shown
// in a modal box titled with the application's title; the program then goes on.
void ReportError(const std::exception& Error);
// The same for a failure handed on in words (as the search run's Failure gives it).
void ReportError(const QString& Message);

// The report's text: the failure's own text, with a full stop appended when its last byte sorts
// after ".".
QString ReportText(std::string_view Message);
// The same for a failure handed on in words: its 8-bit bytes as the rule above reads them.
QString ReportTextOf(const QString& Message);

// Runs a handler so that any failure inside it goes to the central error report.
template <typename Handler>
void RunGuarded(Handler&& Run) {
  try {
    Run();
  } catch (const std::exception& Error) {
    ReportError(Error);
  }
}
