// The system colours that negative colour values name, behind a port: the widgets answer them from the
// desktop's palette, the models and their tests from a fixed table.
#pragma once

#include "components/Colors.h"

namespace velmora::components {

class TSystemColorTable {
 public:
  virtual ~TSystemColorTable() = default;
  // The RGB value (0x00BBGGRR) the system uses now for the system colour with this index.
  virtual TColor SystemRgb(int index) const = 0;

  // Color itself when it is an RGB value, else the RGB value of the system colour it names.
  TColor Resolve(TColor color) const {
    return IsSystemColor(color) ? SystemRgb(SystemColorIndex(color)) : color;
  }
};

// The classic light desktop colours: grey button faces, black text, a blue highlight. Used until a widget
// hands over its own palette, and by the tests.
class TClassicSystemColors final : public TSystemColorTable {
 public:
  TColor SystemRgb(int index) const override;
};

// One shared classic table.
const TSystemColorTable& ClassicSystemColors();

}  // namespace velmora::components
