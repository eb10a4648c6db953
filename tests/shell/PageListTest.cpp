// The page list: the fixed pages, collection pages coming and going, reordering, and which page is active.
#include "shell/PageList.h"

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFolder.h"

namespace velmora::shell {
namespace {

using ::testing::ElementsAre;

// Records each notification as one line, so a test compares the whole sequence.
class TRecordingPages final : public TPageListObserver {
 public:
  void PageInserted(size_t index) override { Calls.push_back("inserted " + std::to_string(index)); }
  void PageRemoved(size_t index) override { Calls.push_back("removed " + std::to_string(index)); }
  void PageMoved(size_t from, size_t to) override {
    Calls.push_back("moved " + std::to_string(from) + " to " + std::to_string(to));
  }
  void ActivePageChanged(size_t index) override { Calls.push_back("active " + std::to_string(index)); }
  std::vector<std::string> Calls;
};

std::vector<std::string> Captions(const TPageList& pages) {
  std::vector<std::string> captions;
  for (size_t index = 0; index < pages.Count(); ++index)
    captions.push_back(pages.Page(index).Caption);
  return captions;
}

// Inserts an empty collection at the index; the path is built from the caption and is not read
// from disk here.
void AddCollection(TPageList& pages, size_t index, const std::string& caption) {
  pages.InsertCollection(index, std::make_unique<model::TClipFile>(), caption,
                         "/home/ann/" + caption + ".vmc");
}

// A new list holds only the four fixed pages. FindFixed matches the component name, not the
// caption, and gives nullopt for an unknown one.
TEST(PageListTest, StartsWithTheFourFixedPagesInDesignOrder) {
  const TPageList pages;
  EXPECT_THAT(Captions(pages), ElementsAre("Clipboard", "ClipHistory", "All Collections", "Recycle Bin"));
  std::vector<std::string_view> names;
  for (size_t index = 0; index < pages.Count(); ++index)
    names.push_back(pages.Page(index).ComponentName());
  EXPECT_THAT(names, ElementsAre("TabClipboard", "TabHistory", "TabAll", "TabRecycle"));
  EXPECT_EQ(pages.FindFixed("TabAll"), 2u);
  EXPECT_EQ(pages.FindFixed("TabNothing"), std::nullopt);
}

// The active page follows its page, not its index. Trace: after Notes is inserted at 0,
// ClipHistory sits at 2; Move(2, 4) takes it to 4; Move(0, 3) shifts only pages before it; Move(4,
// 0) brings it to 0. The recorded calls show ActivePageChanged only for the explicit Activate,
// never for these shifts.
TEST(PageListTest, TheActivePageStaysActiveWhilePagesAreAddedAndMoved) {
  TPageList pages;
  TRecordingPages observer;
  pages.SetObserver(&observer);
  pages.Activate(1);  // ClipHistory
  AddCollection(pages, 0, "Notes");
  EXPECT_EQ(pages.ActivePage().Caption, "ClipHistory");
  pages.Move(2, 4);  // ClipHistory to the end
  EXPECT_THAT(Captions(pages),
              ElementsAre("Notes", "Clipboard", "All Collections", "Recycle Bin", "ClipHistory"));
  EXPECT_EQ(pages.ActiveIndex(), 4u);
  pages.Move(0, 3);  // Notes past nothing active
  EXPECT_EQ(pages.ActivePage().Caption, "ClipHistory");
  pages.Move(4, 0);
  EXPECT_EQ(pages.ActiveIndex(), 0u);
  EXPECT_THAT(observer.Calls,
              ElementsAre("active 1", "inserted 0", "moved 2 to 4", "moved 0 to 3", "moved 4 to 0"));
}

// Trace: the list is First, Clipboard, ClipHistory, Work, All Collections, Recycle Bin. Closing
// Work at 3 activates the page before it, ClipHistory. First at 0 has no page before it, so the
// page after it, Clipboard, now at 0, becomes active.
TEST(PageListTest, ClosingTheActivePageActivatesThePageBeforeItOrAfterItWhenFirst) {
  TPageList pages;
  AddCollection(pages, 2, "Work");
  AddCollection(pages, 0, "First");
  pages.Activate(3);  // Work
  // Ownership of the removed collection passes to the caller.
  std::unique_ptr<model::TClipFile> work = pages.RemoveCollection(3);
  EXPECT_NE(work, nullptr);
  EXPECT_EQ(pages.ActivePage().Caption, "ClipHistory");
  pages.Activate(0);
  pages.RemoveCollection(0);
  EXPECT_EQ(pages.ActivePage().Caption, "Clipboard");
  EXPECT_THROW(pages.RemoveCollection(0), std::out_of_range) << "fixed pages cannot be removed";
}

// Only the name after the last '/' is cut at its last dot. A dot in a folder name is therefore
// ignored, and ".vmc", whose only dot starts the name, stays whole.
TEST(PageListTest, CollectionCaptionCutsFolderAndLastExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/ann/Notes.vmc", "Notes"}, {"/home/ann/My.Notes.vmc", "My.Notes"}, {"/home/ann/Notes", "Notes"},
      {"/home/ann/.vmc", ".vmc"},       {"/home/a.b/Notes", "Notes"},
  };
  for (const auto& [path, caption] : cases)
    EXPECT_EQ(CollectionCaption(path), caption) << path;
}

// Lookup matches the file itself, so a symbolic link to the stored path finds the page. The
// lower-case name is written as a second file beside the first, which needs a file system that
// tells case apart, and it is not found.
TEST(PageListTest, FindsACollectionByTheSameFileNotByLetterCase) {
  velmora::testing::TScratchFolder folder;
  const std::string upper = folder.WriteFile("Notes.vmc");
  const std::string lower = folder.WriteFile("notes.vmc");
  const std::string link = folder.PathOf("link.vmc");
  ASSERT_EQ(::symlink(upper.c_str(), link.c_str()), 0);
  TPageList pages;
  auto collection = std::make_unique<model::TClipFile>();
  collection->SetFileName(upper);
  // Index 4 is just after the fixed pages.
  pages.InsertCollection(4, std::move(collection), "Notes", upper);
  EXPECT_EQ(pages.FindCollectionFile(upper), 4u);
  EXPECT_EQ(pages.FindCollectionFile(link), 4u);
  EXPECT_EQ(pages.FindCollectionFile(lower), std::nullopt);
}

}  // namespace
}  // namespace velmora::shell
