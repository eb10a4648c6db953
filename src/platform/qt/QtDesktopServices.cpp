/*
 * Trashes files and opens URLs through Qt, throwing EVelmoraError on any failure.
 */
#include "platform/qt/QtDesktopServices.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

#include "model/Errors.h"

namespace velmora::platform {

void TQtDesktopServices::MoveToTrash(const std::string& path) {
  // The path is decoded with the local file-name encoding rather than taken as UTF-8.
  const QString name = QFile::decodeName(QByteArray::fromStdString(path));
  if (path.empty() || !QFile::moveToTrash(name))
    throw EVelmoraError("Cannot move \"" + path + "\" to the trash.");
}

void TQtDesktopServices::OpenUrl(const std::string& url) {
  const QUrl parsed(QString::fromUtf8(url), QUrl::StrictMode);
  // An empty URL, one that fails strict parsing, or one without a scheme is refused before
  // anything is opened.
  if (url.empty() || !parsed.isValid() || parsed.scheme().isEmpty() || !QDesktopServices::openUrl(parsed))
    throw EVelmoraError("Cannot open " + url + ".");
}

}  // namespace velmora::platform
