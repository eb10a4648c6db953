/*
 * The Limit Line Length dialog: a spin box for the column count, bounded by TLineLimit's least and
 * most, and two radio buttons for ragged or justified lines. SetLimit loads a TLineLimit into the
 * controls and Limit reads one back, so the caller fills the dialog before running it and reads
 * the result after OK. The constructor loads a default TLineLimit.
 */
#include "commands/qt/FormFormatLimitLine.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "commands/ActionTable.h"
#include "components/qt/HelpRequest.h"

namespace velmora::commands::qt {

TFormFormatLimitLine::TFormFormatLimitLine(QWidget* parent) : QDialog(parent) {
  setObjectName("FormFormatLimitLine");
  setWindowTitle(tr("Limit Line Length"));
  // F1 here explains the command that opened the dialog.
  components::qt::SetHelpContext(this, ActionInfo(TActionId::FormatLimitLine).HelpContext);
  auto* layout = new QVBoxLayout(this);

  auto* lengthRow = new QHBoxLayout;
  auto* label = new QLabel(tr("&Maximum number of characters per line:"), this);
  FSpinMaxLineLength = new QSpinBox(this);
  FSpinMaxLineLength->setObjectName("SpinMaxLineLength");
  // Values outside the range cannot be entered.
  FSpinMaxLineLength->setRange(TLineLimit::kLeast, TLineLimit::kMost);
  // The label's Alt+M key puts the focus in the spin box.
  label->setBuddy(FSpinMaxLineLength);
  lengthRow->addWidget(label);
  lengthRow->addWidget(FSpinMaxLineLength);
  lengthRow->addStretch();
  layout->addLayout(lengthRow);

  // The two buttons share a parent, so Qt makes them exclusive: checking one unchecks the other.
  FRadioAlignLeft = new QRadioButton(tr("Align text to the left margin  (do not insert any spaces)"), this);
  FRadioAlignLeft->setObjectName("RadioAlignLeft");
  FRadioAlignBoth =
      new QRadioButton(tr("Justify text between both margins  (adding spaces as needed)"), this);
  FRadioAlignBoth->setObjectName("RadioAlignBoth");
  layout->addWidget(FRadioAlignLeft);
  layout->addWidget(FRadioAlignBoth);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  FBtnOK = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  SetLimit(TLineLimit{});
  // The dialog opens ready to type the length.
  FSpinMaxLineLength->setFocus();
}

void TFormFormatLimitLine::SetLimit(const TLineLimit& limit) {
  FSpinMaxLineLength->setValue(limit.Columns);
  (limit.Justify ? FRadioAlignBoth : FRadioAlignLeft)->setChecked(true);
  // The whole number is selected, so typed digits replace it.
  FSpinMaxLineLength->selectAll();
}

TLineLimit TFormFormatLimitLine::Limit() const {
  // A value typed but not yet confirmed with Enter counts as well.
  FSpinMaxLineLength->interpretText();
  // Columns come from the spin box and Justify from the both-margins button.
  return {FSpinMaxLineLength->value(), FRadioAlignBoth->isChecked()};
}

}  // namespace velmora::commands::qt
