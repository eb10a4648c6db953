// The icons of folder and clip rows: the style's own pictures, for closed and open folders, at the sizes the
// lists draw.
#include "shell/qt/ItemIcons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyle>

namespace velmora::shell::qt {
namespace {

QImage Picture(const QIcon& icon, int size, QIcon::State state) {
  return icon.pixmap(QSize(size, size), QIcon::Normal, state)
      .toImage()
      .convertToFormat(QImage::Format_ARGB32);
}

TEST(ItemIconsTest, AreTheStylesPicturesForEveryStateAndSize) {
  struct TCase {
    bool Folder;
    QStyle::StandardPixmap Standard;
    QIcon::State State;
  };
  const TCase cases[] = {
      {false, QStyle::SP_FileIcon, QIcon::Off},
      {true, QStyle::SP_DirIcon, QIcon::Off},
      {true, QStyle::SP_DirIcon, QIcon::On},  // an expanded folder
  };
  for (const TCase& test : cases) {
    const QIcon ours = ItemIcon(test.Folder);
    const QIcon style = QApplication::style()->standardIcon(test.Standard);
    for (const int size : {16, 32}) {
      SCOPED_TRACE(testing::Message()
                   << "folder " << test.Folder << " open " << (test.State == QIcon::On) << " size " << size);
      const QImage expected = Picture(style, size, test.State);
      ASSERT_FALSE(expected.isNull());
      EXPECT_EQ(Picture(ours, size, test.State), expected);
    }
  }
  // Folders and clips differ, and so do open and closed folders where the pictures are the built-in ones
  // (a desktop icon theme, set once the program's window exists, may have one folder picture for both).
  EXPECT_NE(Picture(ItemIcon(true), 16, QIcon::Off), Picture(ItemIcon(false), 16, QIcon::Off));
  if (!QIcon::hasThemeIcon(QStringLiteral("folder"))) {
    EXPECT_NE(Picture(ItemIcon(true), 16, QIcon::Off), Picture(ItemIcon(true), 16, QIcon::On));
  }
}

}  // namespace
}  // namespace velmora::shell::qt
