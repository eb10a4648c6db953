#include "components/qt/HistoryComboBox.h"

#include <QLineEdit>

#include "components/ComboHistory.h"

namespace velmora::components::qt {

THistoryComboBox::THistoryComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);  // the history decides where a text goes
  setMaxVisibleItems(kComboHistoryCount);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(12);
}

void THistoryComboBox::AddToHistory() {
  const QString text = currentText();
  const TComboHistoryChange change = PlanComboHistory(History(), text.toStdString(), maxVisibleItems());
  if (!change.Changed)
    return;
  // Rows change in place: the old spelling leaves, the text goes on top, the oldest fall off.
  if (change.RemovedIndex >= 0)
    removeItem(change.RemovedIndex);
  insertItem(0, text);
  while (count() > change.KeptCount)
    removeItem(count() - 1);
  setCurrentIndex(0);
}

std::string THistoryComboBox::Text() const {
  return currentText().toStdString();
}

void THistoryComboBox::SetText(const std::string& text) {
  setEditText(QString::fromStdString(text));
}

std::vector<std::string> THistoryComboBox::History() const {
  std::vector<std::string> items;
  items.reserve(count());
  for (int i = 0; i < count(); ++i)
    items.push_back(itemText(i).toStdString());
  return items;
}

}  // namespace velmora::components::qt
