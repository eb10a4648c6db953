// The shipped help pages against the program: every help context the program can ask for opens a page
// and a section that exist, every link between the pages lands, and the keyboard page lists every key of
// the action table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "commands/ActionTable.h"
#include "commands/Delimiters.h"
#include "commands/FileCommandMessages.h"
#include "commands/HelpTopics.h"
#include "commands/MenuLayout.h"
#include "platform/ShortCut.h"

namespace velmora::commands {
namespace {

namespace fs = std::filesystem;

const fs::path kHelpFolder = VELMORA_HELP_SOURCE_DIR;

std::string ReadPage(std::string_view page) {
  std::ifstream in(kHelpFolder / page, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The page exists and, for an anchor, holds an element with that id.
void ExpectTopicExists(const THelpTopic& topic) {
  SCOPED_TRACE(std::string(topic.Page) + "#" + std::string(topic.Anchor));
  ASSERT_TRUE(fs::is_regular_file(kHelpFolder / topic.Page));
  if (!topic.Anchor.empty()) {
    EXPECT_NE(ReadPage(topic.Page).find("id=\"" + std::string(topic.Anchor) + "\""), std::string::npos);
  }
}

// Every context the program can ask for: the actions', the menu items' own, the dialogs' and the message
// boxes', and those of the Preferences dialog.
std::set<int> UsedContexts() {
  std::set<int> used{
      kHelpContents, kHelpKeyboard, kHelpGettingStarted, kHelpVelPasteTip, 20000, 20100, 20200, 20300, 20400,
      2130,          2140};
  for (const TActionInfo& info : ActionTable())
    if (info.HelpContext != 0 && !info.HelpKeyword)
      used.insert(info.HelpContext);
  for (size_t menu = 0; menu < kMenuCount; ++menu)
    for (const TMenuEntry& entry : MenuEntries(static_cast<TMenuId>(menu)))
      if (entry.HelpContext != 0)
        used.insert(entry.HelpContext);
  for (const TDelimiterDialogKind kind : {TDelimiterDialogKind::ClipMerge, TDelimiterDialogKind::AutoAppend})
    used.insert(DelimiterDialogTexts(kind).HelpContext);
  used.insert(MsgDelete("x.vmc").HelpContext);
  used.insert(MsgTip().HelpContext);
  return used;
}

TEST(HelpPages, EveryUsedContextOpensAPageAndSectionThatExist) {
  for (const int context : UsedContexts()) {
    SCOPED_TRACE(context);
    const std::optional<THelpTopic> topic = FindHelpTopic(context);
    ASSERT_TRUE(topic.has_value());
    ExpectTopicExists(*topic);
  }
  for (const TActionInfo& info : ActionTable()) {
    if (!info.HelpKeyword)
      continue;
    SCOPED_TRACE(info.Name);
    const std::optional<THelpTopic> topic = HelpTopicOfAction(info.Id);
    ASSERT_TRUE(topic.has_value());
    ExpectTopicExists(*topic);
  }
  // The table holds each context once, and nothing the program never asks for.
  std::set<int> seen;
  for (const THelpTopic& topic : HelpTopics()) {
    EXPECT_TRUE(seen.insert(topic.Context).second) << topic.Context;
    EXPECT_TRUE(UsedContexts().contains(topic.Context)) << topic.Context;
  }
}

TEST(HelpPages, KeywordActionsDoNotUseTheirStoredNumber) {
  // Word wrap keeps 10260 in the table, which no page explains: its help goes by its name.
  EXPECT_EQ(FindHelpTopic(ActionInfo(TActionId::WordWrap).HelpContext), std::nullopt);
  EXPECT_EQ(HelpTopicOfAction(TActionId::WordWrap)->Anchor, "word-wrap");
  EXPECT_EQ(HelpTopicOfAction(TActionId::FileNew)->Anchor, "new");
  EXPECT_EQ(HelpTopicOfAction(TActionId::HelpAbout), std::nullopt);
}

TEST(HelpPages, EveryLinkBetweenThePagesLands) {
  const std::regex link(R"re(href="([^"#:]*)(#([^"]*))?")re");
  int links = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(kHelpFolder)) {
    if (entry.path().extension() != ".html")
      continue;
    const std::string page = ReadPage(entry.path().filename().string());
    for (auto match = std::sregex_iterator(page.begin(), page.end(), link); match != std::sregex_iterator();
         ++match) {
      const std::string target =
          (*match)[1].str().empty() ? entry.path().filename().string() : (*match)[1].str();
      SCOPED_TRACE(entry.path().filename().string() + " -> " + (*match)[0].str());
      ASSERT_TRUE(fs::is_regular_file(kHelpFolder / target));
      if ((*match)[3].matched) {
        EXPECT_NE(ReadPage(target).find("id=\"" + (*match)[3].str() + "\""), std::string::npos);
      }
      ++links;
    }
  }
  EXPECT_GT(links, 20);  // the pattern found the links
}

TEST(HelpPages, TheKeyboardPageListsEveryKeyOfTheCommands) {
  const std::string page = ReadPage(FindHelpTopic(kHelpKeyboard)->Page);
  for (const TActionInfo& info : ActionTable()) {
    if (info.ShortCut == 0 || info.ShortCutFromPrefs)
      continue;
    const std::string row = "<td>" + PlainCaption(info.Caption) + "</td><td><kbd>" +
                            platform::ShortCutToText(info.ShortCut) + "</kbd></td>";
    EXPECT_NE(page.find(row), std::string::npos) << row;
  }
}

}  // namespace
}  // namespace velmora::commands
