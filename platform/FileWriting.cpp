#include "platform/FileWriting.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <string>
#include <string_view>

#include "htmlparser/StringList.h"

TResult<void> WriteFileAtomically(const QString& Path, const QByteArray& Bytes) {
  const std::string Target = QFile::encodeName(QFileInfo(Path).absoluteFilePath()).toStdString();
  const int Error = ReplaceFileAtomically(
      Target, std::string_view(Bytes.constData(), static_cast<size_t>(Bytes.size())));
  if (Error == 0) return {};
  return TFailure{QStringLiteral("Cannot write \"%1\". %2.")
                      .arg(Path, QString::fromLocal8Bit(std::strerror(Error)))};
}
