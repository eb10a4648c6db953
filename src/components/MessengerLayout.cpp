/*
 * Computes the message dialog's geometry and button behaviour as pure functions of what is passed
 * in. Captions and results fall back to DefaultsOf when a button leaves its own empty or mrNone.
 * LayOutMessenger settles the width first, then stacks the sections top to bottom, with height
 * tracking the content bottom less the top margin.
 */
#include "components/MessengerLayout.h"

#include <algorithm>

namespace velmora::components {

namespace {

struct TKindDefaults {
  const char* Caption;
  int Result;
};

// Custom, and any unlisted kind, give an empty caption and mrNone; Help and Close have no result
// of their own, so such a button closes with mrNone unless it sets one.
TKindDefaults DefaultsOf(TButtonKind kind) {
  switch (kind) {
    case TButtonKind::OK:
      return {"OK", mrOk};
    case TButtonKind::Cancel:
      return {"Cancel", mrCancel};
    case TButtonKind::Help:
      return {"&Help", mrNone};
    case TButtonKind::Yes:
      return {"&Yes", mrYes};
    case TButtonKind::No:
      return {"&No", mrNo};
    case TButtonKind::Close:
      return {"&Close", mrNone};
    case TButtonKind::Abort:
      return {"Abort", mrAbort};
    case TButtonKind::Retry:
      return {"&Retry", mrRetry};
    case TButtonKind::Ignore:
      return {"&Ignore", mrIgnore};
    case TButtonKind::All:
      return {"&All", mrAll};
    case TButtonKind::Custom:
      break;
  }
  return {"", mrNone};
}

TRect Box(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

}  // namespace

TMessengerButton MessengerButton(std::string caption, int modalResult, bool isDefault, bool isCancel) {
  TMessengerButton button;
  button.Caption = std::move(caption);
  button.ModalResult = modalResult;
  button.Default = isDefault;
  button.Cancel = isCancel;
  button.Visible = true;
  return button;
}

TMessengerButtons DefaultMessengerButtons() {
  TMessengerButtons buttons;
  buttons[0] = MessengerButton("OK", mrOk);
  return buttons;
}

std::string ButtonCaption(const TMessengerButton& button) {
  return button.Caption.empty() ? DefaultsOf(button.Kind).Caption : button.Caption;
}

int ButtonResult(const TMessengerButton& button) {
  return button.ModalResult != mrNone ? button.ModalResult : DefaultsOf(button.Kind).Result;
}

bool ResultKeepsInput(int modalResult) {
  return modalResult == mrOk || modalResult == mrRetry || modalResult == mrYes || modalResult == mrAll;
}

// Searching backwards makes the last marked button win: with Button2 and Button4 both Default,
// index 3 is returned. Enabled is not checked here, unlike EscapeResult.
int DefaultButtonIndex(const TMessengerButtons& buttons) {
  for (int i = kMessengerButtonCount - 1; i >= 0; --i)
    if (buttons[i].Visible && buttons[i].Default)
      return i;
  return -1;
}

int EscapeResult(const TMessengerButtons& buttons) {
  for (int i = kMessengerButtonCount - 1; i >= 0; --i)
    if (buttons[i].Visible && buttons[i].Enabled && buttons[i].Cancel)
      return ButtonResult(buttons[i]);
  return mrCancel;
}

TMessengerLayout LayOutMessenger(const TMessengerMetrics& m) {
  const int s = m.Spacing;
  TMessengerLayout layout;

  // The message starts right of the icon.
  const int x = m.HasImage ? m.ImageWidth + 2 * s : s;
  // The widest line fits unwrapped beside the icon, capped at 60% of the screen, though buttons
  // and choices may widen it past the cap. Example: Spacing 12, a 32-wide icon and a 300-wide line
  // give x = 56, width = 368 and a 300-wide label.
  int width = std::min(s + x + m.WidestLineWidth, m.ScreenWidth * 6 / 10);
  if (m.VisibleButtons > 0)
    width = std::max(width, m.VisibleButtons * m.ButtonWidth + (m.VisibleButtons - 1) * s + 2 * s);
  for (const int choiceWidth : m.ChoiceTextWidths)
    width = std::max(width, choiceWidth + 4 * s);

  // The message row: icon and text centred vertically against each other.
  const int labelWidth = std::max(width - x - s, 0);
  const int labelHeight = m.HasLines && m.LabelHeight ? m.LabelHeight(labelWidth) : 0;
  const int imageHeight = m.HasImage ? m.ImageHeight : 0;
  // Example: a 40-high label and a 32-high icon give height 40, the icon at top 16 and the label
  // at top 12.
  int height = std::max(labelHeight, imageHeight);
  if (m.HasImage)
    layout.Image = Box(s, s + (height - imageHeight) / 2, m.ImageWidth, imageHeight);
  layout.Label = Box(x, s + (height - labelHeight) / 2, labelWidth, labelHeight);

  if (m.GaugeVisible) {
    width = std::max(width, 4 * m.GaugeHeight + 2 * s);
    // Each lower section starts at height plus two spacings (top margin and gap) and adds its own
    // height plus one gap to height.
    layout.Gauge = Box(s, height + 2 * s, width - 2 * s, m.GaugeHeight);
    height += s + m.GaugeHeight;
  }
  if (m.EditVisible) {
    layout.Edit = Box(s, height + 2 * s, width - 2 * s, m.EditHeight);
    height += s + m.EditHeight;
  }
  if (!m.ChoiceHeights.empty()) {
    int top = height + 2 * s;
    // Choices are stacked with no gaps between them; one Spacing is added after the last.
    for (const int choiceHeight : m.ChoiceHeights) {
      layout.Choices.push_back(Box(s, top, width - 2 * s, choiceHeight));
      top += choiceHeight;
      height += choiceHeight;
    }
    height += s;
  }

  if (m.VisibleButtons > 0) {
    const int rowWidth = m.VisibleButtons * m.ButtonWidth + (m.VisibleButtons - 1) * s;
    // Example: a 324-wide dialog with two 100-wide buttons (a 212-wide row) places them from 56.
    int left = (width - rowWidth) / 2;
    for (int i = 0; i < m.VisibleButtons; ++i) {
      layout.Buttons.push_back(Box(left, height + 2 * s, m.ButtonWidth, m.ButtonHeight));
      left += m.ButtonWidth + s;
    }
    // Three spacings: top margin, gap above the buttons, bottom margin. With height 40 and 28-high
    // buttons, the buttons sit at 64 and the client height is 104.
    layout.ClientHeight = height + m.ButtonHeight + 3 * s;
  } else {
    layout.ClientHeight = height + 2 * s;
  }
  layout.ClientWidth = width;
  return layout;
}

}  // namespace velmora::components
