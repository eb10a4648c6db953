// Which active window becomes the paste target of the tray commands.
#include "platform/PasteTarget.h"

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

struct TFollowCase {
  const char* Name;
  TWindowInfo Window;
  bool Follows;
};

// The context stands for our own application: current target 0x300, own windows 0x100 and 0x101,
// own process 42. Only two rows follow. A zero window, the current target, our own windows and
// process 42 are refused. So are an empty class, shell and panel classes even when written in
// lower case, and the desktop, dock, dialog and notification types. A dialog type wins even when
// NORMAL is listed beside it.
TEST(PasteTargetTest, FollowsWindowsOfOtherApplicationsOnly) {
  const TPasteTargetContext context{/*CurrentTarget=*/0x300, /*OwnWindows=*/{0x100, 0x101},
                                    /*OwnProcessId=*/42};
  // Each window is given as id, class, title, type atoms and process id. "our main window" has
  // process 0, so only its id among our own windows refuses it.
  const TFollowCase rows[] = {
      {"a text editor", {0x400, "Gedit", "notes.txt", {"_NET_WM_WINDOW_TYPE_NORMAL"}, 7}, true},
      {"a window without type or process", {0x401, "XTerm", "bash", {}, 0}, true},
      {"the current target again", {0x300, "Gedit", "notes.txt", {}, 7}, false},
      {"no window", {0, "Gedit", "", {}, 7}, false},
      {"our main window", {0x100, "Velmora", "Velmora", {}, 0}, false},
      {"a dialog of our process", {0x555, "Velmora", "Preferences", {}, 42}, false},
      {"an empty class", {0x402, "", "untitled", {}, 7}, false},
      {"the Windows taskbar, any case", {0x403, "shell_traywnd", "", {}, 7}, false},
      {"a Windows dialog class", {0x404, "#32770", "Open", {}, 7}, false},
      {"the Windows desktop", {0x405, "Progman", "Program Manager", {}, 7}, false},
      {"a tray volume pop-up", {0x406, "Tray Volume", "", {}, 7}, false},
      {"a Linux panel", {0x407, "Xfce4-panel", "xfce4-panel", {}, 7}, false},
      {"a tray host", {0x408, "trayer", "panel", {}, 7}, false},
      {"a desktop window by type", {0x409, "Nautilus", "Desktop", {"_NET_WM_WINDOW_TYPE_DESKTOP"}, 7}, false},
      {"a dock by type", {0x40A, "Mypanel", "", {"_NET_WM_WINDOW_TYPE_DOCK"}, 7}, false},
      {"a file-open dialog of another program",
       {0x40B, "Gedit", "Open", {"_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_NORMAL"}, 7},
       false},
      {"a notification", {0x40C, "Notify", "", {"_NET_WM_WINDOW_TYPE_NOTIFICATION"}, 7}, false},
  };
  // SCOPED_TRACE puts the row's name on any failure, and EXPECT_EQ lets the loop go on through the
  // remaining rows.
  for (const TFollowCase& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(ShouldFollowWindow(row.Window, context), row.Follows);
  }
}

// The empty context has no process id, and the window's process id is 0 as well. That zero is not
// taken as a match with our own process, so the window is followed.
TEST(PasteTargetTest, WithoutAProcessIdTheProcessCheckIsSkipped) {
  const TWindowInfo window{0x400, "Gedit", "notes", {}, 0};
  EXPECT_TRUE(ShouldFollowWindow(window, TPasteTargetContext{}));
}

}  // namespace
}  // namespace velmora::platform
