// Measures tab captions in a widget's current font.
#pragma once

#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>

#include "components/QvTabPorts.h"

namespace velmora::components::qt {

class TQtTabMeasurer final : public TTabMeasurer {
 public:
  // Widget must outlive the measurer.
  explicit TQtTabMeasurer(const QWidget& widget) : FWidget(widget) {}
  int TextWidth(std::string_view text) const override {
    return FWidget.fontMetrics().horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
  int FontHeight() const override { return QFontInfo(FWidget.font()).pixelSize(); }

 private:
  const QWidget& FWidget;
};

}  // namespace velmora::components::qt
