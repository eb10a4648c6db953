// The rectangle the controls' layouts, screens and windows use: the one rectangle type of the program.
#pragma once

#include "model/Rect.h"

namespace velmora::components {

using model::TRect;

}  // namespace velmora::components
