// A main window for Merge Clips and Auto Append: hands over a selection set by the test, answers the
// delimiter dialogs from a queue and records what the commands tell it.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "commands/MergeCommands.h"

namespace velmora::commands::testing {

class TFakeMergeWindow final : public TMergeWindow {
 public:
  TMergeTarget Target;
  // The answers of the dialogs, in order; an empty optional is Cancel. No answer left fails the test.
  std::deque<std::optional<std::string>> Answers;
  std::vector<std::string> Calls;

  TMergeTarget MergeTarget() override { return Target; }
  void MergeRemoving(const model::TClipItem& item) override {
    Calls.push_back("remove " + item.GetCaption());
  }
  void MergeDone(model::TClip& current) override { Calls.push_back("done " + current.GetCaption()); }
  std::optional<std::string> AskDelimiter(TDelimiterDialogKind kind) override {
    Calls.push_back(kind == TDelimiterDialogKind::ClipMerge ? "ask merge" : "ask auto append");
    if (Answers.empty()) {
      Calls.push_back("no answer");
      return std::nullopt;
    }
    std::optional<std::string> answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
};

}  // namespace velmora::commands::testing
