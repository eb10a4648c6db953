// The capture rule of the ClipHistory: which clipboard changes become clips, duplicates of the newest
// clip, the size and item limits, and Auto Append onto the newest clip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "exchange/ClipboardExt.h"
#include "model/Clip.h"
#include "model/ClipFile.h"
#include "shell/CaptureChange.h"

namespace velmora::shell {

class TCaptureJournal;
class TVelmoraPrefs;

// The item limit that stands for "no limit".
inline constexpr int32_t kNoItemLimit = std::numeric_limits<int32_t>::max();
// The size limit of the capture hotkey.
inline constexpr int32_t kHotkeySizeLimit = 16777216;

class TClipHistoryCapture {
 public:
  // History is the ClipHistory root; Journal may be null (no journal, e.g. when the ClipHistory is not
  // kept). All must outlive this object.
  TClipHistoryCapture(exchange::TClipboardExt& clipboard, const TVelmoraPrefs& prefs,
                      model::TClipFile& history, TCaptureJournal* journal);

  // A change of the clipboard content: captured with the preferences' limits unless capture is off, the
  // program is writing the clipboard itself, or the content carries the ignore marker or a password
  // manager's hint.
  TCaptureChange ClipboardChanged();
  // The capture hotkey: always captures, also duplicates, the program's own writes and texts up to
  // 16,777,216 bytes, and never trims.
  TCaptureChange CaptureByHotkey();
  // The capture itself.
  TCaptureChange Capture(int32_t sizeLimit, int32_t itemLimit, bool skipDuplicate);

  // Set while the program changes the clipboard itself, so that its own writes are not captured.
  void SetIgnoreClipboardChange(bool ignore) { FIgnoreClipboardChange = ignore; }
  bool IgnoreClipboardChange() const { return FIgnoreClipboardChange; }

  // Auto Append: each capture extends the newest clip with Delimiter and the new text.
  void SetAutoAppend(bool on, std::string delimiter) {
    FAutoAppend = on;
    FAutoAppendDelimiter = std::move(delimiter);
  }
  bool AutoAppend() const { return FAutoAppend; }
  const std::string& AutoAppendDelimiter() const { return FAutoAppendDelimiter; }

  void SetJournal(TCaptureJournal* journal) { FJournal = journal; }

  // The clip whose text the user is typing in the ClipHistory frame's editor (null when none). Auto
  // Append does not extend it, since the editor would write its older text back over the appended one; the
  // copy becomes a new clip instead.
  void SetEditedClip(const model::TClip* clip) { FEditedClip = clip; }

 private:
  // The clipboard's clip, or null when there is none or reading failed.
  std::unique_ptr<model::TClip> Read(std::string_view ignoreText, int32_t sizeLimit);
  // True when Auto Append can extend Top by Added within SizeLimit.
  bool CanAppend(const model::TClip& top, const model::TClip& added, int32_t sizeLimit) const;
  TCaptureChange Append(model::TClip& top, const model::TClip& added);
  TCaptureChange Insert(std::unique_ptr<model::TClip> clip, int32_t itemLimit);
  model::TClip* NewestClip() const;

  exchange::TClipboardExt& FClipboard;
  const TVelmoraPrefs& FPrefs;
  model::TClipFile& FHistory;
  TCaptureJournal* FJournal;
  const model::TClip* FEditedClip = nullptr;
  bool FIgnoreClipboardChange = false;
  bool FAutoAppend = false;
  std::string FAutoAppendDelimiter;
};

// What the ClipHistory page does with a capture: the frame shows the captured clip and the list selects its
// row alone, unless the user is typing in the frame's editor, whose clip, focus and selection then stay.
struct TCaptureDisplay {
  bool ShowCapturedClip = false;
  bool SelectFirstRowAlone = false;
  bool operator==(const TCaptureDisplay&) const = default;
};
TCaptureDisplay DecideCaptureDisplay(const TCaptureChange& change, bool userTypingInFrame);

// Deletes clips from the end of History until it holds at most ItemLimit (at least 1, so the newest clip
// stays) and returns their IDs in list order. kNoItemLimit deletes nothing. Keep (the clip being edited)
// is never deleted; the clip before it goes instead.
std::vector<uint32_t> TrimHistory(model::TClipFolder& history, int32_t itemLimit,
                                  const model::TClip* keep = nullptr);

}  // namespace velmora::shell
