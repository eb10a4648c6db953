// Opening collection files on pages: one, several, and the pages of the last run.
#include "shell/CollectionOpener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "model/Errors.h"

namespace velmora::shell {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each test gets a fresh scratch folder, the four fixed pages and an opener whose callback appends
// every path it is handed to Reopen, so a test can check which files reached the reopen list and
// in what order.
class CollectionOpenerTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so Folder, Pages and Reopen exist before Opener
  // receives Pages and the callback that writes to Reopen.
  CollectionOpenerTest() : Opener(Pages, [this](const std::string& name) { Reopen.push_back(name); }) {
    // With a page other than 0 active, a test can tell whether an open moved the active page.
    Pages.Activate(1);  // ClipHistory
  }
  // Writes a readable collection holding the given clip texts, one clip "x" by default, and
  // returns its full path.
  std::string Collection(const std::string& name, const std::vector<std::string>& texts = {"x"}) {
    const std::string path = Folder.PathOf(name);
    testing::WriteCollectionFile(path, texts);
    return path;
  }
  // Plain text in place of a collection, so reading it fails.
  std::string Damaged(const std::string& name) { return Folder.WriteFile(name, "not a collection"); }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (size_t index = 0; index < Pages.Count(); ++index)
      captions.push_back(Pages.Page(index).Caption);
    return captions;
  }

  velmora::testing::TScratchFolder Folder;
  TPageList Pages;
  // Keeps duplicates, so opening the same path twice records it twice.
  std::vector<std::string> Reopen;
  // Declared last; see the constructor.
  TCollectionOpener Opener;
};

// The first open of a path inserts its page at the given index 2, before All Collections. The
// caption loses only the last extension, so "My.Notes.vmc" shows as "My.Notes". A second open of
// the same path finds the existing page instead of loading the file again.
TEST_F(CollectionOpenerTest, OpenCollectionAddsAPageOrSwitchesToTheOpenOne) {
  const std::string notes = Collection("My.Notes.vmc", {"first", "second"});
  // The arguments read as path, page index and whether to activate; false here leaves ClipHistory
  // at index 1 active.
  model::TClipFile& opened = Opener.OpenCollection(notes, 2, false);
  EXPECT_THAT(Captions(),
              ElementsAre("Clipboard", "ClipHistory", "My.Notes", "All Collections", "Recycle Bin"));
  EXPECT_EQ(Pages.Page(2).Hint, notes);
  EXPECT_EQ(Pages.ActiveIndex(), 1u) << "not activated";
  EXPECT_TRUE(opened.NeedsRefresh());
  EXPECT_EQ(opened.ClipCount(), 2u);

  // The modified mark gives the collection state that a reload would lose, and the address check
  // below shows the same object is returned.
  opened.MarkModified();
  model::TClipFile& again = Opener.OpenCollection(notes, 0, false);
  EXPECT_EQ(&again, &opened) << "not loaded again";
  EXPECT_EQ(Pages.Count(), 5u);
  EXPECT_EQ(Pages.ActiveIndex(), 2u) << "its page becomes active whatever activate says";
  EXPECT_THAT(Reopen, ElementsAre(notes, notes));
}

// The path joins the reopen list even though reading throws. No page is inserted, so only the four
// fixed pages remain.
TEST_F(CollectionOpenerTest, AFileThatCannotBeReadAddsNoPageButEntersTheReopenList) {
  const std::string damaged = Damaged("Broken.vmc");
  EXPECT_THROW(Opener.OpenCollection(damaged, 2, true), EVelmoraError);
  EXPECT_EQ(Pages.Count(), 4u);
  EXPECT_THAT(Reopen, ElementsAre(damaged));
}

// Pages are inserted from index 2 in list order with no gap. The missing second file takes no
// index, so C lands at 3 right after A, and the count of 4 leaves it out.
TEST_F(CollectionOpenerTest, OpenCollectionsFillsConsecutivePagesAndActivatesTheFirst) {
  const std::vector<std::string> files{Collection("A.vmc"), Folder.PathOf("Missing.vmc"), Collection("C.vmc"),
                                       Collection("D.vmc"), Collection("E.vmc")};
  const TOpenReport report = Opener.OpenCollections(files, 2);
  EXPECT_EQ(report.Opened, 4u);
  EXPECT_TRUE(report.Problems.empty()) << "a missing file is skipped silently";
  EXPECT_THAT(Captions(),
              ElementsAre("Clipboard", "ClipHistory", "A", "C", "D", "E", "All Collections", "Recycle Bin"));
  EXPECT_EQ(Pages.ActivePage().Caption, "A");
}

