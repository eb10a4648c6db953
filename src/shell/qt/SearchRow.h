// The search box row below a page's clip panel: "Search:", the history combo box and room for the Search
// Backward, Search Forward and Filter buttons, which the window adds from its commands.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QHBoxLayout;
class QLabel;

namespace velmora::components::qt {
class THistoryComboBox;
}

namespace velmora::shell::qt {

class TSearchRow : public QWidget {
  Q_OBJECT

 public:
  explicit TSearchRow(QWidget* parent = nullptr);

  components::qt::THistoryComboBox* ComboSearch() const { return FComboSearch; }
  std::string Text() const;
  // Shows a text and the drop-down list without telling textTyped.
  void Show(const std::string& text, const std::vector<std::string>& history);
  // Puts the buttons after the box.
  void AddButtons(QWidget* buttons);

 signals:
  // The user changed the box's text (typing, or choosing from the drop-down list).
  void textTyped(const std::string& text);
  // Enter was pressed in the box.
  void searchRequested();

 private:
  bool FShowing = false;
  QHBoxLayout* FLayout = nullptr;
  QLabel* FLabelSearch = nullptr;
  components::qt::THistoryComboBox* FComboSearch = nullptr;
};

}  // namespace velmora::shell::qt
