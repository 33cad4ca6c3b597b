#pragma once

#include <QByteArray>
#include <QString>

// Writes Bytes as the file Path, or the file its links lead to, atomically, as the data files are
// saved: the whole file or, on any failure, the file as it was before. Answers an empty text, or
// why the file could not be written.
QString WriteFileAtomically(const QString& Path, const QByteArray& Bytes);
