// The delimiter dialog of Merge Clips and of Auto Append (the two differ only in their texts and where they
// keep their recently used delimiters): radio buttons for the named delimiters, an editor for any other
// text, line breaks included, and a menu of the delimiters typed before. Made on first use and kept for
// the run, so the choice and the typed text stay between uses.
#pragma once

#include <QDialog>
#include <string>

#include "commands/Delimiters.h"
#include "components/HistoryList.h"
#include "editor/Undo.h"

class QMenu;
class QPushButton;
class QRadioButton;

namespace velmora::platform {
class THive;
}
namespace velmora::editor::qt {
class TQvStringEditorControl;
}

namespace velmora::commands::qt {

class TFormDelimiter final : public QDialog {
  Q_OBJECT

 public:
  // Hive keeps the recent list; may be null (nothing is kept between runs). It must outlive the dialog.
  TFormDelimiter(TDelimiterDialogKind kind, platform::THive* hive, QWidget* parent = nullptr);
  ~TFormDelimiter() override;

  // Remembers the key and loads the recent list from it.
  void SetRegistryKey(std::string key);
  // The delimiter of the checked radio button; the editor's text for Other characters.
  std::string Delimiter() const;
  components::THistoryList& Recent() { return FRecent; }

  QRadioButton* Radio(TDelimiterChoice choice) const { return FRadios[static_cast<size_t>(choice)]; }
  editor::qt::TQvStringEditorControl* EditOther() const { return FEditOther; }
  QPushButton* BtnRecent() const { return FBtnRecent; }
  QMenu* PopupRecent() const { return FPopupRecent; }
  // The user chose an entry of the recent list: its text goes into the editor.
  void HistoryMenuHistory(int index);

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RebuildRecentMenu();
  void StoreRecent();

  platform::THive* FHive;
  std::string FRegistryKey;
  components::THistoryList FRecent;
  editor::TUndo FUndo;
  std::array<QRadioButton*, 6> FRadios{};
  editor::qt::TQvStringEditorControl* FEditOther = nullptr;
  QPushButton* FBtnRecent = nullptr;
  QMenu* FPopupRecent = nullptr;
};

}  // namespace velmora::commands::qt
