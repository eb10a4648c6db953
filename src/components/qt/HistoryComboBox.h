// THistoryComboBox: an editable combo box whose drop-down list holds the texts entered last, newest first,
// as many as its drop-down shows (8 unless set otherwise). The owner calls AddToHistory when a text is used,
// for example when a search starts.
#pragma once

#include <QComboBox>
#include <string>
#include <vector>

namespace velmora::components::qt {

class THistoryComboBox final : public QComboBox {
  Q_OBJECT

 public:
  explicit THistoryComboBox(QWidget* parent = nullptr);

  // Puts the current text at the top of the list (see AddToComboHistory) and selects it.
  void AddToHistory();
  std::string Text() const;
  void SetText(const std::string& text);
  std::vector<std::string> History() const;
};

}  // namespace velmora::components::qt
