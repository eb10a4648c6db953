/*
 * Adds a Collection menu to the main window's menu bar whose items call slots of the Qt command
 * object, with the object's PopupOpen menu as the Reopen submenu. Enabling is tied to the menu
 * being open: on aboutToShow, Save As, Rename, Close and Delete take the core commands' answers
 * for the page shown, and on aboutToHide all four are enabled again.
 */
#include "commands/qt/FileCommandsMenu.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "commands/qt/CollectionFileCommandsQt.h"

namespace velmora::commands::qt {

void InstallFileCommandsMenu(QMainWindow& window, TCollectionFileCommandsQt& commands) {
  QMenu* menu = window.menuBar()->addMenu(QObject::tr("&Collection"));
  TCollectionFileCommands& core = commands.Commands();
  menu->addAction(QObject::tr("&New Collection"), QKeySequence(QStringLiteral("Ctrl+N")), &commands,
                  &TCollectionFileCommandsQt::New);
  menu->addAction(QObject::tr("&Open Collection..."), QKeySequence(QStringLiteral("Ctrl+O")), &commands,
                  &TCollectionFileCommandsQt::Open);
  // addMenu returns the action that opens the submenu, and that action carries the caption.
  QAction* reopen = menu->addMenu(commands.PopupOpen());
  reopen->setText(QObject::tr("R&eopen Collection"));
  QAction* saveAs =
      menu->addAction(QObject::tr("&Save Collection As..."), QKeySequence(QStringLiteral("Ctrl+S")),
                      &commands, &TCollectionFileCommandsQt::SaveAs);
  QAction* rename = menu->addAction(QObject::tr("&Rename / Move Collection..."), &commands,
                                    &TCollectionFileCommandsQt::Rename);
  QAction* close = menu->addAction(QObject::tr("&Close Collection"), QKeySequence(QStringLiteral("Ctrl+W")),
                                   &commands, &TCollectionFileCommandsQt::Close);
  QAction* remove =
      menu->addAction(QObject::tr("&Delete Collection"), &commands, &TCollectionFileCommandsQt::Delete);
  // Enabled for the page shown when the menu opens; a key runs the command, which checks the page itself.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [&core, saveAs, rename, close, remove] {
    saveAs->setEnabled(core.CanSaveAs());
    for (QAction* action : {rename, close, remove})
      action->setEnabled(core.CanRenameCloseDelete());
  });
  // With the menu closed, Ctrl+S and Ctrl+W must still reach their slots; a disabled action would
  // swallow the key.
  QObject::connect(menu, &QMenu::aboutToHide, menu, [saveAs, rename, close, remove] {
    for (QAction* action : {saveAs, rename, close, remove})
      action->setEnabled(true);
  });
  menu->addSeparator();
  // Maintain is never disabled: it is not among the actions the two handlers switch.
  menu->addAction(QObject::tr("&Maintain Reopen List..."), &commands, &TCollectionFileCommandsQt::Maintain);
}

}  // namespace velmora::commands::qt
