#pragma once

#include <QByteArray>
#include <QString>

#include "platform/Result.h"

// Writes Bytes as the file Path, or the file its links lead to, atomically, as the data files are
// saved: the whole file or, on any failure, the file as it was before; the failure says why.
TResult<void> WriteFileAtomically(const QString& Path, const QByteArray& Bytes);
