// A small Qt text window of another process for the end-to-end tests: keys typed or pasted into it end up
// in a file, written anew (through a rename) after every change.
//   velmora_e2e_text_target OUTPUT-FILE
// Prints "window 0x..." once the window is shown.
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velmora_e2e_text_target OUTPUT-FILE\n";
    return 2;
  }
  const QString output = QString::fromLocal8Bit(argv[1]);
  QApplication::setApplicationName("velmora-e2e-target");
  QApplication app(argc, argv);
  QPlainTextEdit editor;
  editor.setWindowTitle(QString::fromUtf8("Velmora target \u00e9"));
  editor.resize(400, 300);
  QObject::connect(&editor, &QPlainTextEdit::textChanged, [&] {
    QFile file(output + ".new");
    if (file.open(QIODevice::WriteOnly)) {
      file.write(editor.toPlainText().toUtf8());
      file.close();
      QFile::remove(output);
      QFile::rename(output + ".new", output);
    }
  });
  editor.show();
  QTimer::singleShot(0, &editor, [&] {
    char id[32];
    std::snprintf(id, sizeof id, "0x%08llx", static_cast<unsigned long long>(editor.winId()));
    std::cout << "window " << id << std::endl;
  });
  return app.exec();
}
