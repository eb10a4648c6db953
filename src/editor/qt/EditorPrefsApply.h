// Pushing the editor preferences into an editor control: its font, its carets, and the rest of its look.
#pragma once

#include <QFont>

#include "components/FontRecord.h"
#include "shell/VelmoraPrefs.h"

namespace velmora::editor::qt {

class TQvCustomEditorControl;

// The Qt font of a stored font record. A Windows font name, or one not installed, is replaced by the
// installed face the settings choose for its kind (sans-serif or fixed pitch), so settings from another
// system still give a readable editor.
QFont FontOfRecord(const components::TQvFontData& record, const shell::TVelmoraPrefs& prefs);

// A hex editor takes FontBinary and ColorBinary, a text editor FontText and ColorText.
void ApplyEditorFont(TQvCustomEditorControl& control, const shell::TVelmoraPrefs& prefs);
// New carets by CaretWindows, CaretBlinking, CaretShape and the caret colours; the old ones are freed.
// CaretShape 2 follows the control's overwrite mode, so hosts call this again when the mode changes.
void ApplyCaretPrefs(TQvCustomEditorControl& control, const shell::TVelmoraPrefs& prefs);
// In one update of the control: the carets, the font, the background colour, visible spaces and paragraph
// marks, and persistent selections.
void ApplyEditorPrefs(TQvCustomEditorControl& control, const shell::TVelmoraPrefs& prefs);

}  // namespace velmora::editor::qt
