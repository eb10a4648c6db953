// Search Forward and Backward over small trees (folders, filter on and off), the filter with its typing
// delay, keeping a page's filter in step on a page change, the shared history and the stored state.
#include "commands/SearchCommands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "commands/ClipSearchWalk.h"
#include "model/Clip.h"
#include "model/ClipFile.h"
#include "model/ClipSearch.h"
#include "model/FoldedArena.h"
#include "platform/fake/MemoryHive.h"

namespace velmora::commands {
namespace {

using model::TClip;
using model::TClipFolder;
using model::TClipItem;

// The tree the order tables walk, in tree order:
//   c1 "alpha"
//   folder A "alpha" (a folder's name is never searched)
//     folder B
//       c2 "ALPHA beta"
//       c3 "gamma"
//     folder (empty)
//     c4 "alpha gamma"
//   c5 "Alpha"
//   folder D
//     folder E
//       c6 "beta"
struct TSmallTree {
  model::TClipFile Root;
  TSmallTree() {
    Clip(nullptr, &Root, "c1", "alpha");
    auto* a = Root.Add<TClipFolder>(Root.LastChild(), "alpha");
    auto* b = a->Add<TClipFolder>(nullptr, "B");
    Clip(nullptr, b, "c2", "ALPHA beta");
    Clip(b->LastChild(), b, "c3", "gamma");
    a->Add<TClipFolder>(b, "empty");
    Clip(a->LastChild(), a, "c4", "alpha gamma");
    Clip(Root.LastChild(), &Root, "c5", "Alpha");
    auto* d = Root.Add<TClipFolder>(Root.LastChild(), "D");
    auto* e = d->Add<TClipFolder>(nullptr, "E");
    Clip(nullptr, e, "c6", "beta");
  }
  static void Clip(TClipItem* prev, TClipFolder* parent, const char* label, const char* text) {
    parent->Add<TClip>(prev, model::kPlainText, text)->SetLabel(label);
  }
  TClipItem* Find(const std::string& caption) {
    for (TClipItem* item = Root.FirstChild(); item; item = NextInTreeOrder(*item)) {
      if (item->GetCaption() == caption)
        return item;
    }
    return nullptr;
  }
};

std::string Walk(const TClipFolder& root, const char* text, const char* filter, bool forward,
                 const TClipItem* from, const model::TFoldedArena* folded = nullptr) {
  const model::TClipSearch search(text);
  const model::TClipSearch shown(filter != nullptr ? filter : "");
  const TClipSearchTest test{search, filter != nullptr ? &shown : nullptr, folded};
  std::string visited;
  while (const TClip* found = forward ? FindNextClip(test, root, from) : FindPreviousClip(test, root, from)) {
    visited += (visited.empty() ? "" : " ") + found->Label();
    from = found;
  }
  return visited;
}

TEST(ClipSearchWalk, VisitsEveryMatchInTreeOrderAndInTrueReverse) {
  TSmallTree tree;
  model::TFoldedArenaBuilder builder(tree.Root, nullptr);
  builder.Step(std::chrono::steady_clock::time_point::max());
  const std::shared_ptr<const model::TFoldedArena> folded = builder.Result();
  struct TCase {
    const char* Text;
    const char* Filter;
    bool Forward;
    const char* From;  // null: no current item
    const char* Expected;
  } cases[] = {
      {"alpha", nullptr, true, nullptr, "c1 c2 c4 c5"},  // the first item is tested without a current one
      {"alpha", nullptr, false, nullptr, "c5 c4 c2 c1"},
      {"alpha", nullptr, true, "c1", "c2 c4 c5"},  // the start is never tested and nothing wraps
      {"alpha", nullptr, false, "c2", "c1"},       // up out of two folders to the clip before them
      {"beta", nullptr, false, nullptr, "c6 c2"},  // from inside the deepest last folder
      {"beta", nullptr, true, "c5", "c6"},
      {"alpha", nullptr, true, "alpha", "c2 c4 c5"},  // from a folder: its children come next
      {"alpha", nullptr, false, "alpha", "c1"},       // ...and backward, what lies above it
      {"gamma", nullptr, false, "D", "c4 c3"},
      {"alpha", "gamma", true, nullptr, "c4"},  // hits the filter hides are passed over
      {"alpha", "gamma", false, "c5", "c4"},
      {"c", "beta", true, nullptr, "c2 c6"},  // labels are searched
      {"zzz", nullptr, true, nullptr, ""},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(std::string(test.Text) + (test.Forward ? " forward from " : " backward from ") +
                 (test.From ? test.From : "none"));
    const TClipItem* from = test.From != nullptr ? tree.Find(test.From) : nullptr;
    ASSERT_TRUE(test.From == nullptr || from != nullptr);
    EXPECT_EQ(Walk(tree.Root, test.Text, test.Filter, test.Forward, from), test.Expected);
    // The same through the collection's folded texts.
    EXPECT_EQ(Walk(tree.Root, test.Text, test.Filter, test.Forward, from, folded.get()), test.Expected);
  }
  // Folded texts made before an edit are passed by: the clips are visited.
  static_cast<TClip*>(tree.Find("c3"))->SetText("alpha too");
  EXPECT_EQ(Walk(tree.Root, "alpha", nullptr, true, nullptr, folded.get()), "c1 c2 c3 c4 c5");
}

TEST(ClipSearchWalk, EmptyCollectionAndEmptyFoldersEndTheWalk) {
  model::TClipFile root;
  EXPECT_EQ(Walk(root, "a", nullptr, true, nullptr), "");
  EXPECT_EQ(Walk(root, "a", nullptr, false, nullptr), "");
  root.Add<TClipFolder>(nullptr, "a")->Add<TClipFolder>(nullptr, "a");
  EXPECT_EQ(Walk(root, "a", nullptr, true, nullptr), "");
  EXPECT_EQ(Walk(root, "a", nullptr, false, nullptr), "");
}

class FakeSearchWindow : public TSearchWindow {
 public:
  bool SearchablePage() const override { return Searchable; }
  std::string SearchBoxText() const override { return BoxText; }
  void ShowSearchBox(const std::string& text, const std::vector<std::string>& history) override {
    BoxText = text;
    BoxHistory = history;
  }
  std::string PageFilter() const override { return Filter; }
  void ApplyPageFilter(const std::string& text) override {
    Filter = text;
    Applied.push_back(text);
  }
  model::TClipFolder* PageCollection() override { return Collection; }
  model::TClipItem* PageCurrentItem() override { return Current; }
  void ShowFoundClip(model::TClip& clip) override { Current = &clip; }
  void StartFilterTimer() override { TimerOn = true; }
  void StopFilterTimer() override { TimerOn = false; }
  void EnsureFocus() override { ++FocusRequests; }

