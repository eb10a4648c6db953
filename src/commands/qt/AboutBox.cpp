#include "commands/qt/AboutBox.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

#include "commands/ProductInfo.h"

// The picture lives in this library's resource file; a static library needs it initialised by name.
static void InitAboutResources() {
  Q_INIT_RESOURCE(about);
}

namespace velmora::commands::qt {

TAboutBox::TAboutBox(std::function<void()> openWebSite, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), FOpenWebSite(std::move(openWebSite)) {
  setObjectName("AboutBox");
  setWindowTitle(tr("About Velmora"));
  setFixedSize(kAboutPictureWidth, kAboutPictureHeight);

  InitAboutResources();
  auto* image = new QLabel(this);
  image->setObjectName("Image");
  image->setPixmap(QPixmap(":/velmora/about/about.png"));
  image->setGeometry(0, 0, kAboutPictureWidth, kAboutPictureHeight);
  // Presses go to the box, which decides by where they landed.
  image->setAttribute(Qt::WA_TransparentForMouseEvents);

  FLabelVersion = new QLabel(QString::fromStdString(AboutVersionLine()), this);
  FLabelVersion->setObjectName("LabelVersion");
  QFont font("Tahoma");
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(10);
  FLabelVersion->setFont(font);
  FLabelVersion->setStyleSheet("color: white; background: transparent;");
  FLabelVersion->setAttribute(Qt::WA_TranslucentBackground);
  FLabelVersion->setAttribute(Qt::WA_TransparentForMouseEvents);
  FLabelVersion->move(32, 192);
  FLabelVersion->adjustSize();
}

void TAboutBox::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (AboutPressOpensWebSite(at.x(), at.y())) {
    if (FOpenWebSite)
      FOpenWebSite();
  } else {
    reject();
  }
  event->accept();
}

void TAboutBox::showEvent(QShowEvent* event) {
  // Centred on the screen, not on the window that opened it.
  if (const QScreen* screen =
          parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
  QDialog::showEvent(event);
}

}  // namespace velmora::commands::qt
