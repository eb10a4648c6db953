// The properties of a message box as its owner sets them: caption, message lines, icon, choices, edit box,
// gauge and buttons. The Qt messenger shows a dialog from them and writes the user's answers back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "components/Colors.h"
#include "components/MessengerLayout.h"

namespace velmora::components {

enum class TEditCharCase { Normal, Upper, Lower };

struct TMessengerEditSettings {
  bool Visible = false;
  std::string Text;
  std::string Hint;
  int MaxLength = -1;  // characters; -1 or 0 for no limit
  TEditCharCase CharCase = TEditCharCase::Normal;
};

struct TMessengerGaugeSettings {
  bool Visible = false;
  int MinValue = 0;
  int MaxValue = 100;
  int Progress = 0;
  int Height = 25;
  std::string Hint;
  TColor BackColor = 0xFFFFFF;
  TColor ForeColor = 0x000000;
};

struct TMessengerSettings {
  std::string Caption;
  std::vector<std::string> Lines;
  TMessengerBitmapType BitmapType = TMessengerBitmapType::None;
  std::vector<std::string> Choices;
  int ChoiceIndex = -1;  // the checked choice; -1 for none
  TMessengerButtons Buttons = DefaultMessengerButtons();
  int ButtonWidth = 100;
  int ButtonHeight = 28;
  int Spacing = 12;
  int HelpContext = 0;
  TMessengerEditSettings Edit;
  TMessengerGaugeSettings Gauge;
  // Where the window's top left corner goes on the screen; (-1, -1) centres it.
  int Left = -1;
  int Top = -1;
};

// Splits a text into message lines at CR LF, LF or CR (the form SetText takes).
std::vector<std::string> SplitMessageLines(std::string_view text);
// The message as the dialog's label shows it: the lines joined by line breaks, trimmed at both ends.
std::string JoinMessageLines(const std::vector<std::string>& lines);

// The program's error box "Oops!" with the error icon and the single button "Bummer" (cancel, default).
TMessengerSettings ErrorMessengerSettings();

}  // namespace velmora::components