  bool Searchable = true;
  std::string BoxText;
  std::vector<std::string> BoxHistory;
  std::string Filter;
  std::vector<std::string> Applied;
  model::TClipFolder* Collection = nullptr;
  model::TClipItem* Current = nullptr;
  bool TimerOn = false;
  int FocusRequests = 0;
};

class SearchCommandsTest : public ::testing::Test {
 protected:
  // The user types Text into the active page's box.
  void Type(const std::string& text) {
    Window.BoxText = text;
    Commands.SetSearchText(text);
  }
  void Tick(int count) {
    for (int i = 0; i < count && Window.TimerOn; ++i)
      Commands.FilterTimerTick();
  }

  FakeSearchWindow Window;
  TSearchCommands Commands{Window};
};

TEST_F(SearchCommandsTest, TypingQuicklyWithFilterOnFiltersOnceAfterThePause) {
  Commands.ToggleFilter();
  EXPECT_TRUE(Commands.FilterOn());
  EXPECT_EQ(Window.Applied, std::vector<std::string>{""});  // on with no text: checked, not filtered
  Window.Applied.clear();
  for (const char* text : {"a", "al", "alp"}) {
    Type(text);
    Tick(kFilterDelayTicks - 1);
  }
  EXPECT_TRUE(Window.Applied.empty());
  EXPECT_TRUE(Window.TimerOn);
  Tick(1);
  EXPECT_EQ(Window.Applied, std::vector<std::string>{"alp"});
  EXPECT_FALSE(Window.TimerOn);
  EXPECT_EQ(Window.FocusRequests, 2);

  Commands.ToggleFilter();  // off: the page shows everything again at once
  EXPECT_EQ(Window.Filter, "");
  Type("alpha");
  EXPECT_FALSE(Window.TimerOn);
  Commands.SetSearchText("alpha");  // the same text again changes nothing
  EXPECT_EQ(Commands.FilterTicks(), kFilterDelayTicks);
}

TEST_F(SearchCommandsTest, PageChangeKeepsThePageFilterInStepWithTheSharedSearch) {
  struct TCase {
    const char* What;
    bool FilterOn;
    const char* SearchText;
    const char* PageFilter;
    const char* ExpectedFilter;
    bool ExpectedOn;
    bool Rebuilt;
  } cases[] = {
      {"unfiltered page, Filter on", true, "alp", "", "alp", true, true},
      {"unfiltered page, Filter on, no text", true, "", "", "", true, false},
      {"unfiltered page, Filter off", false, "alp", "", "", false, false},
      {"filtered by the same text", false, "alp", "alp", "alp", true, false},
      {"filtered by another text, Filter on", true, "alp", "gam", "alp", true, true},
      {"filtered by another text, Filter off", false, "alp", "gam", "", false, true},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.What);
    FakeSearchWindow window;
    TSearchCommands commands(window);
    commands.SetSearchText(test.SearchText);
    if (test.FilterOn)
      commands.ToggleFilter();
    window.Applied.clear();
    window.Filter = test.PageFilter;
    commands.PageChanged();
    EXPECT_EQ(window.Filter, test.ExpectedFilter);
    EXPECT_EQ(commands.FilterOn(), test.ExpectedOn);
    EXPECT_EQ(!window.Applied.empty(), test.Rebuilt);
    EXPECT_EQ(window.BoxText, test.SearchText);  // the page's box shows the shared text
  }
  FakeSearchWindow clipboard;
  clipboard.Searchable = false;
  TSearchCommands commands(clipboard);
  commands.SetSearchText("alp");
  commands.ToggleFilter();
  commands.PageChanged();
  EXPECT_TRUE(clipboard.Applied.empty());
  commands.Search(true);
  EXPECT_EQ(clipboard.Current, nullptr);
}

TEST_F(SearchCommandsTest, SearchSelectsTheNextShownHitAndRemembersTheText) {
  TSmallTree tree;
  Window.Collection = &tree.Root;
  Type("ALPHA");
  Commands.Search(true);
  EXPECT_EQ(Window.Current, tree.Find("c1"));
  EXPECT_EQ(Window.BoxHistory, std::vector<std::string>{"ALPHA"});
  Window.Filter = "gamma";  // c2 is hidden by the page's filter
  Commands.Search(true);
  EXPECT_EQ(Window.Current, tree.Find("c4"));
  Commands.Search(true);  // c5 is hidden too: nothing further, nothing changes
  EXPECT_EQ(Window.Current, tree.Find("c4"));
  Window.Filter = "";
  Commands.Search(false);
  EXPECT_EQ(Window.Current, tree.Find("c2"));
  Type("");
  Commands.Search(false);
  EXPECT_EQ(Window.Current, tree.Find("c2"));
}

TEST_F(SearchCommandsTest, CommandsRunThroughTheDispatcher) {
  TSmallTree tree;
  Window.Collection = &tree.Root;
  TCommandDispatcher dispatcher;
  dispatcher.SetStateSource([this] {
    TCommandState state;
    state.Page = shell::TPageKind::Collection;
    Commands.FillState(state);
    return state;
  });
  Commands.RegisterWith(dispatcher);
  EXPECT_EQ(dispatcher.Execute(TActionId::SearchForward), TRunResult::Disabled);  // an empty box
  Type("gamma");
  EXPECT_EQ(dispatcher.Execute(TActionId::SearchForward), TRunResult::Ran);
  EXPECT_EQ(Window.Current, tree.Find("c3"));
  EXPECT_EQ(dispatcher.Execute(TActionId::Filter), TRunResult::Ran);
  EXPECT_TRUE(dispatcher.States().IsChecked(TActionId::Filter));
  EXPECT_EQ(Window.Filter, "gamma");
  EXPECT_EQ(dispatcher.Execute(TActionId::SearchBackward), TRunResult::Ran);
  EXPECT_EQ(Window.Current, tree.Find("c3"));  // nothing before it
}

TEST_F(SearchCommandsTest, HistoryKeepsEightNewestFirstWithoutRepeats) {
  for (int i = 0; i < 10; ++i)
    Commands.RememberSearch("text " + std::to_string(i));
  Commands.RememberSearch("TEXT 7");
  ASSERT_EQ(Commands.History().size(), 8u);
  EXPECT_EQ(Commands.History()[0], "TEXT 7");
  EXPECT_EQ(Commands.History()[1], "text 9");
  EXPECT_EQ(Commands.History()[2], "text 8");
  EXPECT_EQ(Commands.History()[7], "text 2");
  EXPECT_EQ(Window.BoxHistory, Commands.History());
}

TEST_F(SearchCommandsTest, StateKeepsHistoryAndTextButNotTheFilter) {
  platform::TMemoryHive hive;
  Commands.RememberSearch("first");
  Commands.RememberSearch("second");
  Type("typed");
  Commands.ToggleFilter();
  Commands.SaveState(hive);

  FakeSearchWindow window;
  TSearchCommands restored(window);
  restored.LoadState(hive);
  EXPECT_EQ(restored.History(), (std::vector<std::string>{"typed", "second", "first"}));
  EXPECT_EQ(restored.SearchText(), "typed");
  EXPECT_FALSE(restored.FilterOn());

  platform::TMemoryHive empty;
  TSearchCommands fresh(window);
  fresh.LoadState(empty);
  EXPECT_TRUE(fresh.History().empty());
  EXPECT_EQ(fresh.SearchText(), "");
}

}  // namespace
}  // namespace velmora::commands
