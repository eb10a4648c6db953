// TFormHistoryMenu: the "Maintain History List" dialog. The user reorders entries (Up, Down, or dragging
// them), removes them and opens several at once; OK makes the list equal the dialog's order, Cancel leaves
// it as it was. Keys: Alt+O, Alt+R (also Delete), Alt+U and Alt+D (also Ctrl+Up and Ctrl+Down).
#pragma once

#include <QDialog>
#include <QTreeWidget>

#include "components/HistoryMaintainList.h"

class QPushButton;

namespace velmora::components::qt {

class THistoryMenu;

class TFormHistoryMenu final : public QDialog {
  Q_OBJECT

 public:
  TFormHistoryMenu(THistoryMenu& menu, QWidget* parent = nullptr);

  QTreeWidget* List() const { return FList; }
  QPushButton* BtnOpen() const { return FBtnOpen; }
  QPushButton* BtnRemove() const { return FBtnRemove; }
  QPushButton* BtnUp() const { return FBtnUp; }
  QPushButton* BtnDown() const { return FBtnDown; }
  const THistoryMaintainList& Rows() const { return FRows; }

  void accept() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class THistoryMaintainView;
  void SelectionChanged();
  void Open();
  void RemoveSelected();
  void MoveUp();
  void MoveDown();
  void DropBefore(int row);
  // Brings the list's rows into the model's order by moving rows, and restores the selection.
  void ShowRows();

  THistoryMenu& FMenu;
  THistoryMaintainList FRows;
  QTreeWidget* FList = nullptr;
  QPushButton* FBtnOpen = nullptr;
  QPushButton* FBtnRemove = nullptr;
  QPushButton* FBtnUp = nullptr;
  QPushButton* FBtnDown = nullptr;
  bool FShowingRows = false;
};

// The dialog's list: drags of its own rows are dropped through the dialog's rule.
class THistoryMaintainView final : public QTreeWidget {
  Q_OBJECT

 public:
  explicit THistoryMaintainView(TFormHistoryMenu& form);

 protected:
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  TFormHistoryMenu& FForm;
};

}  // namespace velmora::components::qt
