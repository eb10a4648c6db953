// How far a rendered picture is from a stored one: the share of pixels whose largest channel difference is
// above a tolerance, so that anti-aliasing of the same glyphs by another FreeType build does not count.
#pragma once

#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace velmora::test {

// 1.0 for pictures of different sizes.
inline double ShareOfDifferentPixels(const QImage& actual, const QImage& expected, int channelTolerance) {
  if (actual.size() != expected.size())
    return 1.0;
  qint64 different = 0;
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      const QRgb a = actual.pixel(x, y);
      const QRgb b = expected.pixel(x, y);
      const int difference = std::max(
          {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
      if (difference > channelTolerance)
        ++different;
    }
  }
  return static_cast<double>(different) / (static_cast<double>(actual.width()) * actual.height());
}

}  // namespace velmora::test
