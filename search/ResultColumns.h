#pragma once

#include <QString>
#include <QStringList>

#include "search/ResultRow.h"

// The columns of the result list, left to right.
enum class TResultColumn { Caption, Keyword, Position, Page, Rank };
constexpr int ResultColumnCount = 5;

// The captions of the result list's columns, left to right.
QStringList ResultColumnCaptions();
// A row's text in Column as the result list shows it: the caption and the keyword are the row's
// bytes through QString::fromLocal8Bit, the numbers in decimal, a row without a rank has an empty
// "Rank".
QString ResultColumnText(const TResultRow& Row, TResultColumn Column);
// A row's texts in the order of the columns.
QStringList ResultRowTexts(const TResultRow& Row);
