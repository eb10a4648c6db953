// Drag and drop of clips in the main window: drags out of the ClipHistory list and the trees, drops onto
// them and onto the page control, driven with synthesized drop events (no drag loop runs offscreen).
#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include "FormFixture.h"
#include "components/qt/QvPageControl.h"
#include "editor/qt/QvStringEditorControl.h"
#include "model/Clip.h"
#include "platform/ClipboardFormats.h"
#include "shell/qt/ClipItemModel.h"
#include "shell/qt/FormDragDrop.h"
#include "shell/qt/FrameClip.h"
#include "shell/qt/FrameTree.h"
#include "shell/qt/SheetHistory.h"

namespace velmora::shell::qt {
namespace {

// The collection page goes at index 4; tests activate it by this index and look for its tab.
constexpr size_t kCollectionPage = 4;

// Only top-level items, joined by commas, so a whole order can be compared as one string such as
// "h0,h1,h2,h3".
std::string Captions(const model::TClipFolder& folder) {
  std::string out;
  for (const model::TClipItem* item = folder.FirstChild(); item != nullptr; item = item->NextSibling())
    out += (out.empty() ? "" : ",") + item->GetCaption();
  return out;
}

// Each clip's text is "text of " plus the label and its caption is the label, so drag text and
// captions can be told apart.
void AddClips(model::TClipFolder& folder, std::initializer_list<const char*> labels) {
  for (const char* label : labels)
    folder.Add<model::TClip>(folder.LastChild(), model::kPlainText, std::string("text of ") + label)
        ->SetLabel(label);
}

// Each test starts with four ClipHistory entries h0 to h3, a collection "One" holding a and b at
// page 4, and the ClipHistory page active.
class ClipDragDropTest : public TFormFixture {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    AddClips(History(), {"h0", "h1", "h2", "h3"});
    Form->SheetHistory()->RebuildHistoryList();
    auto collection = std::make_unique<model::TClipFile>();
    AddClips(*collection, {"a", "b"});
    Collection = &Form->Shell().Pages().InsertCollection(kCollectionPage, std::move(collection), "One", "");
    for (TFrameTree* frame : Form->findChildren<TFrameTree*>())
      if (frame->Collection() == Collection)
        Tree = frame;
    ASSERT_NE(Tree, nullptr);
    Activate(TPageKind::History);
  }

  model::TClipFile& History() { return Form->Shell().Collections().History(); }
  QListView* List() { return Form->SheetHistory()->List(); }

  // Activates every page of the kind in turn, so where several pages share a kind the last of them
  // ends up active; the events are then processed so the window shows it.
  void Activate(TPageKind kind) {
    TPageList& pages = Form->Shell().Pages();
    for (size_t index = 0; index < pages.Count(); ++index)
      if (pages.Page(index).Kind == kind)
        pages.Activate(index);
    QApplication::processEvents();
  }

  // Selects the rows of these labels in View, the first one current.
  static void Select(QAbstractItemView* view, const model::TClipFolder& folder,
                     std::initializer_list<const char*> labels) {
    auto* model = static_cast<TClipItemModel*>(view->model());
    // Items are matched by caption, so every item with that caption is selected; the first match
    // becomes current without changing the selection.
    view->selectionModel()->clearSelection();
    bool first = true;
    for (const char* label : labels) {
      for (const model::TClipItem* item = folder.FirstChild(); item != nullptr; item = item->NextSibling()) {
        if (item->GetCaption() != label)
          continue;
        const QModelIndex index = model->IndexOf(item);
        if (first)
          view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        view->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        first = false;
      }
    }
  }

  // The middle of the row showing the item of Label; a point below every row for none.
  static QPoint PointOf(QAbstractItemView* view, const model::TClipFolder& folder, const char* label) {
    // Falls back to 5 pixels above the bottom of the viewport, which lies below every row only
    // while the rows do not fill the view.
    auto* model = static_cast<TClipItemModel*>(view->model());
    for (const model::TClipItem* item = folder.FirstChild(); item != nullptr; item = item->NextSibling())
      if (label != nullptr && item->GetCaption() == label)
        return view->visualRect(model->IndexOf(item)).center();
    return QPoint(5, view->viewport()->height() - 5);
  }

