#include "commands/qt/ActionIcons.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include "commands/ActionPictures.h"

// The own pictures live in this library's resource file; a static library needs it initialised by name.
static void InitPictureResources() {
  Q_INIT_RESOURCE(pictures);
}

namespace velmora::commands::qt {

namespace {

// Breeze draws every name the program asks for in 16 and 22 pixel sizes and is installed with the
// program; a desktop's own theme comes first when it has the name.
constexpr char kFallbackTheme[] = "breeze";

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void InstallIconThemeFallback() {
  InitPictureResources();
  // Platforms without a desktop theme (offscreen, a bare X server) may not search the XDG icon folders.
  QStringList paths = QIcon::themeSearchPaths();
  QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
  if (dataDirs.isEmpty())
    dataDirs = "/usr/local/share:/usr/share";
  for (const QString& dir : dataDirs.split(':', Qt::SkipEmptyParts)) {
    const QString icons = dir + "/icons";
    if (!paths.contains(icons) && QDir(icons).exists())
      paths.append(icons);
  }
  QIcon::setThemeSearchPaths(paths);
  QIcon::setFallbackThemeName(kFallbackTheme);
  // Without a desktop (a bare X server) Qt has no theme of its own: then the fallback theme is the theme.
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor")
    QIcon::setThemeName(kFallbackTheme);
}

QIcon PictureIcon(int imageIndex) {
  const TPicture picture = PictureOf(imageIndex);
  if (!picture.OwnName.empty())
    return QIcon(":/velmora/pictures/" + FromView(picture.OwnName) + ".svg");
  if (!picture.ThemeName.empty())
    return QIcon::fromTheme(FromView(picture.ThemeName));
  return {};
}

}  // namespace velmora::commands::qt
