// TAboutBox: the borderless box of About Velmora, centred on the screen and filled by the program's
// picture with the version line over it. A press on the lower right of the picture opens the web site,
// a press anywhere else or Esc closes the box. Made for one showing and destroyed afterwards.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;

namespace velmora::commands::qt {

class TAboutBox final : public QDialog {
  Q_OBJECT

 public:
  // OpenWebSite opens the product web site (its errors are the caller's to show).
  explicit TAboutBox(std::function<void()> openWebSite, QWidget* parent = nullptr);

  QLabel* LabelVersion() const { return FLabelVersion; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  std::function<void()> FOpenWebSite;
  QLabel* FLabelVersion = nullptr;
};

}  // namespace velmora::commands::qt
