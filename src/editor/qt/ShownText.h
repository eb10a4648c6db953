// How the bytes of a text cell become the characters a Qt font draws and measures.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace velmora::editor::qt {

// Valid UTF-8 is taken as it is. A byte that starts no valid sequence becomes U+FFFD, so it is shown and
// measured as one distinct character and never dropped. Control bytes (the engine expands TABs itself)
// become their Control Pictures (U+2400 + byte, U+2421 for DEL): a character without a glyph of its own
// would measure 0 pixels and leave the caret standing on it invisibly.
QString ShownText(std::string_view bytes);

// Text from Qt (typed, composed, dropped) as the UTF-8 bytes the engine edits.
std::string Utf8Of(const QString& text);

}  // namespace velmora::editor::qt