// Each failure becomes one problem line made of the quoted path, a colon and the error text. The
// files after it still open into consecutive pages.
TEST_F(CollectionOpenerTest, OpenCollectionsReportsAFileThatFailsAndOpensTheRest) {
  const std::vector<std::string> files{Collection("A.vmc"), Damaged("Broken.vmc"), Collection("C.vmc")};
  const TOpenReport report = Opener.OpenCollections(files, 2);
  EXPECT_EQ(report.Opened, 2u);
  ASSERT_EQ(report.Problems.size(), 1u);
  EXPECT_EQ(report.Problems[0], "\"" + files[1] + "\": The file is not an Velmora Collection file");
  EXPECT_THAT(Captions(),
              ElementsAre("Clipboard", "ClipHistory", "A", "C", "All Collections", "Recycle Bin"));
}

// Open.vmc already sits at index 4, past the fixed pages. It comes after New.vmc in the list, so
// the switch to it follows New.vmc's activation and stays. It gets no second page: 4 fixed pages
// plus 2 collections makes 6.
TEST_F(CollectionOpenerTest, AnAlreadyOpenFileLaterInTheListIsSwitchedTo) {
  const std::string open = Collection("Open.vmc");
  Opener.OpenCollection(open, 4, false);
  Opener.OpenCollections({Collection("New.vmc"), open}, 2);
  EXPECT_EQ(Pages.ActivePage().Caption, "Open");
  EXPECT_EQ(Pages.Count(), 6u);
}

// The stored list names fixed pages by component name and collections by path, and the pages are
// put in that order. The missing Deleted.vmc is dropped with no page, so Recycle Bin follows Work
// directly.
TEST_F(CollectionOpenerTest, ReopenTabsRestoresTheStoredOrder) {
  const std::string work = Collection("Work.vmc");
  const std::string home = Collection("Home.vmc");
  const TOpenReport report = Opener.ReopenTabs(
      {"TabHistory", work, "TabRecycle", Folder.PathOf("Deleted.vmc"), home, "TabClipboard", "TabAll"});
  EXPECT_EQ(report.Opened, 2u);
  EXPECT_THAT(Captions(),
              ElementsAre("ClipHistory", "Work", "Recycle Bin", "Home", "Clipboard", "All Collections"));
  EXPECT_EQ(Pages.ActivePage().Caption, "Work") << "the first reopened collection is active";
}

// The broken file yields one problem naming its path and no page. The remaining pages keep their
// listed order.
TEST_F(CollectionOpenerTest, ReopenTabsSkipsACollectionThatFailsAndReopensTheRest) {
  const std::string broken = Damaged("Broken.vmc");
  const std::string home = Collection("Home.vmc");
  const TOpenReport report =
      Opener.ReopenTabs({"TabClipboard", broken, "TabHistory", home, "TabAll", "TabRecycle"});
  ASSERT_EQ(report.Problems.size(), 1u);
  EXPECT_THAT(report.Problems[0], HasSubstr(broken));
  EXPECT_THAT(Captions(), ElementsAre("Clipboard", "ClipHistory", "Home", "All Collections", "Recycle Bin"));
  EXPECT_EQ(Pages.ActivePage().Caption, "Home") << "the first one that opened";
}

// Three entries cannot place all four fixed pages, so the whole list is ignored: A.vmc is not
// opened and the default order stays.
TEST_F(CollectionOpenerTest, ReopenTabsIgnoresAListShorterThanThePages) {
  EXPECT_EQ(Opener.ReopenTabs({"TabRecycle", "TabAll", Collection("A.vmc")}).Opened, 0u);
  EXPECT_THAT(Captions(), ElementsAre("Clipboard", "ClipHistory", "All Collections", "Recycle Bin"));
}

}  // namespace
}  // namespace velmora::shell
