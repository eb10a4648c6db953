// The drop-downs of the Merge and Auto Append toolbar buttons: an item per named delimiter, one that asks
// for another delimiter, and for Auto Append one that switches it off, with the check mark on the
// delimiter in use. Named merge items run Merge Clips under its rule with their own delimiter.
#pragma once

#include <QObject>
#include <array>
#include <memory>

#include "commands/Delimiters.h"

class QAction;
class QMenu;

namespace velmora::commands {
class TMergeCommands;
}

namespace velmora::commands::qt {

class TDMVelmora;

class TDelimiterMenus final : public QObject {
  Q_OBJECT

 public:
  // DM and Commands must outlive the object. Attaches the drop-downs to the toolbar buttons.
  TDelimiterMenus(TDMVelmora& dm, TMergeCommands& commands, QObject* parent = nullptr);
  ~TDelimiterMenus() override;

  QMenu* PopupClipMerge() const { return FPopupClipMerge.get(); }
  QMenu* PopupAutoAppend() const { return FPopupAutoAppend.get(); }
  // Follows the commands: merge items enabled with Merge Clips, the Auto Append check mark.
  void Update();

 private:
  void BuildClipMerge();
  void BuildAutoAppend();

  TDMVelmora& FDM;
  TMergeCommands& FCommands;
  std::unique_ptr<QMenu> FPopupClipMerge;
  std::unique_ptr<QMenu> FPopupAutoAppend;
  std::array<QAction*, kAutoAppendItemCount> FAutoAppendItems{};
};

}  // namespace velmora::commands::qt
