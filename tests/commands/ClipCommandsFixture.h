// Clip command fixtures: trees written as outlines ("Mail{a,b},c"), a page that mirrors its collection
// the way the window's list and tree do (so a command that forgets to tell the page about a change leaves
// the mirror behind), and a window that hands out that page.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TreeSnapshot.h"
#include "commands/ClipCommandContext.h"
#include "exchange/ClipboardExt.h"
#include "model/ClipFile.h"
#include "model/RecycledClip.h"
#include "platform/ClipboardFormats.h"
#include "platform/fake/FakeClipboard.h"
#include "shell/ClipNodeTree.h"
#include "shell/PageList.h"

namespace velmora::commands::testing {

using model::TClipFile;
using model::TClipFolder;
using model::TClipItem;

// Adds the items of an outline to Folder: names separated by commas, a folder's children in braces.
inline void Build(TClipFolder& folder, std::string_view outline) {
  std::vector<TClipFolder*> open{&folder};
  std::string name;
  auto flush = [&](bool asFolder) {
    if (asFolder)
      open.push_back(model::testing::AddFolder(*open.back(), name));
    else if (!name.empty())
      model::testing::AddClip(*open.back(), name);
    name.clear();
  };
  for (char ch : outline) {
    if (ch == '{') {
      flush(true);
    } else if (ch == '}') {
      flush(false);
      open.pop_back();
    } else if (ch == ',') {
      flush(false);
    } else {
      name += ch;
    }
  }
  flush(false);
}

// The children of Folder as an outline; recycled clips end in "*".
inline std::string Outline(const TClipFolder& folder) {
  std::string out;
  for (const TClipItem* item = folder.FirstChild(); item != nullptr; item = item->NextSibling()) {
    if (!out.empty())
      out += ",";
    out += item->GetCaption();
    if (dynamic_cast<const model::TRecycledClip*>(item) != nullptr)
      out += "*";
    if (const TClipFolder* sub = item->AsFolder())
      out += "{" + Outline(*sub) + "}";
  }
  return out;
}

inline std::string OutlineOf(const shell::TClipNodeTree& tree, const shell::TClipNode& node) {
  std::string out;
  for (const auto& child : node.Children) {
    if (!out.empty())
      out += ",";
    out += tree.CaptionOf(*child);
    if (dynamic_cast<const model::TRecycledClip*>(child->Item) != nullptr)
      out += "*";
    if (child->IsFolder())
      out += "{" + OutlineOf(tree, *child) + "}";
  }
  return out;
}

// The first item with this caption in tree order.
inline TClipItem* Find(TClipFolder& folder, std::string_view caption) {
  for (TClipItem* item = folder.FirstChild(); item != nullptr; item = item->NextSibling()) {
    if (item->GetCaption() == caption)
      return item;
    if (TClipFolder* sub = item->AsFolder())
      if (TClipItem* found = Find(*sub, caption))
        return found;
  }
  return nullptr;
}

class TFakeClipPage final : public TClipPage {
 public:
  TFakeClipPage(shell::TPageKind kind, TClipFile& collection) : FKind(kind), FCollection(&collection) {
    Rebuild();
  }

  shell::TPageKind Kind() const override { return FKind; }
  TClipFile& Collection() override { return *FCollection; }
  std::vector<TClipItem*> SelectedItems() override { return Selected; }
  TClipItem* CurrentItem() override { return Current; }
  bool Shows(const TClipItem& item) override { return FMirror.FindNode(&item) != nullptr; }
  void ItemRemoving(const TClipItem& item) override {
    // As in a list view, a row that goes takes its selection and its current mark with it.
    std::erase(Selected, &item);
    if (Current == &item)
      Current = nullptr;
    if (shell::TClipNode* node = FMirror.FindNode(&item))
      FMirror.RemoveNode(node);
    ++Changes;
  }
  void ItemLinked(TClipItem& item) override {
    const shell::TClipNodeTree::TPlace place = FMirror.PlaceFor(item);
    if (place.Parent != nullptr)
      FMirror.InsertNode(item, place);
    ++Changes;
  }
  void Rebuild() override {
    Selected.clear();
    if (FKind == shell::TPageKind::History)
      FMirror.RebuildFlat(*FCollection, {}, Current);
    else
      FMirror.Rebuild(*FCollection, {}, Current);
    ++Rebuilds;
  }
  void SelectItems(const std::vector<TClipItem*>& items, TClipItem* shown) override {
    Selected = items;
    Current = shown;
  }
  void FocusLabel() override { Focus = "label"; }
  void FocusText() override { Focus = "text"; }

