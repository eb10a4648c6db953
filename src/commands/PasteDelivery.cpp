#include "commands/PasteDelivery.h"

#include "commands/VelPasteClients.h"
#include "exchange/ClipboardExt.h"
#include "model/Errors.h"
#include "model/Utf8.h"
#include "shell/PasteKeystrokes.h"
#include "shell/VelmoraPrefs.h"

namespace velmora::commands {

namespace {

constexpr size_t kTitleCharacters = 39;
constexpr char kNotPasted[] = "The clip was not pasted: ";
constexpr char kOnClipboard[] = " The clip is on the clipboard.";

std::string Quoted(const std::string& title) {
  return "\"" + ShortWindowTitle(title) + "\"";
}

}  // namespace

std::string ShortWindowTitle(const std::string& title) {
  size_t end = 0;
  for (size_t count = 0; end < title.size() && count < kTitleCharacters; ++count)
    end = model::Utf8NextCharStart(title, end);
  return title.substr(0, end);
}

std::string TPasteDelivery::BringToFront(const TPasteTarget& target, const TOwnWindows& own) {
  if (target.Id == 0)
    return std::string(kNotPasted) + "no window of another application was chosen to paste into.";
  if (own.Owns(target.Id, target.ProcessId))
    return std::string(kNotPasted) + "Velmora does not paste into its own windows.";
  const std::optional<platform::TWindowInfo> now = FWindows.Describe(target.Id);
  // A different class or process under the same id: the target was closed and its id given to another.
  if (!now || now->Class != target.Class ||
      (target.ProcessId != 0 && now->ProcessId != 0 && now->ProcessId != target.ProcessId) ||
      own.Owns(now->Id, now->ProcessId))
    return std::string(kNotPasted) + "the window " + Quoted(target.Title) + " has been closed.";
  const bool activated = FWindows.Activate(target.Id, kActivateTimeout);
  const std::optional<platform::TWindowInfo> active = FWindows.ActiveWindow();
  if (!activated || !active || active->Id != target.Id)
    return std::string(kNotPasted) + "the window " + Quoted(target.Title) +
           " could not be brought to the front.";
  return {};
}

TDeliveryResult TPasteDelivery::SendClip(const TPasteTarget& target, const model::TClip& clip,
                                         const TOwnWindows& own) {
  TDeliveryResult result;
  try {
    if (FClients != nullptr && target.Id != 0 && FClients->IsConnected(target.Id)) {
      // The application pastes the clip itself; the clipboard carries it too when the user wants that.
      if (FPrefs.VelPasteAwareClipboard)
        FClipboard.CopyClip(clip);
      if (std::string problem = BringToFront(target, own); !problem.empty()) {
        result.Message = problem + (FPrefs.VelPasteAwareClipboard ? kOnClipboard : "");
        return result;
      }
      FClients->FireVelPaste(target.Id, clip);
      result.Pasted = true;
      return result;
    }
    if (FPrefs.VelPasteUnawareClipboard) {
      // The clip's formats with the ignore marker: the ClipHistory does not capture the program's own copy.
      FClipboard.CopyClip(clip);
      if (std::string problem = BringToFront(target, own); !problem.empty()) {
        result.Message = problem + kOnClipboard;
        return result;
      }
      const std::vector<shell::TPasteKeystroke> table = shell::ParsePasteKeystrokes(FPrefs.PasteKeystrokes);
      FKeys.SendShortCut(shell::PasteKeystrokeFor(table, target.Class));
      result.Pasted = true;
      return result;
    }
    if (std::string problem = BringToFront(target, own); !problem.empty()) {
      result.Message = problem;
      return result;
    }
    // Line breaks of every kind become Enter; other control characters (DEL among them) are not typed.
    const size_t skipped = FKeys.TypeText(exchange::ClipboardText(clip));
    result.Pasted = true;
    if (skipped > 0)
      result.Message =
          std::to_string(skipped) + " characters of the clip could not be typed on this keyboard.";
  } catch (const EVelmoraError& error) {
    result.Pasted = false;
    result.Message = kNotPasted + std::string(error.what());
  }
  return result;
}

}  // namespace velmora::commands
