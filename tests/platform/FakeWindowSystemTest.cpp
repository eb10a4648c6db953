// The fake desktop the paste and follow logic will be tested against: activation and its announcements.
#include "platform/fake/FakeWindowSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

using ::testing::ElementsAre;

// Runs one fake desktop through a granted, a hidden, an unknown and a refused activation. It
// collects each window the active-window handler announces and each id Activate was asked for.
TEST(FakeWindowSystemTest, ActivationIsAnnouncedConfirmedOrRefused) {
  TFakeWindowSystem desktop;
  std::vector<TWindowId> announced;
  desktop.SetActiveWindowHandler([&](TWindowId window) { announced.push_back(window); });
  desktop.AddWindow({0x10, "Gedit", "a", {}, 0});
  desktop.AddWindow({0x20, "XTerm", "b", {}, 0}, /*visible=*/false);

  EXPECT_TRUE(desktop.Activate(0x10, std::chrono::milliseconds(100)));
  EXPECT_EQ(desktop.ActiveWindow()->Class, "Gedit");
  EXPECT_FALSE(desktop.Activate(0x20, std::chrono::milliseconds(100)));  // hidden
  EXPECT_FALSE(desktop.Activate(0x30, std::chrono::milliseconds(100)));  // gone
  desktop.SetRefuseActivation(true);
  desktop.SetVisible(0x20, true);
  // Refusal is switched on before 0x20 becomes visible, so this false comes from the refusal, not
  // from hiding.
  EXPECT_FALSE(desktop.Activate(0x20, std::chrono::milliseconds(100)));
  desktop.RemoveWindow(0x10);
  EXPECT_FALSE(desktop.ActiveWindow());
  // Only the granted activation and the removal of the active window are announced, the removal as
  // 0.
  EXPECT_THAT(announced, ElementsAre(0x10u, 0u));
  EXPECT_THAT(desktop.ActivationRequests(), ElementsAre(0x10u, 0x20u, 0x30u, 0x20u));
}

}  // namespace
}  // namespace velmora::platform
