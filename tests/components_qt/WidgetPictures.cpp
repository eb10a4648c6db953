#include "WidgetPictures.h"

#include "../support/PictureDifference.h"

namespace velmora::components::qt::test {

namespace {

// Pixels whose largest channel difference is above this count as different; anti-aliasing of the same
// glyphs by another FreeType build stays below it.
constexpr int kChannelTolerance = 48;
// The share of different pixels allowed.
constexpr double kPixelTolerance = 0.005;

}  // namespace

QImage Render(QWidget& widget, qreal ratio) {
  QImage image(widget.size() * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::magenta);
  widget.render(&image);
  return image;
}

void ExpectLooksAsStored(const QImage& actual, const QString& name) {
  const QString path =
      QStringLiteral(VELMORA_COMPONENTS_QT_REFERENCE_DIR "/") + name + QStringLiteral(".png");
  const QImage rgb = actual.convertToFormat(QImage::Format_RGB32);
  if (qEnvironmentVariableIsSet("VELMORA_UPDATE_REFERENCE")) {
    ASSERT_TRUE(rgb.save(path)) << path.toStdString();
    GTEST_SKIP() << "stored " << path.toStdString();
  }
  const QImage expected(path);
  ASSERT_FALSE(expected.isNull()) << "no reference picture " << path.toStdString();
  const double share = velmora::test::ShareOfDifferentPixels(
      rgb, expected.convertToFormat(QImage::Format_RGB32), kChannelTolerance);
  const QString actualPath = name + QStringLiteral("-actual.png");
  if (share > kPixelTolerance)
    rgb.save(actualPath);
  EXPECT_LE(share, kPixelTolerance) << "the rendering differs from " << path.toStdString() << "; see "
                                    << actualPath.toStdString();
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
