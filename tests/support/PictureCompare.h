// Comparing a rendered widget with a stored reference picture, within a tolerance that the anti-aliasing
// of the same glyphs by another FreeType build stays below.
#pragma once

#include <QImage>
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

}  // namespace velmora::test
