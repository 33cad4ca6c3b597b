#pragma once

#include <QByteArray>
#include <QString>

#include "platform/Result.h"

// Writes Bytes as the file Path, or the file its links lead to, atomically, as the data files are
// saved: the whole file or, on any failure, the file as it was before; the failure says why.
TResult<void> WriteFileAtomically(const QString& Path, const QByteArray& Bytes);
// Whether WriteFileAtomically could write Path now, found without writing it or leaving anything
// behind (a pipe is not opened; see CheckFileReplaceable); the failure says why, in the words of
// WriteFileAtomically's.
TResult<void> CheckFileWritable(const QString& Path);

// Makes Folder, with the folders above it that are missing; the failure says why.
TResult<void> MakeFolder(const QString& Folder);
// Whether MakeFolder could make Folder and files could be written into it now, found without
// making or writing anything: Folder is a folder that can be written to, or the nearest folder
// above it that exists is. The failure says why: as MakeFolder's for a missing folder, else
// "Cannot write into the folder ...".
TResult<void> CheckFolderWritable(const QString& Folder);
