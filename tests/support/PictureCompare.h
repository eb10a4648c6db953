// Comparing a rendered widget with a stored reference picture, within a tolerance that the anti-aliasing
// of the same glyphs by another FreeType build stays below.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>

namespace velmora::test {

// Pixels whose largest channel difference is above this count as different.
inline constexpr int kChannelTolerance = 48;
// The share of different pixels allowed.
inline constexpr double kPixelTolerance = 0.005;

// The share of pixels that differ by more than kChannelTolerance; 1 for pictures of different sizes.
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

// Compares Actual with the picture stored at Reference; a differing picture is saved as ActualFile to look
// at. With VELMORA_UPDATE_REFERENCE set, Actual is stored as the new reference and the test is skipped.
inline void ExpectMatchesReference(const QImage& actual, const QString& reference,
                                   const QString& actualFile) {
  if (qEnvironmentVariableIsSet("VELMORA_UPDATE_REFERENCE")) {
    ASSERT_TRUE(actual.save(reference));
    GTEST_SKIP() << "stored " << reference.toStdString();
  }
  const QImage expected(reference);
  ASSERT_FALSE(expected.isNull()) << "no reference picture " << reference.toStdString();
  const double share = ShareOfDifferentPixels(actual, expected.convertToFormat(QImage::Format_RGB32));
  if (share > kPixelTolerance)
    actual.save(actualFile);
  EXPECT_LE(share, kPixelTolerance) << "the rendering differs from " << reference.toStdString() << "; see "
                                    << actualFile.toStdString();
}

}  // namespace velmora::test
