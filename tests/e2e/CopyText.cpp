// Puts a text on the clipboard with extra formats, as another application would, and serves it until it is
// killed or another owner takes the clipboard. Used for contents xclip cannot offer in one go, such as a
// password manager's text with its hint.
//
//   velmora_e2e_copy_text TEXT [FORMAT VALUE]...
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: %s TEXT [FORMAT VALUE]...\n", argv[0]);
    return 2;
  }
  QApplication application(argc, argv);
  auto* data = new QMimeData;
  data->setText(QString::fromUtf8(argv[1]));
  for (int i = 2; i + 1 < argc; i += 2)
    data->setData(QString::fromUtf8(argv[i]), QByteArray(argv[i + 1]));
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->setMimeData(data, QClipboard::Clipboard);
  // Served until another application owns the clipboard.
  QObject::connect(clipboard, &QClipboard::changed, &application, [clipboard](QClipboard::Mode mode) {
    if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
      QApplication::quit();
  });
  std::printf("copied\n");
  std::fflush(stdout);
  return QApplication::exec();
}