  // Selects the items of these captions, the first one current.
  void Select(std::initializer_list<std::string_view> captions) {
    Selected.clear();
    for (std::string_view caption : captions)
      Selected.push_back(Find(*FCollection, caption));
    Current = Selected.empty() ? nullptr : Selected.front();
  }
  std::vector<std::string> SelectedCaptions() const {
    std::vector<std::string> captions;
    for (const TClipItem* item : Selected)
      captions.push_back(item->GetCaption());
    return captions;
  }
  // What the page shows, as an outline.
  std::string Shown() const { return OutlineOf(FMirror, FMirror.Root()); }

  std::vector<TClipItem*> Selected;
  TClipItem* Current = nullptr;
  std::string Focus;
  int Changes = 0;
  int Rebuilds = 0;

 private:
  shell::TPageKind FKind;
  TClipFile* FCollection;
  shell::TClipNodeTree FMirror;
};

class TFakeClipWindow final : public TCommandWindow {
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
  TClipPage* ActiveClipPage() override { return Page; }
  void ShowClipCount() override { ++CountsShown; }
  editor::TQvViewableEditor* ActiveEditor() override { return Editor; }
  std::vector<std::string> AskOpenTextFiles(const std::string& title) override {
    AskedTitle = title;
    return FilesToOpen;
  }
  std::string AskSaveTextFile() override { return FileToSave; }

  TClipPage* Page = nullptr;
  editor::TQvViewableEditor* Editor = nullptr;
  int CountsShown = 0;
  std::string AskedTitle;
  std::vector<std::string> FilesToOpen;
  std::string FileToSave;
};

// The pages of a running program: the ClipHistory, the Recycle Bin and collections "One" and "Two" (page
// indexes 4 and 5), the active page's view given by the test.
class ClipCommandsTest : public ::testing::Test {
 protected:
  ClipCommandsTest() {
    History.SetName("History");
    RecycleBin.SetName("Recycle");
    One = &Pages.InsertCollection(4, std::make_unique<TClipFile>(), "One", "");
    Two = &Pages.InsertCollection(5, std::make_unique<TClipFile>(), "Two", "");
    One->SetName("One");
    Two->SetName("Two");
  }

  // Makes the page of Collection the active one, showing what it holds now.
  TFakeClipPage& Show(shell::TPageKind kind, TClipFile& collection) {
    FPage = std::make_unique<TFakePage>(kind, collection);
    Window.Page = FPage.get();
    for (size_t index = 0; index < Pages.Count(); ++index)
      if (Pages.Page(index).Collection.get() == &collection ||
          (Pages.Page(index).Kind == kind && kind != shell::TPageKind::Collection))
        Pages.Activate(index);
    return *FPage;
  }
  // The text other programs paste now; empty when there is none.
  std::string ClipboardText() const {
    const std::string* text = FakeClipboard.Peek(platform::kTextFormat);
    return text != nullptr ? *text : std::string();
  }
  // The page shows exactly what its collection holds.
  void ExpectMirrored() {
    ASSERT_NE(FPage, nullptr);
    EXPECT_EQ(FPage->Shown(), Outline(FPage->Collection()));
    EXPECT_EQ(model::testing::CheckLinks(FPage->Collection()), "");
  }

  using TFakePage = TFakeClipPage;
  shell::TPageList Pages;
  TClipFile History;
  TClipFile RecycleBin;
  TClipFile* One = nullptr;
  TClipFile* Two = nullptr;
  platform::TFakeClipboard FakeClipboard;
  exchange::TClipboardExt Clipboard{FakeClipboard, 7};
  TFakeClipWindow Window;
  TClipCommandContext Context{Pages, History, RecycleBin, Clipboard, Window};
  std::unique_ptr<TFakePage> FPage;
};

}  // namespace velmora::commands::testing
