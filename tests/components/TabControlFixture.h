// A tab strip on a fake measurer (6 pixels a character, a 12-pixel font: strips 26 pixels high), a fake
// timer the test advances, and a host that records what the strip asks of the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/QvPage.h"
#include "components/QvTabList.h"
#include "platform/VirtualKeys.h"
#include "platform/fake/FakeRepeatTimer.h"

namespace velmora::components::test {

inline constexpr int kCharWidth = 6;

class TFakeMeasurer final : public TTabMeasurer {
 public:
  int TextWidth(std::string_view text) const override {
    int characters = 0;
    for (const char c : text)
      characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters * kCharWidth;
  }
  int FontHeight() const override { return FFontHeight; }
  int FFontHeight = 12;
};

struct TPopupRequest {
  int TabIndex;
  int X;
  int Y;
  bool operator==(const TPopupRequest&) const = default;
};

class TRecordingHost final : public TQvTabControlHost {
 public:
  void Repaint() override { ++Repaints; }
  void ShowTabPopupMenu(int tabIndex, int x, int y) override {
    TabPopups.push_back({tabIndex, x, y});
    if (Control)
      HotWhilePopupOpen = Control->StateOf(tabIndex) == TTabState::Hot;
  }
  void ShowControlPopupMenu(int x, int y) override { ControlPopups.push_back({-1, x, y}); }
  void ShowTabList(const TTabList& list) override { Lists.push_back(list); }
  void HintChanged(const std::string& hint) override { Hints.push_back(hint); }

  const TQvTabControl* Control = nullptr;
  int Repaints = 0;
  bool HotWhilePopupOpen = false;
  std::vector<TPopupRequest> TabPopups;
  std::vector<TPopupRequest> ControlPopups;
  std::vector<TTabList> Lists;
  std::vector<std::string> Hints;
};

// Tabs captioned "TabA", "TabB", ... are each 4 * 6 + 7 + 8 = 39 pixels wide.
inline constexpr int kTabWidth = 39;

class TabControlTest : public ::testing::Test {
 protected:
  TabControlTest() {
    Control.SetHost(&Host);
    Host.Control = &Control;
    Control.OnChange = [this](int oldIndex) { Changes.push_back(oldIndex); };
    Control.OnTabListChanged = [this] { ++ListChanges; };
  }

  void AddTabs(int count) {
    for (int i = 0; i < count; ++i)
      Control.AddTab(std::string("Tab") + static_cast<char>('A' + Control.TabCount()));
  }
  // Twelve tabs (468 pixels) in a 300-pixel strip: the visible width is 300 - (26 - 17) / 2 - 51 = 245.
  void TwelveTabsInNarrowStrip() {
    AddTabs(12);
    Control.SetClientSize(300, 200);
  }
  int MiddleY() const { return Control.StripHeight() / 2; }
  // A point on the caption of tab I as it is drawn now.
  int XOfTab(int index) const { return Control.TabRect(index).Left + 10; }
  void Click(int x, int y = 10) {
    Control.MouseDown(TMouseButton::Left, x, y);
    Control.MouseUp(TMouseButton::Left, x, y);
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const auto& [caption, tab] : Control.FillCaptions())
      captions.push_back(caption);
    return captions;
  }

  TFakeMeasurer Measurer;
  platform::fake::TFakeRepeatTimer Timer;
  TRecordingHost Host;
  TQvPageControl Control{Measurer, Timer};
  std::vector<int> Changes;
  int ListChanges = 0;
};

}  // namespace velmora::components::test
