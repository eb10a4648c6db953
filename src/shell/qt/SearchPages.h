// The main window's part in Search Forward, Search Backward and Filter: the search commands ask it about
// the active page (its search box, filter, collection and current clip), and it runs the filter timer and
// the filter passes. A pass over a large collection runs in slices on the event loop, so typing goes on
// while it works; its result is shown only while it is the latest filter asked for.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/SearchCommands.h"

class QTimer;
class QWidget;

namespace velmora::commands::qt {
class TDMVelmora;
}

namespace velmora::shell {
class TClipFilterPass;
}

namespace velmora::shell::qt {

class TFrameClipHistory;
class TSearchRow;

class TSearchPages : public QObject, public commands::TSearchWindow {
  Q_OBJECT

 public:
  // ActiveSheet gives the active page's sheet (the ClipHistory sheet or a tree frame), null on the
  // Clipboard page. Window is the main window, whose focus EnsureFocus looks after.
  TSearchPages(std::function<QWidget*()> activeSheet, QWidget* window);
  ~TSearchPages() override;

  commands::TSearchCommands& Commands() { return FCommands; }
  // A page's search row: typing sets the shared search text, Enter searches forward, and the three
  // buttons of the commands go beside the box.
  void AddSearchRow(TSearchRow& row, commands::qt::TDMVelmora& dm);
  // True while a filter pass is at work.
  bool Filtering() const { return FPass != nullptr; }

  // commands::TSearchWindow
  bool SearchablePage() const override;
  std::string SearchBoxText() const override;
  void ShowSearchBox(const std::string& text, const std::vector<std::string>& history) override;
  std::string PageFilter() const override;
  void ApplyPageFilter(const std::string& text) override;
  model::TClipFolder* PageCollection() override;
  model::TClipItem* PageCurrentItem() override;
  std::shared_ptr<const model::TFoldedArena> PageFoldedTexts() const override;
  void ShowFoundClip(model::TClip& clip) override;
  void StartFilterTimer() override;
  void StopFilterTimer() override;
  void EnsureFocus() override;

 signals:
  // A page now shows another filter: its list or tree was rebuilt.
  void filterApplied();

 private:
  TFrameClipHistory* Frame(QWidget* sheet) const;
  model::TClipFolder* CollectionOf(QWidget* sheet) const;
  void RunSlice();
  void FinishPass();
  void Rebuild(QWidget* sheet);

  std::function<QWidget*()> FActiveSheet;
  QWidget* FWindow;
  commands::TSearchCommands FCommands{*this};
  QTimer* FTimerFilter = nullptr;
  QTimer* FSliceTimer = nullptr;
  // The pass at work, the sheet it filters and the collection it walks (by ID: the All Collections view
  // may be freed meanwhile).
  std::unique_ptr<TClipFilterPass> FPass;
  QPointer<QWidget> FPassSheet;
  uint32_t FPassRootID = 0;
};

}  // namespace velmora::shell::qt
