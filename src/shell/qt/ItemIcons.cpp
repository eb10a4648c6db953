#include "shell/qt/ItemIcons.h"

#include <QApplication>
#include <QImageReader>
#include <QPixmap>
#include <QStyle>

namespace velmora::shell::qt {

namespace {

// Where Qt keeps the built-in images its common style draws folders and files with.
constexpr char kBuiltInImages[] = ":/qt-project.org/styles/commonstyle/images/";

// The row sizes the lists draw: 16 pixels, and 32 on a screen of double density.
constexpr int kImageSizes[] = {16, 32};

// Adds the built-in images named Name-16.png and Name-32.png for State; false when one is missing.
bool AddBuiltInImages(QIcon& icon, const QString& name, QIcon::State state) {
  for (const int size : kImageSizes) {
    const QString path = QString::fromLatin1(kBuiltInImages) + name + u'-' + QString::number(size) + ".png";
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);  // else every plugin is asked whether it reads PNG better
    const QImage image = reader.read();
    if (image.isNull())
      return false;
    icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal, state);
  }
  return true;
}

}  // namespace

// Without a desktop icon theme that has the icon, the style reads its built-in images through
// QIcon::addFile, which probes each file with every image format plugin and so loads all of them (SVG,
// JPEG, GIF, ICO): about 0.8 MB kept for the whole run for a few small PNG images. The same images are
// read here as PNG; a theme's icon, or a Qt without those images, is left to the style.
QIcon ItemIcon(bool folder) {
  QStyle* style = QApplication::style();
  const QStyle::StandardPixmap standard = folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon;
  if (QIcon::hasThemeIcon(folder ? QStringLiteral("folder") : QStringLiteral("text-x-generic")))
    return style->standardIcon(standard);
  QIcon icon;
  const bool complete = folder ? AddBuiltInImages(icon, QStringLiteral("dirclosed"), QIcon::Off) &&
                                     AddBuiltInImages(icon, QStringLiteral("diropen"), QIcon::On)
                               : AddBuiltInImages(icon, QStringLiteral("file"), QIcon::Off);
  return complete ? icon : style->standardIcon(standard);
}

}  // namespace velmora::shell::qt
