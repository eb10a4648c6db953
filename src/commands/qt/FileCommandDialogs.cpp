#include "commands/qt/FileCommandDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

#include "commands/CollectionFileCommands.h"
#include "components/qt/Messenger.h"
#include "platform/XdgFolders.h"

namespace velmora::commands::qt {

namespace {

QString Qs(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A collection name typed without ".vmc" gets it while the collection filter is chosen, also when it has
// a dot of its own ("My.Notes"), before the dialog checks whether it would overwrite a file.
class TCollectionFileDialog final : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const QStringList files = selectedFiles();
    if (acceptMode() == QFileDialog::AcceptSave && files.size() == 1 &&
        selectedNameFilter() == CollectionFileFilters().constFirst()) {
      const QString named = QString::fromStdString(WithCollectionExtension(files.constFirst().toStdString()));
      if (named != files.constFirst())
        selectFile(named);
    }
    QFileDialog::accept();
  }
};

// The options all three dialogs share: the collection filter, the default extension, resizable, and the
// folder of the file chosen last in this run (at first the user's documents folder, not the folder the
// program happened to be started from).
void Prepare(QFileDialog& dialog, const QString& lastFolder) {
  dialog.setDirectory(lastFolder.isEmpty() ? Qs(platform::DocumentsFolder()) : lastFolder);
  dialog.setNameFilters(CollectionFileFilters());
  dialog.setDefaultSuffix("vmc");
  dialog.setSizeGripEnabled(true);
}

}  // namespace

QStringList CollectionFileFilters() {
  return {QStringLiteral("Velmora Collection (*.vmc)"), QStringLiteral("All files (*)")};
}

void TFileCommandDialogs::Restore() {
  if (FHooks.Restore)
    FHooks.Restore();
}

std::vector<std::string> TFileCommandDialogs::AskOpenFiles() {
  QFileDialog dialog(&FWindow, QString::fromUtf8(kOpenDialogTitle));
  Prepare(dialog, FLastFolder);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  std::vector<std::string> files;
  if (dialog.exec() != QDialog::Accepted)
    return files;
  for (const QString& file : dialog.selectedFiles())
    files.push_back(file.toStdString());
  FLastFolder = dialog.directory().absolutePath();
  return files;
}

std::optional<std::string> TFileCommandDialogs::AskSaveName(TSaveDialogKind kind,
                                                            const std::string& initialPath) {
  TCollectionFileDialog dialog(
      &FWindow, QString::fromUtf8(kind == TSaveDialogKind::Save ? kSaveDialogTitle : kRenameDialogTitle));
  Prepare(dialog, FLastFolder);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);  // the folder must exist; overwriting is confirmed
  if (!initialPath.empty()) {
    const QFileInfo initial(Qs(initialPath));
    dialog.setDirectory(initial.absolutePath());
    dialog.selectFile(initial.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  FLastFolder = dialog.directory().absolutePath();
  return dialog.selectedFiles().constFirst().toStdString();
}

int TFileCommandDialogs::ShowMessage(const components::TMessengerSettings& box) {
  components::qt::TMessenger messenger(&FWindow, box);
  return messenger.Execute();
}

void TFileCommandDialogs::ShowNotice(const std::string& message) {
  if (FHooks.ShowNotice)
    FHooks.ShowNotice(message);
}

bool TFileCommandDialogs::UserPresent() const {
  return FWindow.isActiveWindow() && QApplication::activeModalWidget() == nullptr;
}

model::TClipFile* TFileCommandDialogs::AllCollectionsView() {
  return FHooks.AllCollectionsView ? FHooks.AllCollectionsView() : nullptr;
}

}  // namespace velmora::commands::qt
