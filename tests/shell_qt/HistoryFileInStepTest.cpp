// Clips the user takes out of the ClipHistory stay out: the capture journal, which replays captures after a
// crash, must not bring a deleted clip (a copied password, say) back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>

#include "FormFixture.h"
#include "commands/qt/DMVelmora.h"
#include "shell/PermanentCollections.h"
#include "shell/qt/FrameClipHistory.h"
#include "shell/qt/SheetHistory.h"

namespace velmora::shell::qt {
namespace {

using ::testing::ElementsAre;

using HistoryFileInStepTest = TFormFixture;

TEST_F(HistoryFileInStepTest, AClipDeletedFromTheClipHistoryIsNotReplayedAfterACrash) {
  Fixture.Copy("public");
  Fixture.Copy("secret password");
  ASSERT_EQ(Form->SheetHistory()->Frame()->CurrentClip()->Text(), "secret password");
  EXPECT_EQ(Form->DM()->Run(commands::TActionId::ClipDelete), commands::TRunResult::Ran);
  QApplication::processEvents();

  // What the next start finds when this run ends without saving (kill -9): the file and the journal.
  TPermanentCollections next(Fixture.Context);
  next.LoadAtStart();
  EXPECT_THAT(testing::Texts(next.History()), ElementsAre("public"));

  // Captures go on being journalled as before.
  Fixture.Copy("later");
  TPermanentCollections again(Fixture.Context);
  again.LoadAtStart();
  EXPECT_THAT(testing::Texts(again.History()), ElementsAre("later", "public"));
}

}  // namespace
}  // namespace velmora::shell::qt
