// The message dialog's decisions: where the icon, the message, the gauge, the edit box, the choices and
// the buttons go, from the sizes the toolkit measured; which result keeps the user's input; where the
// focus starts; what Escape answers.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "components/Rect.h"

namespace velmora::components {

// The dialog results of the program's buttons.
enum TModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
  mrNoToAll = 9,
  mrYesToAll = 10,
};

enum class TMessengerBitmapType { None, Custom, Confirmation, Error, Information, Warning };

// The standard kinds of a button: each gives a glyph, and a caption and result when the button has none.
enum class TButtonKind { Custom, OK, Cancel, Help, Yes, No, Close, Abort, Retry, Ignore, All };

struct TMessengerButton {
  TButtonKind Kind = TButtonKind::Custom;
  std::string Caption;  // "&" marks the accelerator
  std::string Hint;
  int ModalResult = mrNone;
  bool Default = false;  // Enter presses it
  bool Cancel = false;   // Escape presses it
  bool Enabled = true;
  bool Visible = false;
};

inline constexpr int kMessengerButtonCount = 5;
using TMessengerButtons = std::array<TMessengerButton, kMessengerButtonCount>;

// A visible, enabled button with a caption of the owner's and the result it closes the dialog with;
// IsDefault makes Enter press it, IsCancel Escape.
TMessengerButton MessengerButton(std::string caption, int modalResult, bool isDefault = false,
                                 bool isCancel = false);

// The five buttons as a new messenger has them: Button1 "OK" (result OK) visible, the others hidden.
TMessengerButtons DefaultMessengerButtons();
// The caption a button shows: its own, or its kind's.
std::string ButtonCaption(const TMessengerButton& button);
// The result a button closes with: its own, or its kind's.
int ButtonResult(const TMessengerButton& button);

// A result after which the dialog's edit text and chosen option are taken over: OK, Retry, Yes and All.
bool ResultKeepsInput(int modalResult);
// The visible button the focus starts on: the last visible one marked Default; -1 when none is.
int DefaultButtonIndex(const TMessengerButtons& buttons);
// What Escape and the window's close button answer: the result of the last visible, enabled button marked
// Cancel, else Cancel.
int EscapeResult(const TMessengerButtons& buttons);

// What the toolkit measured for one showing.
struct TMessengerMetrics {
  int Spacing = 12;
  int ScreenWidth = 1280;
  bool HasImage = false;
  int ImageWidth = 0;
  int ImageHeight = 0;
  int WidestLineWidth = 0;  // the widest message line unwrapped; 0 without lines
  // The height of the message wrapped to a width; not called without lines.
  std::function<int(int width)> LabelHeight;
  bool HasLines = false;
  int VisibleButtons = 0;
  int ButtonWidth = 100;
  int ButtonHeight = 28;
  std::vector<int> ChoiceTextWidths;
  std::vector<int> ChoiceHeights;  // one per choice
  bool GaugeVisible = false;
  int GaugeHeight = 25;
  bool EditVisible = false;
  int EditHeight = 0;
};

// Rectangles in the dialog's client area.
struct TMessengerLayout {
  TRect Image;  // empty without an image
  TRect Label;
  TRect Gauge;
  TRect Edit;
  std::vector<TRect> Choices;
  std::vector<TRect> Buttons;  // the visible buttons in order
  int ClientWidth = 0;
  int ClientHeight = 0;
};

TMessengerLayout LayOutMessenger(const TMessengerMetrics& metrics);

}  // namespace velmora::components
