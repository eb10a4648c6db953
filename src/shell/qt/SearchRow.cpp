/*
 * Builds the search row: a label, the history combo box and the space for the buttons. Edits to
 * the box become textTyped and Enter becomes searchRequested. FShowing marks the updates Show
 * makes, so they are not reported as typing.
 */
#include "shell/qt/SearchRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "components/qt/HistoryComboBox.h"
#include "shell/qt/FrameClipHistory.h"

namespace velmora::shell::qt {

TSearchRow::TSearchRow(QWidget* parent) : QWidget(parent) {
  FLayout = new QHBoxLayout(this);
  FLayout->setContentsMargins(4, 0, 4, 4);
  FLabelSearch = new QLabel(tr("&Search:"), this);
  FComboSearch = new components::qt::THistoryComboBox(this);
  FComboSearch->setObjectName("ComboSearch");
  FComboSearch->setToolTip(tr("Text to search for or filter with"));
  FComboSearch->setStatusTip(FComboSearch->toolTip());
  // The buddy makes the label's Alt+S shortcut focus the box.
  FLabelSearch->setBuddy(FComboSearch);
  FLayout->addWidget(FLabelSearch);
  FLayout->addWidget(FComboSearch, 1);
  connect(FComboSearch, &QComboBox::editTextChanged, this, [this](const QString& text) {
    // Edits made by Show are not the user's.
    if (!FShowing)
      emit textTyped(ToUtf8(text));
  });
  connect(FComboSearch->lineEdit(), &QLineEdit::returnPressed, this, &TSearchRow::searchRequested);
}

std::string TSearchRow::Text() const {
  return ToUtf8(FComboSearch->currentText());
}

void TSearchRow::Show(const std::string& text, const std::vector<std::string>& history) {
  FShowing = true;
  // Clearing and refilling the list can change the edit text, which is why FShowing is set before
  // this step.
  if (FComboSearch->History() != history) {
    FComboSearch->clear();
    for (const std::string& entry : history)
      FComboSearch->addItem(FromUtf8(entry));
  }
  if (Text() != text) {
    // Only a different text is set, so the caret stays where the user is typing.
    FComboSearch->setEditText(FromUtf8(text));
  }
  FShowing = false;
}

void TSearchRow::AddButtons(QWidget* buttons) {
  FLayout->addWidget(buttons);
}

}  // namespace velmora::shell::qt
