#pragma once

#include <QString>
#include <ostream>

// Texts in failure messages as the user reads them, in quotes, where GoogleTest would show a
// QString's bytes. Every test that compares texts sees it through the data-folder fixture, so
// that a test program prints texts one way.
inline void PrintTo(const QString& Text, std::ostream* Out) {
  *Out << '"' << Text.toStdString() << '"';
}
