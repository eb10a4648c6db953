// Bytes of a text cell to the characters drawn for them.
#include "editor/qt/ShownText.h"

#include "model/Utf8.h"

namespace velmora::editor::qt {

namespace {

constexpr char16_t kReplacementCharacter = 0xFFFD;
constexpr char16_t kControlPictures = 0x2400;
constexpr char16_t kDeletePicture = 0x2421;

}  // namespace

// Each step decodes one sequence and advances by its length. No sequence gives more UTF-16 units
// than it has bytes, so reserving one unit per byte covers the whole result.
QString ShownText(std::string_view bytes) {
  QString shown;
  shown.reserve(static_cast<qsizetype>(bytes.size()));
  for (size_t at = 0; at < bytes.size();) {
    const model::TUtf8Char ch = model::DecodeUtf8At(bytes, at);
    at += ch.Length;
    if (!ch.Valid)
      shown += QChar(kReplacementCharacter);
    else if (ch.CodePoint < 0x20)
      shown += QChar(static_cast<char16_t>(kControlPictures + ch.CodePoint));
    else if (ch.CodePoint == 0x7F)
      shown += QChar(kDeletePicture);
    else if (ch.CodePoint < 0x10000)
      shown += QChar(static_cast<char16_t>(ch.CodePoint));
    else
      shown += QString::fromUcs4(&ch.CodePoint, 1);
  }
  return shown;
}

std::string Utf8Of(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  // The length comes from the QByteArray, so NUL bytes are kept.
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace velmora::editor::qt
