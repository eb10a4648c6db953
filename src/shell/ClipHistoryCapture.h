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
  bool FIgnoreClipboardChange = false;
  bool FAutoAppend = false;
  std::string FAutoAppendDelimiter;
};

// Deletes clips from the end of History until it holds at most ItemLimit (at least 1, so the newest clip
// stays) and returns their IDs in list order. kNoItemLimit deletes nothing.
std::vector<uint32_t> TrimHistory(model::TClipFolder& history, int32_t itemLimit);

}  // namespace velmora::shell
