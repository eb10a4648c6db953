// Rendering the program's controls into pictures at a chosen pixel density, and comparing a rendering with
// a stored picture. Set VELMORA_UPDATE_REFERENCE=1 to store new pictures after a deliberate change of the
// look, and look at them before committing them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace velmora::components::qt::test {

// The face every widget test measures with, so that sizes are the same on every machine.
inline QFont TestFont(int pointSize = 10) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSize(pointSize);
  return font;
}

// Widget as it paints itself, at Ratio device pixels per pixel.
QImage Render(QWidget& widget, qreal ratio = 1.0);

// Fails the test when Actual differs from the stored picture Name (a file in the reference folder) by more
// than a small share of pixels; saves Actual beside the test as "<Name>-actual.png" then.
void ExpectLooksAsStored(const QImage& actual, const QString& name);

// The application's font and palette for one test, put back afterwards.
class TAppearance {
 public:
  TAppearance();
  ~TAppearance();
  TAppearance(const TAppearance&) = delete;  // restores exactly once
  TAppearance& operator=(const TAppearance&) = delete;

  // A dark colour scheme, as a desktop's dark theme gives.
  static QPalette DarkPalette();

 private:
  QFont FFont;
  QPalette FPalette;
};

}  // namespace velmora::components::qt::test
