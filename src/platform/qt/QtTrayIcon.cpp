/*
 * Drives a tray icon through QSystemTrayIcon, forwarding its activations and the menu's
 * aboutToShow to the base class's Fire callbacks. SetMenu rebuilds the single QMenu held in FMenu
 * from a tree of items, recursing through AddItems, and attaches it only when there are items.
 * SetIcon tries a file, then a theme name, then the drawn fallback image. SetActive shows the icon
 * only when a tray host is available.
 */
#include "platform/qt/QtTrayIcon.h"

#include <QCursor>
#include <QFile>
#include <QPainter>
#include <QPixmap>

namespace velmora::platform {

namespace {

// Used when the requested image cannot be loaded: a tray entry without an image is invisible.
QIcon BuiltInIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0x2e, 0x6d, 0xb4));
  painter.setPen(Qt::NoPen);
  // The one-pixel inset keeps the antialiased edge inside the 32x32 pixmap.
  painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(22);
  painter.setFont(font);
  painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("V"));
  return QIcon(pixmap);
}

}  // namespace

TQtTrayIcon::TQtTrayIcon(QObject* parent) : QObject(parent), FMenu(std::make_unique<QMenu>()) {
  FIcon.setIcon(BuiltInIcon());
  connect(&FIcon, &QSystemTrayIcon::activated, this, &TQtTrayIcon::Activated);
  connect(FMenu.get(), &QMenu::aboutToShow, this, [this] { FireMenuAboutToShow(); });
}

TQtTrayIcon::~TQtTrayIcon() {
  FIcon.hide();
  // Members are destroyed in reverse order, so FMenu goes before FIcon; detaching it here keeps
  // FIcon from holding a deleted menu.
  FIcon.setContextMenu(nullptr);
}

bool TQtTrayIcon::IsTrayAvailable() const {
  return QSystemTrayIcon::isSystemTrayAvailable();
}

bool TQtTrayIcon::SetActive(bool active) {
  if (!active) {
    FIcon.hide();
    return true;
  }
  // Hiding always succeeds; showing gives false when no tray host is present.
  if (!IsTrayAvailable())
    return false;
  FIcon.show();
  return true;
}

bool TQtTrayIcon::IsActive() const {
  return FIcon.isVisible();
}

void TQtTrayIcon::SetIcon(const std::string& icon) {
  const QString name = QString::fromStdString(icon);
  QIcon image;
  if (QFile::exists(name))
    image = QIcon(name);
  // A missing file or an image with no sizes makes the name be tried as a theme icon; a null
  // result falls back to the drawn image.
  if (image.availableSizes().isEmpty())
    image = QIcon::fromTheme(name);
  FIcon.setIcon(image.isNull() ? BuiltInIcon() : image);
}

void TQtTrayIcon::ToolTipChanged() {
  FIcon.setToolTip(QString::fromUtf8(ToolTip()));
}

void TQtTrayIcon::SetMenu(std::vector<TTrayMenuItem> items) {
  // The same QMenu is refilled (this may run from its own aboutToShow), so its submenus are freed here.
  for (QMenu* submenu : FMenu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
    submenu->deleteLater();
  FMenu->clear();
  AddItems(FMenu.get(), items);
  // An empty item list detaches the menu rather than showing an empty one.
  FIcon.setContextMenu(items.empty() ? nullptr : FMenu.get());
}

void TQtTrayIcon::AddItems(QMenu* menu, const std::vector<TTrayMenuItem>& items) {
  for (const TTrayMenuItem& item : items) {
    if (item.Separator) {
      menu->addSeparator();
      continue;
    }
    const QString caption = QString::fromUtf8(item.Caption);
    if (!item.Children.empty()) {
      // Every submenu, however deeply nested, is parented to FMenu, so SetMenu's direct-children
      // search frees them all on the next refill.
      QMenu* submenu = new QMenu(caption, FMenu.get());
      submenu->setEnabled(item.Enabled);
      AddItems(submenu, item.Children);
      menu->addMenu(submenu);
      continue;
    }
    QAction* action = menu->addAction(caption);
    action->setEnabled(item.Enabled);
    // Only checked items become checkable, so an unchecked item shows no check box.
    action->setCheckable(item.Checked);
    action->setChecked(item.Checked);
    if (item.Default) {
      QFont font = action->font();
      font.setBold(true);
      action->setFont(font);
      menu->setDefaultAction(action);
    }
    // The id is copied so the slot does not depend on the items vector after SetMenu returns.
    const int id = item.Id;
    connect(action, &QAction::triggered, this, [this, id] { FireMenuItem(id); });
  }
}

void TQtTrayIcon::Activated(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      FireClick();
      break;
    case QSystemTrayIcon::DoubleClick:
      FireDoubleClick();
      break;
    case QSystemTrayIcon::Context: {
      // Qt has opened the menu by now.
      const QPoint position = QCursor::pos();
      FireRightClick(position.x(), position.y());
      break;
    }
    default:
      break;
  }
}

}  // namespace velmora::platform
