// The tray icon over QSystemTrayIcon (the freedesktop system-tray protocol on X11). Needs a QApplication.
#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <memory>
#include <vector>

#include "platform/TrayIcon.h"

namespace velmora::platform {

class TQtTrayIcon final : public QObject, public TTrayIcon {
  Q_OBJECT

 public:
  explicit TQtTrayIcon(QObject* parent = nullptr);
  ~TQtTrayIcon() override;

  bool IsTrayAvailable() const override;
  bool SetActive(bool active) override;
  bool IsActive() const override;
  void SetIcon(const std::string& icon) override;
  void SetMenu(std::vector<TTrayMenuItem> items) override;

  // Where the tray host placed the icon, in screen coordinates; empty until it has embedded it.
  QRect Geometry() const { return FIcon.geometry(); }

 protected:
  void ToolTipChanged() override;

 private:
  void Activated(QSystemTrayIcon::ActivationReason reason);
  void AddItems(QMenu* menu, const std::vector<TTrayMenuItem>& items);

  QSystemTrayIcon FIcon;
  std::unique_ptr<QMenu> FMenu;
};

}  // namespace velmora::platform
