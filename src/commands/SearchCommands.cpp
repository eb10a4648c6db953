/*
 * Holds one search text and history shared by the main window's active page and the Tower, and
 * drives the filter switch with its typing delay. SetSearchText mirrors typed text into the other
 * box and, with Filter on, restarts the timer whose ticks apply the filter after the pause. The
 * commands and PageChanged reach the active page only through TSearchWindow.
 */
#include "commands/SearchCommands.h"

#include <exception>
#include <optional>

#include "commands/ClipSearchWalk.h"
#include "components/ComboHistory.h"
#include "model/ClipFolder.h"
#include "model/ClipSearch.h"
#include "shell/ShellState.h"

namespace velmora::commands {

namespace {

constexpr char kSearchHistoryValue[] = "SearchHistory";
constexpr char kSearchTextValue[] = "SearchText";

}  // namespace

void TSearchCommands::RegisterWith(TCommandDispatcher& dispatcher) {
  dispatcher.Register(TActionId::SearchForward, [this] { Search(true); });
  dispatcher.Register(TActionId::SearchBackward, [this] { Search(false); });
  dispatcher.Register(TActionId::Filter, [this] { ToggleFilter(); });
}

void TSearchCommands::SetSearchText(const std::string& text) {
  // Stops the echo: filling the other box calls back here with the same text, which ends the
  // exchange.
  if (text == FSearchText)
    return;
  FSearchText = text;
  // The box the user is not typing in follows; filling it comes back here with the same text.
  if (FTower != nullptr) {
    // When the Tower has focus the user typed there, so the main window's box follows, on a
    // searchable page only; otherwise the Tower's box follows.
    if (FTower->IsActiveForm()) {
      if (FWindow.SearchablePage())
        FWindow.ShowSearchBox(FSearchText, FHistory);
    } else {
      FTower->ShowSearchBox(FSearchText, FHistory);
    }
  }
  if (FFilterOn) {
    // Every change restarts the count from zero, so typing keeps pushing the filter back until a
    // pause of six 50 ms ticks, about 300 ms.
    FFilterTicks = 0;
    FWindow.StartFilterTimer();
  }
}

void TSearchCommands::FilterTimerTick() {
  if (++FFilterTicks < kFilterDelayTicks)
    return;
  FWindow.StopFilterTimer();
  // Applied only when the page's filter still differs from the text; focus is seen to either way.
  if (FFilterOn && FWindow.SearchablePage() && FWindow.PageFilter() != FSearchText)
    FWindow.ApplyPageFilter(FSearchText);
  FWindow.EnsureFocus();
}

void TSearchCommands::ToggleFilter() {
  // Stopped first so a pending tick cannot filter the page after the switch has gone off.
  FWindow.StopFilterTimer();
  FFilterOn = !FFilterOn;
  const std::string filter = FFilterOn ? FSearchText : std::string();
  if (FWindow.SearchablePage()) {
    FWindow.ApplyPageFilter(filter);
    RememberSearch(filter);
  }
  FWindow.EnsureFocus();
}

void TSearchCommands::PageChanged() {
  if (!FWindow.SearchablePage())
    return;
  FWindow.ShowSearchBox(FSearchText, FHistory);
  const std::string pageFilter = FWindow.PageFilter();
  if (pageFilter.empty()) {
    // A page never filtered keeps the Filter switch as it is, and is filtered when it is on.
    if (FFilterOn && !FSearchText.empty())
      FWindow.ApplyPageFilter(FSearchText);
  } else if (pageFilter == FSearchText) {
    // The page is already filtered by the shared text, so the switch turns on to match it.
    FFilterOn = true;
  } else {
    // A page filtered by another text is refiltered by the shared text, or cleared when the switch
    // is off.
    FWindow.ApplyPageFilter(FFilterOn ? FSearchText : std::string());
  }
}

void TSearchCommands::Search(bool forward) {
  if (!FWindow.SearchablePage())
    return;
  const model::TClipFolder* collection = FWindow.PageCollection();
  if (collection == nullptr || collection->FirstChild() == nullptr)
    return;
  const std::string text = FWindow.SearchBoxText();
  if (text.empty())
    return;
  const model::TClipSearch search(text);
  // A filtered page shows only what its filter matches: hits it has no row for are passed over.
  const std::string pageFilter = FWindow.PageFilter();
  std::optional<model::TClipSearch> shown;
  // When the page filter equals the search text every hit already has a row, so no second test is
  // built.
  if (!pageFilter.empty() && pageFilter != text)
    shown.emplace(pageFilter);
  const std::shared_ptr<const model::TFoldedArena> folded = FWindow.PageFoldedTexts();
  const TClipSearchTest test{search, shown ? &*shown : nullptr, folded.get()};
  const model::TClipItem* from = FWindow.PageCurrentItem();
  model::TClip* found =
      forward ? FindNextClip(test, *collection, from) : FindPreviousClip(test, *collection, from);
  if (found == nullptr)
    return;
  // Only a search that found a clip enters the history.
  RememberSearch(text);
  FWindow.ShowFoundClip(*found);
}

void TSearchCommands::RememberSearch(const std::string& text) {
  if (text.empty())
    return;
  components::AddToComboHistory(FHistory, text, kSearchHistoryCount);
  ShowBoxes();
}

void TSearchCommands::ShowBoxes() {
  if (FWindow.SearchablePage())
    FWindow.ShowSearchBox(FWindow.SearchBoxText(), FHistory);
  if (FTower != nullptr)
    FTower->ShowSearchBox(FSearchText, FHistory);
}

void TSearchCommands::LoadState(platform::THive& hive) {
  try {
    const std::unique_ptr<platform::THiveKey> key = hive.OpenKey(shell::kStateKeyPath);
    if (!key)
      return;
    std::string stored;
    if (key->ReadString(kSearchHistoryValue, stored) == platform::THiveStatus::Ok) {
      FHistory = shell::SplitStateLines(stored);
      if (FHistory.size() > static_cast<size_t>(kSearchHistoryCount))
        FHistory.resize(kSearchHistoryCount);
    }
    if (key->ReadString(kSearchTextValue, stored) == platform::THiveStatus::Ok)
      SetSearchText(stored);
  } catch (const std::exception&) {
    // An unreadable state leaves the search as it starts.
  }
}

void TSearchCommands::SaveState(platform::THive& hive) const {
  const std::unique_ptr<platform::THiveKey> key = hive.CreateKey(shell::kStateKeyPath);
  if (!key)
    return;
  key->WriteString(kSearchHistoryValue, shell::JoinStateLines(FHistory));
  key->WriteString(kSearchTextValue, FSearchText);
}

void TSearchCommands::FillState(TCommandState& state) const {
  state.FilterOn = FFilterOn;
  // A non-searchable page counts as having no text, so commands that need text can be turned off
  // there.
  state.SearchTextEmpty = !FWindow.SearchablePage() || FWindow.SearchBoxText().empty();
}

}  // namespace velmora::commands
