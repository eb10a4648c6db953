// How a window asks for help without knowing who shows it: the help context travels as a property of
// widgets and actions (read when the user presses F1) or in an event a Help button sends to its own
// window. The program's help desk watches the application's events and opens the page; without one,
// nothing happens.
#pragma once

#include <QEvent>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace velmora::components::qt {

class THelpRequestEvent final : public QEvent {
 public:
  explicit THelpRequestEvent(int context) : QEvent(Type()), FContext(context) {}
  static QEvent::Type Type();
  int Context() const { return FContext; }

 private:
  int FContext;
};

// Sends the request for Context to From (a dialog or control); true when the help desk took it.
bool RequestHelp(QObject* from, int context);

// The help context of a window or control, which F1 shows while the focus is in it.
void SetHelpContext(QWidget* widget, int context);
// The context of Widget or of the nearest widget around it that has one; 0 when none has.
int HelpContextOf(const QWidget* widget);

// The command an action runs, as the index of its id, so F1 over a menu item finds its page.
void SetHelpAction(QAction* action, int actionIndex);
// -1 when the action runs no command.
int HelpActionOf(const QAction* action);

// The help context Menu gives one of its items when it differs from the item's command's (the action is
// shared with other menus, so the context is kept on the menu); 0 when it gives none.
void SetMenuItemHelpContext(QMenu* menu, const QAction* item, int context);
int MenuItemHelpContext(const QMenu* menu, const QAction* item);

}  // namespace velmora::components::qt
