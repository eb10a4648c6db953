// The Limit Line Length dialog: the longest line to allow, and whether the lines are left ragged or
// justified between both margins. Made on first use and kept for the run, so it opens with the last choice.
#pragma once

#include <QDialog>

#include "commands/TextTransformCommands.h"

class QPushButton;
class QRadioButton;
class QSpinBox;

namespace velmora::commands::qt {

class TFormFormatLimitLine final : public QDialog {
  Q_OBJECT

 public:
  explicit TFormFormatLimitLine(QWidget* parent = nullptr);

  void SetLimit(const TLineLimit& limit);
  TLineLimit Limit() const;

  QSpinBox* SpinMaxLineLength() const { return FSpinMaxLineLength; }
  QRadioButton* RadioAlignLeft() const { return FRadioAlignLeft; }
  QRadioButton* RadioAlignBoth() const { return FRadioAlignBoth; }
  QPushButton* BtnOK() const { return FBtnOK; }

 private:
  QSpinBox* FSpinMaxLineLength = nullptr;
  QRadioButton* FRadioAlignLeft = nullptr;
  QRadioButton* FRadioAlignBoth = nullptr;
  QPushButton* FBtnOK = nullptr;
};

}  // namespace velmora::commands::qt
