// The clip commands at scale: Sort Alphabetically of 100,000 clips in 1,000 folders next to
// std::stable_sort of the same captions with the same collation, and Delete Clips of 10,000 selected
// clips into the Recycle Bin and moving them back, through the commands as the program runs them (the
// page is a stand-in that shows nothing).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GeneratedCollection.h"
#include "commands/ClipCommandSet.h"
#include "model/Collation.h"
#include "platform/fake/FakeClipboard.h"

namespace velmora::bench {
namespace {

// The "folders" counter in BM_SortAlphabetically subtracts the root from FoldersOf, so it can be
// read against this count.
constexpr size_t kSortFolders = 1'000;
constexpr size_t kSelectedClips = 10'000;

// Walks the tree breadth first, with the root first, using the vector as its own queue. Indexing
// by position rather than holding iterators keeps the walk valid when push_back reallocates.
std::vector<model::TClipFolder*> FoldersOf(model::TClipFolder& root) {
  std::vector<model::TClipFolder*> folders{&root};
  for (size_t next = 0; next < folders.size(); ++next)
    for (model::TClipItem* child = folders[next]->FirstChild(); child; child = child->NextSibling())
      if (model::TClipFolder* folder = child->AsFolder())
        folders.push_back(folder);
  return folders;
}

// Takes a snapshot of the direct children in sibling order, so callers can reorder or unlink them
// without following a sibling chain they are changing.
std::vector<model::TClipItem*> ChildrenOf(const model::TClipFolder& folder) {
  std::vector<model::TClipItem*> children;
  for (model::TClipItem* child = folder.FirstChild(); child; child = child->NextSibling())
    children.push_back(child);
  return children;
}

// Built once per process with a fixed seed and shared by both sort benchmarks, so the command and
// std::stable_sort see the same captions in the same folders.
model::TClipFile& FolderedCollection() {
  static const std::unique_ptr<model::TClipFile> collection =
      GenerateCollection({.ClipCount = kLargeClipCount, .FolderCount = kSortFolders, .Seed = 20261213});
  return *collection;
}

// The root is included because FoldersOf lists it first. One TRandom serves every folder, so each
// call leaves a different order to sort.
void ShuffleEveryFolder(model::TClipFile& collection, TRandom& random) {
  for (model::TClipFolder* folder : FoldersOf(collection)) {
    std::vector<model::TClipItem*> order = ChildrenOf(*folder);
    Shuffle(order, random);
    folder->ReorderChildren(order);
  }
}

// Sort Alphabetically switched on: the whole collection sorted, every folder.
void BM_SortAlphabetically(benchmark::State& state) {
  model::TClipFile& collection = FolderedCollection();
  // A fixed seed, the same one BM_StableSortSameCaptions uses.
  TRandom random(11);
  for (auto _ : state) {
    // Sorting is switched off and every folder is shuffled with the timer paused. That way each
    // timed SetSorted(true) switches sorting on from off, against a fresh unsorted order.
    state.PauseTiming();
    collection.SetSorted(false);
    ShuffleEveryFolder(collection, random);
    state.ResumeTiming();
    collection.SetSorted(true);
  }
  state.counters["clips"] = static_cast<double>(collection.ClipCount());
  // The root folder is subtracted, so only folders below it are counted.
  state.counters["folders"] = static_cast<double>(FoldersOf(collection).size() - 1);
}

// The same captions, folder by folder, sorted by std::stable_sort with the same collation.
void BM_StableSortSameCaptions(benchmark::State& state) {
  // One caption list per folder, the root included, is gathered outside the timed loop. Each list
  // holds the captions of that folder's clips and subfolders alike, as the command sorts them.
  std::vector<std::vector<std::string>> captions;
  for (model::TClipFolder* folder : FoldersOf(FolderedCollection())) {
    captions.emplace_back();
    for (model::TClipItem* child : ChildrenOf(*folder))
      captions.back().push_back(child->GetCaption());
  }
  std::vector<std::vector<std::string>> work;
  TRandom random(11);
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration copies the unsorted captions and shuffles them with the timer paused, so only
    // the sorting is measured and no iteration sorts an already sorted list.
    work = captions;
    for (auto& folder : work)
      Shuffle(folder, random);
    state.ResumeTiming();
    for (auto& folder : work)
      std::stable_sort(folder.begin(), folder.end(), [](const std::string& a, const std::string& b) {
        // A negative CompareCaptions result puts a before b. Captions that compare equal keep
        // their shuffled order because the sort is stable.
        return model::CompareCaptions(a, b) < 0;
      });
    // Keeps the sorted vectors observable so the sorts are not optimised away.
    benchmark::DoNotOptimize(work.data());
  }
}

// A page that shows nothing: the selection is set by the benchmark.
class TQuietPage final : public commands::TClipPage {
 public:
  // The kind and the collection are fixed at construction; Selected is filled in by
  // TRecycleScene::Show.
  TQuietPage(shell::TPageKind kind, model::TClipFile& collection) : FKind(kind), FCollection(collection) {}
  shell::TPageKind Kind() const override { return FKind; }
  model::TClipFile& Collection() override { return FCollection; }
  std::vector<model::TClipItem*> SelectedItems() override { return Selected; }
  // The first selected item, or nullptr when nothing is selected.
  model::TClipItem* CurrentItem() override { return Selected.empty() ? nullptr : Selected.front(); }
  void ItemRemoving(const model::TClipItem&) override {}
  void ItemLinked(model::TClipItem&) override {}
  void Rebuild() override {}
  void SelectItems(const std::vector<model::TClipItem*>&, model::TClipItem*) override {}
  void FocusLabel() override {}
  void FocusText() override {}
  // Every item counts as shown, so no selected clip is ever left out for being hidden.
  bool Shows(const model::TClipItem&) override { return true; }
  std::vector<model::TClipItem*> Selected;

