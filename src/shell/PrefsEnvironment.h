// What the settings need to know about the machine and the session to choose their defaults.
#pragma once

#include <functional>
#include <string>

namespace velmora::shell {

class TPrefsEnvironment {
 public:
  virtual ~TPrefsEnvironment() = default;

  // The user's documents folder, where the ClipHistory and Recycle Bin files go by default.
  virtual std::string DocumentsFolder() const = 0;
  // The file of the entry that starts the program when the user logs in.
  virtual std::string AutoStartEntryPath() const = 0;
  virtual bool FileExists(const std::string& path) const = 0;
  // Of the primary screen.
  virtual int ScreenPixelsPerInch() const = 0;
  virtual bool FontInstalled(const std::string& family) const = 0;
};

// The real environment without a toolkit: XDG folders and the file system. The screen and the fonts are
// told by the user-interface layer; until then the screen has 96 pixels per inch and every font counts as
// installed.
class TXdgPrefsEnvironment final : public TPrefsEnvironment {
 public:
  std::string DocumentsFolder() const override;
  // ConfigHome() + "/autostart/velmora.desktop".
  std::string AutoStartEntryPath() const override;
  bool FileExists(const std::string& path) const override;
  int ScreenPixelsPerInch() const override { return FPixelsPerInch; }
  bool FontInstalled(const std::string& family) const override;

  void SetScreenPixelsPerInch(int pixelsPerInch) { FPixelsPerInch = pixelsPerInch; }
  void SetFontCheck(std::function<bool(const std::string&)> check) { FFontCheck = std::move(check); }

 private:
  int FPixelsPerInch = 96;
  std::function<bool(const std::string&)> FFontCheck;
};

}  // namespace velmora::shell
