/*
 * Builds the two toolbar drop-downs, Merge and Auto Append, and hands them to the TDMVelmora
 * object, which attaches them to the buttons of the two commands. Each item runs its command
 * through FDM.Run, either with a handler of its own in place of the command's (a named delimiter,
 * or switching Auto Append off) or with the command's own handler (the item that asks). The
 * updated signal, together with one call at construction, keeps the items' enabled states and the
 * Auto Append check mark in step with the commands.
 */
#include "commands/qt/DelimiterMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "commands/MergeCommands.h"
#include "commands/qt/DMVelmora.h"

namespace velmora::commands::qt {

namespace {

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TDelimiterMenus::TDelimiterMenus(TDMVelmora& dm, TMergeCommands& commands, QObject* parent)
    : QObject(parent), FDM(dm), FCommands(commands) {
  BuildClipMerge();
  BuildAutoAppend();
  FDM.SetDropDown(TActionId::ClipMerge, FPopupClipMerge.get());
  FDM.SetDropDown(TActionId::AutoAppend, FPopupAutoAppend.get());
  // After each update pass the items take the new enabled states; the direct call below sets them
  // before the first pass.
  connect(&FDM, &TDMVelmora::updated, this, &TDelimiterMenus::Update);
  Update();
}

TDelimiterMenus::~TDelimiterMenus() = default;

void TDelimiterMenus::BuildClipMerge() {
  FPopupClipMerge = std::make_unique<QMenu>();
  FPopupClipMerge->setObjectName("PopupClipMerge");
  for (const TNamedDelimiter& named : NamedDelimiters()) {
    QAction* item = FPopupClipMerge->addAction(FromView(named.MergeCaption));
    item->setObjectName(FromView(named.MergeItemName));
    // The choice is copied into the lambdas, so each item keeps its own delimiter after the loop
    // moves on.
    const TDelimiterChoice choice = named.Choice;
    connect(item, &QAction::triggered, this,
            [this, choice] { FDM.Run(TActionId::ClipMerge, [this, choice] { FCommands.Merge(choice); }); });
  }
  // The command itself, under the caption that says it asks.
  QAction* another = FPopupClipMerge->addAction(FromView(kMergeAnotherCaption));
  another->setObjectName("ItemClipMerge");
  // The item that asks shows the command's own picture; the named items have none.
  another->setIcon(FDM.Action(TActionId::ClipMerge)->icon());
  // With no handler of its own, the command runs as it is, and so asks for the delimiter.
  connect(another, &QAction::triggered, this, [this] { FDM.Run(TActionId::ClipMerge); });
}

void TDelimiterMenus::BuildAutoAppend() {
  FPopupAutoAppend = std::make_unique<QMenu>();
  FPopupAutoAppend->setObjectName("PopupAutoAppend");
  auto* group = new QActionGroup(FPopupAutoAppend.get());
  group->setExclusive(true);
  size_t index = 0;
  for (const TNamedDelimiter& named : NamedDelimiters()) {
    QAction* item = FPopupAutoAppend->addAction(FromView(named.AutoAppendCaption));
    item->setObjectName(FromView(named.AutoAppendItemName));
    // An owned copy of the delimiter text, held by the lambda for as long as the item lives.
    const std::string delimiter(named.Text);
    connect(item, &QAction::triggered, this, [this, delimiter] {
      FDM.Run(TActionId::AutoAppend, [this, delimiter] { FCommands.SwitchAutoAppendOn(delimiter); });
    });
    // The named items fill the slots from 0 in table order; the other two items go to their fixed
    // slots below.
    FAutoAppendItems[index++] = item;
  }
  QAction* another = FPopupAutoAppend->addAction(FromView(kAutoAppendAnotherCaption));
  another->setObjectName("ItemAutoAppend");
  connect(another, &QAction::triggered, this, [this] { FDM.Run(TActionId::AutoAppend); });
  FAutoAppendItems[kAutoAppendAnotherItem] = another;
  QAction* disable = FPopupAutoAppend->addAction(FromView(kAutoAppendDisableCaption));
  disable->setObjectName("ItemAutoAppendDisable");
  connect(disable, &QAction::triggered, this,
          [this] { FDM.Run(TActionId::AutoAppend, [this] { FCommands.SwitchAutoAppendOff(); }); });
  FAutoAppendItems[kAutoAppendDisableItem] = disable;
  // Every slot is checkable and in one exclusive group, so at most one item shows a check mark.
  for (QAction* item : FAutoAppendItems) {
    item->setCheckable(true);
    group->addAction(item);
  }
}

void TDelimiterMenus::Update() {
  const bool merge = FDM.Action(TActionId::ClipMerge)->isEnabled();
  // Every merge item, the one that asks included, is enabled exactly when the command's own action
  // is.
  for (QAction* item : FPopupClipMerge->actions())
    item->setEnabled(merge);
  const bool autoAppend = FDM.Action(TActionId::AutoAppend)->isEnabled();
  // The slot the commands report is the one that gets the check mark; every other item is
  // unchecked.
  const size_t checked = FCommands.CheckedAutoAppendItem();
  for (size_t index = 0; index < FAutoAppendItems.size(); ++index) {
    FAutoAppendItems[index]->setEnabled(autoAppend);
    FAutoAppendItems[index]->setChecked(index == checked);
  }
}

}  // namespace velmora::commands::qt