 private:
  shell::TPageKind FKind;
  model::TClipFile& FCollection;
};

// Every window action does nothing and every dialog answers empty. The commands reach the page
// only through ActiveClipPage.
class TQuietWindow final : public commands::TCommandWindow {
 public:
  void ShowMainWindow(bool) override {}
  void BringMainWindowToFront() override {}
  bool ModalShowing() const override { return false; }
  void FocusEditor() override {}
  void FocusClipTree() override {}
  void ApplyWordWrap(bool) override {}
  void SetKeptAbove(bool) override {}
  void RejoinClipboard() override {}
  void ShutDown() override {}
  commands::TClipPage* ActiveClipPage() override { return Page; }
  void ShowClipCount() override {}
  editor::TQvViewableEditor* ActiveEditor() override { return nullptr; }
  std::vector<std::string> AskOpenTextFiles(const std::string&) override { return {}; }
  std::string AskSaveTextFile() override { return {}; }
  // Null until TRecycleScene::Show points it at the page it makes.
  commands::TClipPage* Page = nullptr;
};

// A collection whose folder "Work" holds 10,000 clips (all selected), and a Recycle Bin that already
// holds 10,000 recycled clips in a folder of the same name.
struct TRecycleScene {
  TRecycleScene() {
    // The collection is inserted at page index 4, the index Show activates and MoveInto(4)
    // targets. The pointer refers into pages, which owns the collection.
    collection =
        &pages.InsertCollection(4, GenerateCollection({.ClipCount = kSelectedClips, .Seed = 5}), "C", "");
    auto work = std::make_unique<model::TClipFolder>("Work");
    // The snapshot from ChildrenOf is needed because Unlink detaches each child from its siblings.
    // Linking after LastChild appends, so the generated order is kept.
    for (model::TClipItem* child : ChildrenOf(*collection))
      model::TClipItem::LinkAfter(child->Unlink(), work->LastChild(), work.get());
    // The collection is empty by now, so Work becomes its only child.
    folder = model::TClipItem::LinkAfter(std::move(work), nullptr, collection);
    std::unique_ptr<model::TClipFile> old = GenerateCollection({.ClipCount = kSelectedClips, .Seed = 6});
    // Recycling 10,000 other clips into the bin folder of collection/Work means the bin is not
    // empty before the timed delete. That is why the checks expect 2 * kSelectedClips.
    model::TClipFolder* bin = recycleBin.EnsurePath(*collection, *folder);
    commands::TRecycler recycler;
    for (model::TClipItem* child : ChildrenOf(*old))
      recycler.Recycle(*bin, *child);
  }
  shell::TPageList pages;
  model::TClipFile history;
  model::TClipFile recycleBin;
  platform::TFakeClipboard clipboard;
  // Members are built in declaration order, so clipboard exists before clipboardExt, and
  // everything the command set refers to exists before set.
  exchange::TClipboardExt clipboardExt{clipboard, 1};
  TQuietWindow window;
  commands::TClipCommandSet set{{pages, history, recycleBin, clipboardExt, window}};
  model::TClipFile* collection = nullptr;
  model::TClipFolder* folder = nullptr;
  std::unique_ptr<TQuietPage> page;

  // Makes the page of Shown (at PageIndex) active, with every child of Selected selected.
  void Show(shell::TPageKind kind, model::TClipFile& shown, size_t pageIndex,
            const model::TClipFolder& selected) {
    // Replacing page destroys the previous one, and window.Page is pointed at the new page right
    // after.
    page = std::make_unique<TQuietPage>(kind, shown);
    page->Selected = ChildrenOf(selected);
    window.Page = page.get();
    pages.Activate(pageIndex);
  }
};

void BM_DeleteSelectedIntoRecycleBin(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh scene per iteration, made with the timer paused, because Delete empties Work and
    // fills the bin.
    TRecycleScene scene;
    scene.Show(shell::TPageKind::Collection, *scene.collection, 4, *scene.folder);
    state.ResumeTiming();
    scene.set.Recycle.Delete();
    state.PauseTiming();
    // Afterwards Work must be empty and the bin must hold 20,000 clips: the 10,000 recycled in the
    // constructor plus the 10,000 deleted. The check runs untimed.
    if (scene.folder->ChildCount() != 0 || scene.recycleBin.ClipCount() != 2 * kSelectedClips)
      state.SkipWithError("not every clip went into the Recycle Bin");
    state.ResumeTiming();
  }
  state.counters["clips"] = kSelectedClips;
}

void BM_RestoreFromRecycleBin(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TRecycleScene scene;
    scene.Show(shell::TPageKind::Collection, *scene.collection, 4, *scene.folder);
    // The delete and the switch to the Recycle Bin page (index 3) run untimed, so only the move
    // back into page 4's collection is measured.
    scene.set.Recycle.Delete();
    scene.Show(shell::TPageKind::RecycleBin, scene.recycleBin, 3, *scene.recycleBin.FirstChild()->AsFolder());
    state.ResumeTiming();
    scene.set.Clips.MoveInto(4);
    state.PauseTiming();
    // Work should end with 20,000 clips: its own 10,000 and the 10,000 recycled in the
    // constructor.
    if (scene.folder->ChildCount() != 2 * kSelectedClips)
      state.SkipWithError("not every clip came back");
    state.ResumeTiming();
  }
  state.counters["clips"] = 2 * kSelectedClips;
}

// Few fixed iterations, because each one handles the whole collection or a freshly built scene.
BENCHMARK(BM_SortAlphabetically)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_StableSortSameCaptions)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_DeleteSelectedIntoRecycleBin)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RestoreFromRecycleBin)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace velmora::bench
