// The colour button and its palette on screen: cells and the Default box under the mouse, the spin boxes,
// keys, opening and closing, system default colours, and the look at single and double pixel density.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "WidgetPictures.h"
#include "components/qt/ColorButton.h"
#include "components/qt/QtColorValue.h"
#include "model/Clock.h"

namespace velmora::components::qt::test {
namespace {

class ColorButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(Window.get());
    Button = new TColorButton(Window.get());
    Button->setText(QStringLiteral("&Background"));
    layout->addWidget(Button);
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  }

  // Opens the palette with a click, as the user does.
  TColorButtonForm& Open() {
    QTest::mouseClick(Button, Qt::LeftButton);
    EXPECT_NE(Button->DropDown(), nullptr);
    EXPECT_TRUE(Button->DropDown()->isVisible());
    return *Button->DropDown();
  }
  QPoint CellCentre(int column, int row) {
    const TRect cell = PaletteCellRect({column, row});
    return QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
  }
  std::array<int, 3> Spins(TColorButtonForm& form) {
    return {form.SpinBox(0)->value(), form.SpinBox(1)->value(), form.SpinBox(2)->value()};
  }

  model::TManualClock Clock;
  model::TScopedClock ClockScope{Clock};
  TAppearance Appearance;
  std::unique_ptr<QWidget> Window;
  TColorButton* Button = nullptr;
};

