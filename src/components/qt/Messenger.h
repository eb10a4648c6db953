// TMessenger: the program's configurable message box. Its owner sets the caption, the message, an icon,
// choices, an edit box, a gauge and up to five buttons; Execute builds a dialog for this one message,
// shows it modally, takes back the chosen option and the edited text when the answer is OK, Retry, Yes or
// All, and destroys the dialog again. The dialog follows the desktop's font and colours.
#pragma once

#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "components/MessengerSettings.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace velmora::components::qt {

class TMessenger;

// The dialog of one showing; made and destroyed by TMessenger::Execute.
class TMessengerForm final : public QDialog {
  Q_OBJECT

 public:
  TMessengerForm(TMessenger& messenger, QWidget* parent);

  // The controls, for the owner's events and for testing; none of them outlives the showing.
  QLabel* MessageLabel() const { return FLabel; }
  QLabel* Image() const { return FImage; }
  QLineEdit* Edit() const { return FEdit; }
  QProgressBar* Gauge() const { return FGauge; }
  const std::vector<QRadioButton*>& ChoiceButtons() const { return FChoices; }
  // The button made for Button1 to Button5 (number 1 to 5); nullptr for a hidden one.
  QPushButton* Button(int number) const;
  // The index of the checked choice; -1 when none is.
  int CheckedChoice() const;
  // Checks a choice; an index outside the choices raises EVelmoraError.
  void CheckChoice(int index);

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Build();
  void LayOut();
  void ButtonClicked(int number);
  // Help for the box: the Help button and F1.
  void ShowHelp();

  TMessenger& FMessenger;
  QLabel* FImage = nullptr;
  QLabel* FLabel = nullptr;
  QLineEdit* FEdit = nullptr;
  QProgressBar* FGauge = nullptr;
  std::vector<QRadioButton*> FChoices;
  std::array<QPushButton*, kMessengerButtonCount> FButtons{};
};

class TMessenger final : public QObject {
  Q_OBJECT

 public:
  // Parent is the window the dialog belongs to (it is centred on the screen all the same).
  explicit TMessenger(QWidget* parent = nullptr, TMessengerSettings settings = {});

  // Every property; change them before Execute.
  TMessengerSettings& Settings() { return FSettings; }
  const TMessengerSettings& Settings() const { return FSettings; }
  // Button1 to Button5 (number 1 to 5).
  TMessengerButton& Button(int number);
  void SetButtonGlyph(int number, const QIcon& glyph);
  QIcon ButtonGlyph(int number) const;
  void SetCaption(std::string_view caption) { FSettings.Caption = caption; }
  // The message lines from a text with line breaks.
  void SetText(std::string_view text) { FSettings.Lines = SplitMessageLines(text); }
  // A picture of the owner's instead of the standard icon; a null picture goes back to no icon.
  void SetBitmap(const QPixmap& bitmap);
  const QPixmap& Bitmap() const { return FBitmap; }
  // The font of the message; by default the desktop's.
  void SetFont(const QFont& font) { FFont = font; }
  QFont Font() const;

  // Shows the dialog with the current lines; the button's result (Escape and the window's close button
  // answer the Cancel button's result, else mrCancel).
  int Execute();
  int ShowMessage(std::string_view text);
  int ShowMessageHelp(std::string_view text, int helpContext);

  int ChoiceIndex() const { return FSettings.ChoiceIndex; }
  // While the dialog is open this checks that choice, and an index outside the choices raises EVelmoraError
  // "TMessengerForm.ChoiceIndex out of bounds".
  void SetChoiceIndex(int index);
  // The edit box's text: the visible box's while the dialog is open.
  std::string EditText() const;
  void SetEditText(std::string_view text);

  // The dialog on screen; nullptr when none is.
  TMessengerForm* Form() const { return FForm; }

  // Events with the dialog of the showing. OnButtonClick gets the button's number (1 to 5); OnHelp the help
  // context, for a Help button and F1.
  std::function<void(TMessengerForm&)> OnShow;
  std::function<void(TMessengerForm&)> OnHide;
  std::function<void(TMessengerForm&)> OnPaint;
  std::function<void(TMessengerForm&, int number)> OnButtonClick;
  std::function<void(int helpContext)> OnHelp;

 private:
  friend class TMessengerForm;

  TMessengerSettings FSettings;
  std::array<QIcon, kMessengerButtonCount> FGlyphs;
  QPixmap FBitmap;
  std::optional<QFont> FFont;
  QPointer<QWidget> FParent;
  TMessengerForm* FForm = nullptr;
};

}  // namespace velmora::components::qt
