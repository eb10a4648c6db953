// A page's sheet and its remembered focus.
#include "components/qt/QvTabSheet.h"

#include <QApplication>
#include <QVBoxLayout>

namespace velmora::components::qt {

TQvTabSheetWidget::TQvTabSheetWidget(QWidget* content, QWidget* parent) : QWidget(parent), FContent(content) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (content)
    layout->addWidget(content);
  setAutoFillBackground(false);
  hide();
}

TQvTabSheetWidget::~TQvTabSheetWidget() {
  if (FOnDestroyed)
    FOnDestroyed(this);
}

void TQvTabSheetWidget::StoreActiveControl() {
  QWidget* focused = QApplication::focusWidget();
  if (focused && isAncestorOf(focused))
    FActiveControl = focused;
}

void TQvTabSheetWidget::FocusActiveControl() {
  if (FActiveControl && FActiveControl->isEnabled() && isAncestorOf(FActiveControl)) {
    FActiveControl->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The first control on the sheet that takes the focus from the keyboard.
  for (QWidget* child : findChildren<QWidget*>()) {
    if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && child->isVisibleTo(this)) {
      child->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

}  // namespace velmora::components::qt