TEST_F(ColorButtonTest, ClickingACellPicksItsColourAndClosesThePalette) {
  QSignalSpy changed(Button, &TColorButton::Changed);
  TColorButtonForm& form = Open();
  QTest::mouseClick(&form, Qt::LeftButton, Qt::NoModifier, CellCentre(3, 3));
  EXPECT_EQ(Button->SelectedColor(), 0xFF0000);  // pure blue as 0xBBGGRR
  EXPECT_EQ(Spins(form), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_FALSE(form.isVisible());

  // The pixel just inside a cell's right edge belongs to that cell, not the next.
  Clock.Advance(std::chrono::seconds(1));
  Open();
  QTest::mouseClick(&form, Qt::LeftButton, Qt::NoModifier, QPoint(22, 22));
  EXPECT_EQ(Button->SelectedColor(), 0x000000);
}

TEST_F(ColorButtonTest, TheDefaultBoxAndItsKeyPickTheDefault) {
  Button->SetSelectedColor(0x00FF00);
  Button->SetDefaultColor(clBlue);
  TColorButtonForm& form = Open();
  QTest::mouseClick(&form, Qt::LeftButton, Qt::NoModifier, QPoint(170, 205));
  EXPECT_EQ(Button->SelectedColor(), kColorDefault);
  EXPECT_EQ(Button->EffectiveColor(), clBlue);

  Button->SetSelectedColor(0x00FF00);
  Clock.Advance(std::chrono::seconds(1));
  Open();
  QTest::keyClick(&form, Qt::Key_D);
  EXPECT_EQ(Button->SelectedColor(), kColorDefault);
  EXPECT_EQ(Spins(form), (std::array<int, 3>{0, 0, 255}));
  EXPECT_TRUE(form.isVisible());  // keys leave the palette open
}

TEST_F(ColorButtonTest, SpinBoxesMixAColourInStepsOfSixteen) {
  Button->SetSelectedColor(0x000000);
  TColorButtonForm& form = Open();
  QTest::keyClick(form.SpinBox(2), Qt::Key_Up);
  EXPECT_EQ(Button->SelectedColor(), 0x100000);
  form.SpinBox(0)->setValue(300);  // limited to 255
  EXPECT_EQ(Button->SelectedColor(), 0x1000FF);
  // Opening shows the effective colour without picking it.
  form.close();
  Button->SetSelectedColor(kColorDefault);
  Button->SetDefaultColor(0x123456);
  QSignalSpy changed(Button, &TColorButton::Changed);
  Clock.Advance(std::chrono::seconds(1));
  Open();
  EXPECT_EQ(Spins(form), (std::array<int, 3>{0x56, 0x34, 0x12}));
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(Button->SelectedColor(), kColorDefault);
}

TEST_F(ColorButtonTest, ArrowKeysStepFromTheColourShown) {
  Button->SetSelectedColor(0x000000);
  TColorButtonForm& form = Open();
  QTest::keyClick(&form, Qt::Key_Right);
  EXPECT_EQ(Button->SelectedColor(), 0x202020);
  QTest::keyClick(&form, Qt::Key_Down);
  EXPECT_EQ(Button->SelectedColor(), 0x000080);
  QTest::keyClick(&form, Qt::Key_Up);
  QTest::keyClick(&form, Qt::Key_Up);  // at the top: stays
  EXPECT_EQ(Button->SelectedColor(), 0x202020);

  // With the default marker the step starts from the default colour (white here), not from the marker's
  // own value.
  Button->SetSelectedColor(kColorDefault);
  Button->SetDefaultColor(0xFFFFFF);
  QTest::keyClick(&form, Qt::Key_Left);
  EXPECT_EQ(Button->SelectedColor(), 0xE0E0E0);
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(ColorButtonTest, AClickOnTheButtonWhileThePaletteIsOpenClosesIt) {
  TColorButtonForm& form = Open();
  // A press outside a popup closes it; the same click reaches the button only within the quiet time.
  form.close();
  Clock.Advance(std::chrono::milliseconds(50));
  QTest::mouseClick(Button, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  // A later click opens it again, even when the time of day went back meanwhile.
  Clock.SetWallClock(1.0);
  Clock.Advance(std::chrono::milliseconds(200));
  QTest::mouseClick(Button, Qt::LeftButton);
  EXPECT_TRUE(form.isVisible());
  // Keyboard: Space on the focused button toggles it as well.
  form.close();
  Clock.Advance(std::chrono::seconds(1));
  Button->setFocus();
  QTest::keyClick(Button, Qt::Key_Space);
  EXPECT_TRUE(form.isVisible());
  form.close();
}

TEST_F(ColorButtonTest, ASystemDefaultColourShowsAsTheDesktopHasIt) {
  QPalette palette = Button->palette();
  palette.setColor(QPalette::Base, QColor(0x20, 0x30, 0x40));
  Button->setPalette(palette);
  Button->SetDefaultColor(clWindow);
  EXPECT_EQ(Button->EffectiveColor(), RgbColor(0x20, 0x30, 0x40));
  const QImage swatch = Button->icon().pixmap(QSize(18, 13), 1.0).toImage();
  EXPECT_EQ(QColor(swatch.pixel(9, 6)), QColor(0x20, 0x30, 0x40));
  TColorButtonForm& form = Open();
  const QImage picture = Render(form);
  EXPECT_EQ(picture.pixelColor(170, 212), QColor(0x20, 0x30, 0x40));
}

TEST_F(ColorButtonTest, ThePaletteMarksTheChosenCellAndScalesToDoubleDensity) {
  Button->SetSelectedColor(0xFF0000);
  TColorButtonForm& form = Open();
  const QImage single = Render(form, 1.0);
  const QImage twice = Render(form, 2.0);
  const TRect cell = PaletteCellRect({3, 3});
  // The chosen cell is outlined in black (blue's component 255 is above 192); a cell beside it is plain.
  EXPECT_EQ(single.pixelColor(cell.Left + 2, cell.Top + 10), QColor(Qt::black));
  EXPECT_EQ(twice.pixelColor(2 * cell.Left + 4, 2 * cell.Top + 20), QColor(Qt::black));
  EXPECT_EQ(twice.pixelColor(2 * cell.Left + 20, 2 * cell.Top + 20), QColor(0, 0, 255));
  EXPECT_EQ(twice.pixelColor(2 * (cell.Left - 21) + 4, 2 * cell.Top + 20), QColor(0, 0, 0xC0));
  // With the default chosen, no cell is outlined.
  Button->SetSelectedColor(kColorDefault);
  Button->SetDefaultColor(0xFFFFFF);
  EXPECT_EQ(Render(form).pixelColor(cell.Left + 2, cell.Top + 10), QColor(0, 0, 255));
  Button->SetSelectedColor(0x0000FF);
  ExpectLooksAsStored(Render(form, 2.0), QStringLiteral("color-palette@2x"));
}

}  // namespace
}  // namespace velmora::components::qt::test
