/*
 * Turns clipboard changes into ClipHistory clips. ClipboardChanged and CaptureByHotkey both lead
 * to Capture, which reads the clipboard and then either extends the newest clip (Auto Append) or
 * inserts a new clip and trims History to the item limit. Each change is written to the journal
 * when one is set. A journal failure does not undo the change; its message is returned in
 * JournalProblem. An empty TCaptureChange means nothing was captured.
 */
#include "shell/ClipHistoryCapture.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "shell/CaptureJournal.h"
#include "shell/VelmoraPrefs.h"

namespace velmora::shell {

namespace {

size_t SizeLimitBytes(int32_t sizeLimit) {
  // A negative limit counts as 0, so the cast to size_t cannot wrap to a huge limit.
  return static_cast<size_t>(std::max<int32_t>(sizeLimit, 0));
}

// Auto Append extends only a text that is shown and saved as such: a before-and-after clip keeps its
// texts elsewhere and a binary clip is not text, so either starts a new clip instead.
bool IsAppendableKind(uint8_t kind) {
  return kind != model::kBeforeAfterText && kind != model::kBinaryData;
}

}  // namespace

TClipHistoryCapture::TClipHistoryCapture(exchange::TClipboardExt& clipboard, const TVelmoraPrefs& prefs,
                                         model::TClipFile& history, TCaptureJournal* journal)
    : FClipboard(clipboard), FPrefs(prefs), FHistory(history), FJournal(journal) {}

TCaptureChange TClipHistoryCapture::ClipboardChanged() {
  if (FIgnoreClipboardChange || !FPrefs.ClipHistoryEnabled)
    return {};
  try {
    if (FClipboard.HasIgnoreMarker())
      return {};
  } catch (const std::exception&) {
    return {};  // a clipboard that cannot be asked cannot be read either
  }
  // Duplicates of the newest clip are skipped here; the hotkey passes false and kNoItemLimit
  // instead.
  return Capture(FPrefs.ClipHistorySizeLimit, FPrefs.ClipHistoryItemLimit, true);
}

TCaptureChange TClipHistoryCapture::CaptureByHotkey() {
  return Capture(kHotkeySizeLimit, kNoItemLimit, false);
}

model::TClip* TClipHistoryCapture::NewestClip() const {
  model::TClipItem* first = FHistory.FirstChild();
  return first ? first->AsClip() : nullptr;
}

std::unique_ptr<model::TClip> TClipHistoryCapture::Read(std::string_view ignoreText, int32_t sizeLimit) {
  try {
    return FClipboard.ReadClip(ignoreText, SizeLimitBytes(sizeLimit));
  } catch (const std::exception&) {
    return nullptr;  // a clipboard that cannot be opened or a damaged clip record: nothing to capture
  }
}

bool TClipHistoryCapture::CanAppend(const model::TClip& top, const model::TClip& added,
                                    int32_t sizeLimit) const {
  if (!IsAppendableKind(top.Kind()) || !IsAppendableKind(added.Kind()) || &top == FEditedClip)
    return false;
  // The delimiter counts only when Top has text, as in Append. Example: "ab" + ", " + "c" needs 5
  // bytes within the limit.
  const size_t delimiter = top.Text().empty() ? 0 : FAutoAppendDelimiter.size();
  return top.Text().size() + delimiter + added.Text().size() <= SizeLimitBytes(sizeLimit);
}

TCaptureChange TClipHistoryCapture::Capture(int32_t sizeLimit, int32_t itemLimit, bool skipDuplicate) {
  model::TClip* top = NewestClip();
  if (FAutoAppend && top) {
    // No ignore text is passed here, so a repeat of the newest clip is still read and can be
    // appended; the duplicate test applies only once a new clip is needed.
    std::unique_ptr<model::TClip> added = Read({}, sizeLimit);
    if (!added)
      return {};
    if (CanAppend(*top, *added, sizeLimit))
      return Append(*top, *added);
    // A new clip instead; it is still not taken when it repeats the newest clip.
    if (skipDuplicate && !top->Text().empty() && exchange::ClipboardText(*added) == top->Text())
      return {};
    return Insert(std::move(added), itemLimit);
  }

  // The newest clip's text goes to ReadClip as the text to ignore only when duplicates are skipped
  // and a newest clip exists.
  const std::string_view compare = skipDuplicate && top ? std::string_view(top->Text()) : std::string_view();
  std::unique_ptr<model::TClip> clip = Read(compare, sizeLimit);
  if (!clip)
    return {};
  return Insert(std::move(clip), itemLimit);
}

TCaptureChange TClipHistoryCapture::Append(model::TClip& top, const model::TClip& added) {
  // The exact bytes added, delimiter included, are what gets journaled, so a replay rebuilds the
  // same text.
  std::string appended = top.Text().empty() ? added.Text() : FAutoAppendDelimiter + added.Text();
  top.SetText(top.Text() + appended);
  TCaptureChange change;
  change.Kind = TCaptureChange::TKind::Appended;
  change.Clip = &top;
  if (FJournal) {
    try {
      FJournal->RecordAppend(appended);
    } catch (const std::exception& error) {
      // By now the clip's text has already changed; the capture stands and the caller gets the
      // message.
      change.JournalProblem = error.what();
    }
  }
  return change;
}

TCaptureChange TClipHistoryCapture::Insert(std::unique_ptr<model::TClip> clip, int32_t itemLimit) {
  TCaptureChange change;
  change.Kind = TCaptureChange::TKind::Inserted;
  // NewestClip and TrimHistory both treat the first child as the newest clip.
  change.Clip = model::TClipItem::LinkAfter(std::move(clip), nullptr, &FHistory);
  if (FJournal) {
    // Recorded before trimming: a replay inserts the clip and trims by the same rule.
    try {
      FJournal->RecordClip(*change.Clip);
    } catch (const std::exception& error) {
      change.JournalProblem = error.what();
    }
  }
  change.RemovedIDs = TrimHistory(FHistory, itemLimit, FEditedClip);
  return change;
}

TCaptureDisplay DecideCaptureDisplay(const TCaptureChange& change, bool userTypingInFrame) {
  if (!change.Changed() || userTypingInFrame)
    return {};
  return {true, true};
}

std::vector<uint32_t> TrimHistory(model::TClipFolder& history, int32_t itemLimit, const model::TClip* keep) {
  std::vector<uint32_t> removed;
  if (itemLimit == kNoItemLimit)
    return removed;
  // A limit below 1 is raised to 1.
  const size_t limit = static_cast<size_t>(std::max<int32_t>(itemLimit, 1));
  model::TClipItem* last = history.LastChild();
  while (history.ChildCount() > limit && last) {
    model::TClipItem* before = last->PrevSibling();
    // A skipped clip still moves the walk backwards, so the clip before it is deleted instead.
    // Example: limit 2, clips A B C D, keep C: D is deleted, C is skipped, B is deleted, and the
    // loop stops at 2 clips.
    if (last != keep && last != history.FirstChild()) {
      removed.push_back(last->ID());
      last->Delete();
    }
    last = before;
  }
  // Deleted last first, so reversing gives list order: [B, D].
  std::reverse(removed.begin(), removed.end());
  return removed;
}

}  // namespace velmora::shell
