/*
 * Help contexts are stored as Qt dynamic properties, and help requests are delivered as events.
 * Contexts go on widgets, command indexes go on actions, and per-menu overrides go on the menu
 * under a key built from the item's command index. RequestHelp sends a custom event synchronously
 * and reports whether anything accepted it.
 */
#include "components/qt/HelpRequest.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QVariant>
#include <QWidget>

namespace velmora::components::qt {

namespace {

constexpr char kContextProperty[] = "velmoraHelpContext";
constexpr char kActionProperty[] = "velmoraHelpAction";

QByteArray MenuItemProperty(const QAction* item) {
  // One property per command index, for example the context property's name followed by ":5". An
  // item with no command uses the index -1.
  return QByteArray(kContextProperty) + ":" + QByteArray::number(HelpActionOf(item));
}

}  // namespace

QEvent::Type THelpRequestEvent::Type() {
  // Registered once, on the first call, so every event of this kind shares one type.
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

bool RequestHelp(QObject* from, int context) {
  THelpRequestEvent request(context);
  // Events start out accepted, so the flag is cleared; only a handler that accepts the event makes
  // the result true.
  request.setAccepted(false);
  QCoreApplication::sendEvent(from, &request);
  return request.isAccepted();
}

void SetHelpContext(QWidget* widget, int context) {
  widget->setProperty(kContextProperty, context);
}

int HelpContextOf(const QWidget* widget) {
  // Walks up through the parents and stops at the first non-zero context.
  for (; widget != nullptr; widget = widget->parentWidget()) {
    const int context = widget->property(kContextProperty).toInt();
    if (context != 0)
      return context;
  }
  return 0;
}

void SetHelpAction(QAction* action, int actionIndex) {
  action->setProperty(kActionProperty, actionIndex);
}

int HelpActionOf(const QAction* action) {
  const QVariant index = action != nullptr ? action->property(kActionProperty) : QVariant();
  return index.isValid() ? index.toInt() : -1;
}

void SetMenuItemHelpContext(QMenu* menu, const QAction* item, int context) {
  menu->setProperty(MenuItemProperty(item).constData(), context);
}

int MenuItemHelpContext(const QMenu* menu, const QAction* item) {
  return item != nullptr ? menu->property(MenuItemProperty(item).constData()).toInt() : 0;
}

}  // namespace velmora::components::qt
