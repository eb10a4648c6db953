// The controls use the program's one colour type and its system colours.
#pragma once

#include "model/Colors.h"

namespace velmora::components {

using model::cl3DDkShadow;
using model::cl3DLight;
using model::clBlack;
using model::clBlue;
using model::clBtnFace;
using model::clBtnShadow;
using model::clBtnText;
using model::clHighlight;
using model::clHighlightText;
using model::clRed;
using model::clWhite;
using model::clWindow;
using model::clWindowText;
using model::IsSystemColor;
using model::kSystemColorFlag;
using model::RgbColor;
using model::SystemColorIndex;
using model::TColor;

}  // namespace velmora::components
