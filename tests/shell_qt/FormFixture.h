// The main window on the fakes of one application context, started with the fixed pages only.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/fake/FakeTrayIcon.h"
#include "shell/qt/ClipItemModel.h"
#include "shell/qt/FormVelmora.h"
#include "shell/qt/SheetHistory.h"

namespace velmora::shell::qt {

class TFormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // No Getting Started collection in the scratch folder: the fixed pages only.
    Form = std::make_unique<TFormVelmora>(Fixture.Context, Tray, Fixture.Folder.PathOf("program") + "/");
    Fixture.PlatformClipboard.SetChangeHandler([this] { Form->ClipboardChanged(); });
    Form->resize(720, 400);
    Form->Start(false, {});
  }

  // The captions the ClipHistory list shows, top first.
  QStringList HistoryRows() const {
    QStringList rows;
    const TClipItemModel* model = Form->SheetHistory()->Model();
    for (int row = 0; row < model->rowCount(); ++row)
      rows << model->index(row, 0).data().toString();
    return rows;
  }

  // Drops these files on Target as the desktop would (enter, then drop); false when the window refuses
  // the drag.
  static bool DropFiles(QWidget& target, const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths)
      urls << QUrl::fromLocalFile(QString::fromStdString(path));
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    if (!enter.isAccepted())
      return false;
    QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &dropped);
    return true;
  }

  testing::TShellFixture Fixture;
  platform::TFakeTrayIcon Tray;
  std::unique_ptr<TFormVelmora> Form;
};

}  // namespace velmora::shell::qt
