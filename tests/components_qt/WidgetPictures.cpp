/*
 * Renders a widget into an RGB32 picture at a chosen device pixel ratio and compares it with a PNG
 * of the same name in the reference folder. TAppearance saves the application's font and palette
 * when it is constructed and swaps in the test face. On destruction it puts both back, so a
 * palette a test sets in between, such as DarkPalette, is undone too.
 */
#include "WidgetPictures.h"

#include "../support/PictureCompare.h"

namespace velmora::components::qt::test {

QImage Render(QWidget& widget, qreal ratio) {
  // Size times ratio gives device pixels: a 100x30 widget at ratio 2 becomes a 200x60 image.
  // setDevicePixelRatio lets the widget still paint in its 100x30 logical coordinates.
  QImage image(widget.size() * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  // A fresh QImage holds undefined bytes, so any pixel the widget leaves unpainted shows as
  // magenta in the comparison.
  image.fill(Qt::magenta);
  widget.render(&image);
  return image;
}

void ExpectLooksAsStored(const QImage& actual, const QString& name) {
  const QString path =
      QStringLiteral(VELMORA_COMPONENTS_QT_REFERENCE_DIR "/") + name + QStringLiteral(".png");
  // Converting makes pictures in other formats, for instance with alpha, compare in the same
  // format as Render produces.
  velmora::test::ExpectMatchesReference(actual.convertToFormat(QImage::Format_RGB32), path,
                                        name + QStringLiteral("-actual.png"));
}

TAppearance::TAppearance() : FFont(QApplication::font()), FPalette(QApplication::palette()) {
  QApplication::setFont(TestFont());
}

TAppearance::~TAppearance() {
  QApplication::setFont(FFont);
  QApplication::setPalette(FPalette);
}

QPalette TAppearance::DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2B));
  dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
  dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
  dark.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
  dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
  dark.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3A));
  dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
  dark.setColor(QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
  dark.setColor(QPalette::HighlightedText, Qt::black);
  dark.setColor(QPalette::Light, QColor(0x55, 0x55, 0x55));
  dark.setColor(QPalette::Midlight, QColor(0x48, 0x48, 0x48));
  dark.setColor(QPalette::Mid, QColor(0x22, 0x22, 0x22));
  dark.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
  dark.setColor(QPalette::Shadow, Qt::black);
  return dark;
}

}  // namespace velmora::components::qt::test
