// Search Forward, Search Backward and Filter: the search text shared by every page's search box (and the
// Tower's), the boxes' common history, the filter switch with its typing delay, and keeping a page's filter
// in step with them when it becomes active. The main window answers for its active page.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "commands/CommandDispatcher.h"
#include "platform/Hive.h"

namespace velmora::model {
class TClip;
class TClipFolder;
class TClipItem;
class TFoldedArena;
}  // namespace velmora::model

namespace velmora::commands {

// The filter is applied this many timer ticks (of 50 ms) after the search text last changed, so that
// typing a word filters once, after the pause.
inline constexpr int kFilterTimerIntervalMs = 50;
inline constexpr int kFilterDelayTicks = 6;
inline constexpr int kSearchHistoryCount = 8;

// The commands RegisterWith registers.
inline constexpr std::array<TActionId, 3> kSearchActions = {TActionId::SearchForward,
                                                            TActionId::SearchBackward, TActionId::Filter};

// The main window's side: its active page, which is searchable unless it is the Clipboard page.
class TSearchWindow {
 public:
  virtual ~TSearchWindow() = default;

  virtual bool SearchablePage() const = 0;
  // The active page's search box: its text, and filling it (its text and its drop-down list) from the
  // shared search. Filling it must not count as the user's typing.
  virtual std::string SearchBoxText() const = 0;
  virtual void ShowSearchBox(const std::string& text, const std::vector<std::string>& history) = 0;
  // The text the active page is filtered by (empty: not filtered), and filtering it by another text.
  virtual std::string PageFilter() const = 0;
  virtual void ApplyPageFilter(const std::string& text) = 0;
  // The active page's collection, and its current clip, else its current folder; null when none.
  virtual model::TClipFolder* PageCollection() = 0;
  virtual model::TClipItem* PageCurrentItem() = 0;
  // The folded texts of the active page's collection that its last filter left, if any: a search
  // scans them while they are current.
  virtual std::shared_ptr<const model::TFoldedArena> PageFoldedTexts() const { return nullptr; }
  // Shows a found clip on the active page: its row or node current and selected alone.
  virtual void ShowFoundClip(model::TClip& clip) = 0;
  virtual void StartFilterTimer() = 0;
  virtual void StopFilterTimer() = 0;
  // The keyboard focus needs a place after a filter change (the list may have become empty).
  virtual void EnsureFocus() = 0;
};

// The Tower window's search box, once the Tower exists.
class TSearchTower {
 public:
  virtual ~TSearchTower() = default;
  virtual bool IsActiveForm() const = 0;
  virtual void ShowSearchBox(const std::string& text, const std::vector<std::string>& history) = 0;
};

class TSearchCommands {
 public:
  // Window must outlive the object.
  explicit TSearchCommands(TSearchWindow& window) : FWindow(window) {}

  void RegisterWith(TCommandDispatcher& dispatcher);
  void SetTower(TSearchTower* tower) { FTower = tower; }

  const std::string& SearchText() const { return FSearchText; }
  const std::vector<std::string>& History() const { return FHistory; }
  bool FilterOn() const { return FFilterOn; }
  int FilterTicks() const { return FFilterTicks; }

  // A search box's text changed (the user typed, or the stored text came back at start): the other boxes
  // follow, and with Filter on the page is filtered after the pause.
  void SetSearchText(const std::string& text);
  // One tick of the filter timer.
  void FilterTimerTick();
  // The three commands.
  void Search(bool forward);
  void ToggleFilter();
  // Another page became active: its search box shows the shared text and history, and its filter
  // follows the shared search.
  void PageChanged();
  // Moves Text to the top of the shared history (no change for an empty text) and shows it in the boxes.
  void RememberSearch(const std::string& text);

  // `SearchHistory` (one entry per line) and `SearchText` in the State key; a missing or unreadable
  // value leaves the start state.
  void LoadState(platform::THive& hive);
  void SaveState(platform::THive& hive) const;

  void FillState(TCommandState& state) const;

 private:
  void ShowBoxes();

  TSearchWindow& FWindow;
  TSearchTower* FTower = nullptr;
  std::string FSearchText;
  std::vector<std::string> FHistory;  // newest first
  int FFilterTicks = 0;
  bool FFilterOn = false;
};

}  // namespace velmora::commands
