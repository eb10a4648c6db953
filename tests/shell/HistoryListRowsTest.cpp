// The ClipHistory list's rows follow captures in place, also when a filter hides some clips.
#include "shell/HistoryListRows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "model/ClipFile.h"
#include "shell/ClipHistoryCapture.h"

namespace velmora::shell {
namespace {

using ::testing::ElementsAre;

// Writes each call as a line, so a test compares the whole sequence.
class TRecordingObserver final : public THistoryRowsObserver {
 public:
  void BeginInsertRow(size_t row) override { Calls.push_back("insert " + std::to_string(row)); }
  void EndInsertRow() override { Calls.push_back("end insert"); }
  void BeginRemoveRow(size_t row) override { Calls.push_back("remove " + std::to_string(row)); }
  void EndRemoveRow() override { Calls.push_back("end remove"); }
  void RowChanged(size_t row) override { Calls.push_back("changed " + std::to_string(row)); }
  std::vector<std::string> Calls;
};

class HistoryListRowsTest : public ::testing::Test {
 protected:
  HistoryListRowsTest() : Capture(Shell.Clipboard, Shell.Context.Prefs(), History, nullptr) {
    for (const char* text : {"apple 1", "pear 2", "apple 3", "plum 4"})  // ends newest first: plum 4 on top
      History.Add<model::TClip>(nullptr, model::kPlainText, text);
  }
  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> texts;
    for (size_t row = 0; row < Rows.Count(); ++row)
      texts.push_back(Rows.ClipAt(row)->Text());
    return texts;
  }
  void CopyAndApply(const std::string& text) {
    Shell.Copy(text);
    Rows.Apply(Capture.ClipboardChanged(), Observer);
  }

  testing::TShellFixture Shell;
  model::TClipFile History;
  TClipHistoryCapture Capture;
  THistoryListRows Rows;
  TRecordingObserver Observer;
};

TEST_F(HistoryListRowsTest, WithoutFilterACaptureInsertsRowZeroAndTrimmingRemovesTheLastRows) {
  Rows.Rebuild(History, "");
  Shell.Context.Prefs().ClipHistoryItemLimit = 3;
  CopyAndApply("kiwi 5");
  EXPECT_THAT(Observer.Calls,
              ElementsAre("remove 3", "end remove", "remove 2", "end remove", "insert 0", "end insert"));
  EXPECT_THAT(ShownTexts(), ElementsAre("kiwi 5", "plum 4", "apple 3"));
}

TEST_F(HistoryListRowsTest, WithAFilterRowsAreFoundByClip) {
  Rows.Rebuild(History, "APPLE");
  EXPECT_THAT(ShownTexts(), ElementsAre("apple 3", "apple 1"));

  CopyAndApply("cherry");  // not shown: no row changes
  EXPECT_TRUE(Observer.Calls.empty());

  CopyAndApply("apple 6");
  EXPECT_THAT(Observer.Calls, ElementsAre("insert 0", "end insert"));
  EXPECT_THAT(ShownTexts(), ElementsAre("apple 6", "apple 3", "apple 1"));

  // Six clips and a seventh copy: trimming to 5 removes "pear 2" (hidden) and "apple 1" (row 2), and the
  // list loses only that row.
  Observer.Calls.clear();
  Shell.Context.Prefs().ClipHistoryItemLimit = 5;
  CopyAndApply("melon");
  EXPECT_THAT(Observer.Calls, ElementsAre("remove 2", "end remove"));
  EXPECT_THAT(ShownTexts(), ElementsAre("apple 6", "apple 3"));
}

TEST_F(HistoryListRowsTest, AutoAppendChangesTheRowOrBringsTheClipIntoTheFilter) {
  Capture.SetAutoAppend(true, " ");
  Rows.Rebuild(History, "");
  CopyAndApply("more");
  EXPECT_THAT(Observer.Calls, ElementsAre("changed 0"));

  Rows.Rebuild(History, "banana");
  Observer.Calls.clear();
  CopyAndApply("banana");
  EXPECT_THAT(Observer.Calls, ElementsAre("insert 0", "end insert"));
  EXPECT_THAT(ShownTexts(), ElementsAre("plum 4 more banana"));
}

}  // namespace
}  // namespace velmora::shell
