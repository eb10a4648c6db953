// Comparing a rendered widget with a stored picture. Set VELMORA_UPDATE_REFERENCE=1 to store a new picture
// after a deliberate change of the look, and look at it before committing it.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdlib>

namespace velmora::editor::qt::test {

// Pixels whose largest channel difference is above this count as different; anti-aliasing of the same
// glyphs by another FreeType build stays below it.
constexpr int kChannelTolerance = 48;
// The share of different pixels allowed.
constexpr double kPixelTolerance = 0.005;

inline double ShareOfDifferentPixels(const QImage& actual, const QImage& expected) {
  if (actual.size() != expected.size())
    return 1.0;
  qint64 different = 0;
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      const QRgb a = actual.pixel(x, y);
      const QRgb b = expected.pixel(x, y);
      const int difference = std::max(
          {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
      if (difference > kChannelTolerance)
        ++different;
    }
  }
  return static_cast<double>(different) / (actual.width() * actual.height());
}

// Whether Actual looks like the picture stored at Reference; a differing picture is saved as ActualName in
// the working folder. With VELMORA_UPDATE_REFERENCE set, Actual is stored as the new reference.
inline ::testing::AssertionResult LooksAsStored(const QImage& actual, const QString& reference,
                                                const char* actualName) {
  const QImage actualRgb = actual.convertToFormat(QImage::Format_RGB32);
  if (qEnvironmentVariableIsSet("VELMORA_UPDATE_REFERENCE")) {
    if (!actualRgb.save(reference))
      return ::testing::AssertionFailure() << "cannot store " << reference.toStdString();
    return ::testing::AssertionSuccess() << "stored " << reference.toStdString();
  }
  const QImage expected(reference);
  if (expected.isNull())
    return ::testing::AssertionFailure() << "no reference picture " << reference.toStdString();
  const double share = ShareOfDifferentPixels(actualRgb, expected.convertToFormat(QImage::Format_RGB32));
  if (share <= kPixelTolerance)
    return ::testing::AssertionSuccess();
  actualRgb.save(actualName);
  return ::testing::AssertionFailure()
         << "the rendered editor differs in " << share * 100 << "% of its pixels; see " << actualName;
}

}  // namespace velmora::editor::qt::test
