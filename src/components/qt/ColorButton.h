// TColorButton: a push button with a colour swatch that drops down a palette (TColorButtonForm) of 81
// fixed colours, a "Default" box standing for the button's default colour, and red, green and blue spin
// boxes for any other colour. Keys on the palette: arrows step through the cells, D picks Default, Tab
// reaches the spin boxes, Enter and Escape close it.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <array>

#include "components/ColorPalette.h"

class QSpinBox;

namespace velmora::components::qt {

class TColorButton;

class TColorButtonForm final : public QWidget {
  Q_OBJECT

 public:
  explicit TColorButtonForm(TColorButton& button);

  // Sets the button's colour, tells its owner, shows the colour in the spin boxes and repaints.
  void Pick(TColor value);
  // Shows the effective colour in the spin boxes without picking it.
  void ShowComponents();
  // 0 red, 1 green, 2 blue.
  QSpinBox* SpinBox(int component) const { return FSpins[component]; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void PickAt(const QPoint& point);
  void SpinChanged();

  TColorButton& FButton;
  std::array<QSpinBox*, 3> FSpins{};
  bool FSettingSpins = false;
};

class TColorButton final : public QPushButton {
  Q_OBJECT

 public:
  explicit TColorButton(QWidget* parent = nullptr);
  ~TColorButton() override;

  // The chosen colour; kColorDefault stands for DefaultColor.
  TColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(TColor value);
  // What "Default" stands for; may be a system colour.
  TColor DefaultColor() const { return FDefaultColor; }
  void SetDefaultColor(TColor value);
  // The colour shown: the selected one or the default, a system colour resolved by the current palette.
  TColor EffectiveColor() const;
  QColor ResolvedColor(TColor value) const;

  // The palette, once the button was first clicked; for testing.
  TColorButtonForm* DropDown() const { return FDropDown; }

 signals:
  // The palette set a colour.
  void Changed();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  friend class TColorButtonForm;
  void TogglePalette();
  void UpdateSwatch();

  TColor FSelectedColor = kColorDefault;
  TColor FDefaultColor = clWindow;
  TColorButtonForm* FDropDown = nullptr;
  TPaletteReopenGuard FReopenGuard;
};

}  // namespace velmora::components::qt
