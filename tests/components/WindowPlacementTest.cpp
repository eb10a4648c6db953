// Window placements in the hive and the rule that fits stored bounds to the screens of today.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "components/WindowPlacement.h"
#include "platform/fake/MemoryHive.h"

namespace velmora::components {

// Lets gtest print a TRect as its four edges in failure messages; it sits in TRect's namespace so
// that argument-dependent lookup finds it.
void PrintTo(const TRect& rect, std::ostream* out) {
  *out << "(" << rect.Left << ", " << rect.Top << ", " << rect.Right << ", " << rect.Bottom << ")";
}

namespace {

TEST(WindowPlacement, StoresMaxAndTheNormalBoundsAsSixteenLittleEndianBytes) {
  platform::TMemoryHive hive;
  auto key = hive.CreateKey("Software\\Morvex\\Velmora\\State");
  // Rect is stored as Left, Top, Right, Bottom, each four bytes low byte first, so Right
  // 0x01020304 appears as 04 03 02 01; Max is a DWORD that is 1 for a maximised window.
  WritePlacement(*key, {true, TRect{-1280, 2, 0x01020304, -1}});

  std::string rect;
  ASSERT_EQ(key->ReadBinary("Rect", rect), platform::THiveStatus::Ok);
  EXPECT_EQ(rect, std::string("\x00\xFB\xFF\xFF\x02\x00\x00\x00\x04\x03\x02\x01\xFF\xFF\xFF\xFF", 16));
  uint32_t max = 0;
  ASSERT_EQ(key->ReadDWord("Max", max), platform::THiveStatus::Ok);
  EXPECT_EQ(max, 1u);
  // A maximised window gives back its normal bounds as well.
  EXPECT_EQ(ReadPlacement(*key), (TWindowPlacement{true, TRect{-1280, 2, 0x01020304, -1}}));
}

// Max and Rect are read on their own: a value of the wrong type or size is dropped without
// spoiling the other, and the result is empty only when neither value can be used.
TEST(WindowPlacement, UnusableValuesAreIgnoredOneByOne) {
  struct TCase {
    const char* Name;
    std::optional<platform::THiveValue> Max;
    std::optional<platform::THiveValue> Rect;
    std::optional<TWindowPlacement> Expected;
  };
  // Sixteen bytes that read back as the rectangle 1, 2, 3, 4.
  const std::string good("\x01\0\0\0\x02\0\0\0\x03\0\0\0\x04\0\0\0", 16);
  const TCase cases[] = {
      {"nothing stored", std::nullopt, std::nullopt, std::nullopt},
      {"only Rect", std::nullopt, platform::THiveValue::Binary(good),
       TWindowPlacement{false, TRect{1, 2, 3, 4}}},
      {"only Max", platform::THiveValue::DWord(1), std::nullopt, TWindowPlacement{true, std::nullopt}},
      {"Rect one byte short", platform::THiveValue::DWord(0), platform::THiveValue::Binary(good.substr(1)),
       TWindowPlacement{false, std::nullopt}},
      {"Rect a byte long", std::nullopt, platform::THiveValue::Binary(good + "x"), std::nullopt},
      {"Rect as a string", std::nullopt, platform::THiveValue::String(good), std::nullopt},
      {"Max as a string", platform::THiveValue::String("1"), platform::THiveValue::Binary(good),
       TWindowPlacement{false, TRect{1, 2, 3, 4}}},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    platform::TMemoryHive hive;
    auto key = hive.CreateKey("Software\\Morvex\\Velmora\\Tower");
    // Only the values a case provides are written, so a missing value and a value of the wrong
    // type are tested apart.
    if (row.Max)
      key->Set("Max", *row.Max);
    if (row.Rect)
      key->Set("Rect", *row.Rect);
    EXPECT_EQ(ReadPlacement(*key), row.Expected);
  }
}

// The cases show the order: inverted edges are swapped, an empty rectangle grows to 40 by 40, and
// a rectangle below the minimum grows right and down. It is then moved whole onto the screen it
// overlaps most and shrunk only if it is still larger than that screen, but never below the
// minimum. With no screens, only the first steps apply.
TEST(WindowPlacement, StoredBoundsAreMovedOntoAScreenBeforeTheyAreShrunk) {
  const TRect wide{0, 0, 1920, 1080};
  const TRect shortRight{1920, 0, 3200, 720};  // a second, smaller screen to the right of the first
  struct TCase {
    const char* Name;
    TRect Stored;
    std::vector<TRect> Screens;
    int32_t MinWidth, MinHeight;
    TRect Expected;
  };
  // Worked cases: 2500..3300 is 800 wide, so it ends at the screen's right edge 1920 and starts at
  // 1120. 1800..2200 by 600..1000 overlaps the wide screen by 120 x 400 = 48000 and the short one
  // by 280 x 120 = 33600, so it moves onto the wide screen. The extreme INT32 values are handled
  // without overflow.
  const TCase cases[] = {
      {"on the screen", {100, 50, 900, 650}, {wide}, 0, 0, {100, 50, 900, 650}},
      {"on a left screen that is gone", {-1500, 100, -700, 700}, {wide}, 0, 0, {0, 100, 800, 700}},
      {"right of every screen", {2500, 100, 3300, 700}, {wide}, 0, 0, {1120, 100, 1920, 700}},
      {"below and left", {-900, 5000, -100, 5600}, {wide}, 0, 0, {0, 480, 800, 1080}},
      {"half off the bottom", {100, 800, 900, 1400}, {wide}, 0, 0, {100, 480, 900, 1080}},
      {"inverted", {800, 600, 100, 100}, {wide}, 0, 0, {100, 100, 800, 600}},
      {"larger than the screen", {-100, -100, 3000, 2000}, {wide}, 0, 0, {0, 0, 1920, 1080}},
      {"empty", {500, 500, 500, 500}, {wide}, 0, 0, {500, 500, 540, 540}},
      {"below the minimum size", {10, 10, 110, 60}, {wide}, 300, 200, {10, 10, 310, 210}},
      {"screen smaller than the minimum",
       {2000, 900, 2100, 1000},
       {{0, 0, 800, 600}},
       1000,
       700,
       {0, 0, 1000, 700}},
      {"across two screens", {1500, 100, 2500, 600}, {wide, shortRight}, 0, 0, {1500, 100, 2500, 600}},
      {"in the gap below the smaller screen",
       {2000, 800, 2400, 1000},
       {wide, shortRight},
       0,
       0,
       {2000, 520, 2400, 720}},
      {"mostly on the larger screen, partly in the gap",
       {1800, 600, 2200, 1000},
       {wide, shortRight},
       0,
       0,
       {1520, 600, 1920, 1000}},
      {"the whole coordinate range", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {wide}, 0, 0, wide},
      {"at the largest coordinate",
       {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
       {wide},
       0,
       0,
       {1880, 1040, 1920, 1080}},
      {"no screens known", {800, 600, 100, 100}, {}, 0, 0, {100, 100, 800, 600}},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(FitToScreens(row.Stored, row.Screens, row.MinWidth, row.MinHeight), row.Expected);
  }
}

}  // namespace
}  // namespace velmora::components