  // Sends a drag over Target and then its drop; gives whether the drop was taken.
  static bool Drop(QWidget* target, QPoint point, const QMimeData& data, Qt::KeyboardModifiers modifiers) {
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
      return false;
    QDropEvent drop(point, actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
  }

  model::TClipFile* Collection = nullptr;
  TFrameTree* Tree = nullptr;
};

// The drag data carries both program formats and the clips' texts joined by CRLF; ending it as a
// copy leaves the ClipHistory as it was.
TEST_F(ClipDragDropTest, ADragCarriesTheClipsForTheProgramAndTheirTextForOthers) {
  Select(List(), History(), {"h1", "h2"});
  std::unique_ptr<QMimeData> data(Form->DragDrop()->BeginDrag(List()));
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasFormat(QString::fromUtf8(platform::kCollectionFormat.data())));
  EXPECT_TRUE(data->hasFormat(QString::fromUtf8(platform::kClipFormat.data())));
  EXPECT_EQ(data->text(), "text of h1\r\ntext of h2");
  Form->DragDrop()->EndDrag(Qt::CopyAction);
  EXPECT_EQ(Captions(History()), "h0,h1,h2,h3");
}

// A press on an already selected row keeps both rows selected so a drag can start; the release
// without a move then selects only h2, at row 2.
TEST_F(ClipDragDropTest, APressOnASelectedRowKeepsTheSelectionForADrag) {
  Select(List(), History(), {"h1", "h2"});
  const QPoint point = PointOf(List(), History(), "h2");
  QTest::mousePress(List()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
  EXPECT_EQ(List()->selectionModel()->selectedRows().size(), 2);
  // Released without moving it was a click: that row alone is selected.
  QTest::mouseRelease(List()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
  ASSERT_EQ(List()->selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(List()->currentIndex().row(), 2);
}

// Dropping h2 and h3 on h0 puts them in front of it in their own order, both stay selected, and
// the list changes row by row without a reset.
TEST_F(ClipDragDropTest, DraggedToTheTopOfTheListEntriesKeepTheirOrderRowByRow) {
  Select(List(), History(), {"h2", "h3"});
  QSignalSpy resets(List()->model(), &QAbstractItemModel::modelAboutToBeReset);
  std::unique_ptr<QMimeData> data(Form->DragDrop()->BeginDrag(List()));
  EXPECT_TRUE(Drop(List()->viewport(), PointOf(List(), History(), "h0"), *data, Qt::NoModifier));
  Form->DragDrop()->EndDrag(Qt::MoveAction);
  EXPECT_EQ(Captions(History()), "h2,h3,h0,h1");
  EXPECT_EQ(List()->selectionModel()->selectedRows().size(), 2);
  EXPECT_EQ(resets.count(), 0);
}

// Dropped on "b", the clips go in before it in both cases; only a move reported back by the drag
// loop takes them out of the ClipHistory, while Ctrl makes a copy.
TEST_F(ClipDragDropTest, MovingIntoACollectionTakesTheClipsOutOfTheClipHistory) {
  struct TCase {
    Qt::KeyboardModifiers Modifiers;
    Qt::DropAction Result;  // what the drag loop reports back to the list
    const char* History;
    const char* Collection;
  };
  const TCase cases[] = {
      {Qt::NoModifier, Qt::MoveAction, "h0,h3", "a,h1,h2,b"},
      {Qt::ControlModifier, Qt::CopyAction, "h0,h1,h2,h3", "a,h1,h2,b"},
  };
  for (const TCase& test : cases) {
    // The ClipHistory and the collection are rebuilt for each case, so the second case starts from
    // the same state as the first.
    History().DeleteChildren();
    AddClips(History(), {"h0", "h1", "h2", "h3"});
    Form->SheetHistory()->RebuildHistoryList();
    Collection->DeleteChildren();
    AddClips(*Collection, {"a", "b"});
    Tree->RebuildTree();
    Activate(TPageKind::History);
    Select(List(), History(), {"h1", "h2"});
    std::unique_ptr<QMimeData> data(Form->DragDrop()->BeginDrag(List()));
    Form->Shell().Pages().Activate(kCollectionPage);  // the drag hovered over the page's tab
    QApplication::processEvents();
    EXPECT_TRUE(
        Drop(Tree->Tree()->viewport(), PointOf(Tree->Tree(), *Collection, "b"), *data, test.Modifiers));
    Form->DragDrop()->EndDrag(test.Result);
    EXPECT_EQ(Captions(*Collection), test.Collection);
    EXPECT_TRUE(Collection->Modified());
    EXPECT_EQ(Captions(History()), test.History);
    // The list must still show one row per ClipHistory entry after the clips have been taken out.
    EXPECT_EQ(List()->model()->rowCount(), static_cast<int>(History().ChildCount()));
  }
}

// Plain text from another application becomes a new clip: dropped below every row of the tree it
// is appended and shown, and dropped on h1 in the list it goes in before h1.
TEST_F(ClipDragDropTest, TextFromAnotherApplicationBecomesANewClip) {
  QMimeData text;
  text.setText("dropped words");
  Activate(TPageKind::Collection);
  Form->Shell().Pages().Activate(kCollectionPage);
  QApplication::processEvents();
  EXPECT_TRUE(
      Drop(Tree->Tree()->viewport(), PointOf(Tree->Tree(), *Collection, nullptr), text, Qt::NoModifier));
  ASSERT_NE(Collection->LastChild()->AsClip(), nullptr);
  EXPECT_EQ(Collection->LastChild()->AsClip()->Text(), "dropped words");
  EXPECT_EQ(Tree->Frame()->CurrentClip(), Collection->LastChild());

  Activate(TPageKind::History);
  EXPECT_TRUE(Drop(List()->viewport(), PointOf(List(), History(), "h1"), text, Qt::NoModifier));
  EXPECT_EQ(Captions(History()), "h0,dropped words,h1,h2,h3");
}

// A dropped collection file is not taken by the list, so neither the enter nor the drop adds
// anything to the ClipHistory.
TEST_F(ClipDragDropTest, CollectionFilesAreLeftToTheWindow) {
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(QString::fromStdString(Fixture.Folder.PathOf("Other.vmc")))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(List()->viewport(), &enter);
  EXPECT_EQ(Captions(History()), "h0,h1,h2,h3");
  QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(List()->viewport(), &drop);
  EXPECT_EQ(Captions(History()), "h0,h1,h2,h3");
}

// A drop anywhere on the page control goes to the active page: the Clipboard page takes it as
// editor text, All Collections refuses it, a collection gets it at the top and the ClipHistory at
// the end.
TEST_F(ClipDragDropTest, ThePageControlDropsOnTheActivePage) {
  components::qt::TQvPageControl* pages = Form->Pages();
  const QPoint inside(pages->width() / 2, pages->height() / 2);
  QMimeData text;
  text.setText("page drop");

  Activate(TPageKind::Clipboard);
  Form->EditClipboard()->SetText("old text");
  EXPECT_TRUE(Drop(pages, inside, text, Qt::NoModifier));
  EXPECT_EQ(Form->EditClipboard()->Text(), "page drop");

  Activate(TPageKind::AllCollections);
  EXPECT_FALSE(Drop(pages, inside, text, Qt::NoModifier));

  Form->Shell().Pages().Activate(kCollectionPage);
  QApplication::processEvents();
  EXPECT_TRUE(Drop(pages, inside, text, Qt::NoModifier));
  EXPECT_EQ(Captions(*Collection), "page drop,a,b");

  Activate(TPageKind::History);
  EXPECT_TRUE(Drop(pages, inside, text, Qt::NoModifier));
  EXPECT_EQ(Captions(History()), "h0,h1,h2,h3,page drop");
}

TEST_F(ClipDragDropTest, HoveringOverATabMakesItsPageActive) {
  components::qt::TQvPageControl* pages = Form->Pages();
  QPoint overTab(-1, -1);
  // Scans the top 40 pixel rows for a point over the collection page's tab, since the tab's
  // position is not fixed.
  for (int y = 0; y < 40 && overTab.x() < 0; ++y)
    for (int x = 0; x < pages->width() && overTab.x() < 0; ++x)
      if (pages->TabAt(QPoint(x, y)) == static_cast<int>(kCollectionPage))
        overTab = QPoint(x, y);
  ASSERT_GE(overTab.x(), 0);
  QMimeData text;
  text.setText("hover");
  QDragEnterEvent enter(overTab, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(pages, &enter);
  // After 100 ms the page is still not active, so hovering needs a delay before it switches pages.
  QTest::qWait(100);
  EXPECT_NE(Form->Shell().Pages().ActiveIndex(), kCollectionPage);
  QTRY_COMPARE_WITH_TIMEOUT(Form->Shell().Pages().ActiveIndex(), kCollectionPage, 2000);
  // The leave event ends the hover, so nothing stays pending after the test.
  QDragLeaveEvent leave;
  QApplication::sendEvent(pages, &leave);
}

}  // namespace
}  // namespace velmora::shell::qt
