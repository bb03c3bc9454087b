// The standard menu item lists.
#include "framework/menus/std_menu_items.h"

#include "framework/terminal/key_codes.h"

// Builds the three menus anew on each call and returns them by value, each entry tying a label
// with a ~marked~ letter to a command, a key code and a help context.
TMenu StdFileMenuItems() {
  return TMenu{
      TMenuItem("~N~ew", cmNew, kbNoKey, hcNew),
      TMenuItem("~O~pen...", cmOpen, kbF3, hcOpen, "F3"),
      TMenuItem("~S~ave", cmSave, kbF2, hcSave, "F2"),
      TMenuItem("S~a~ve as...", cmSaveAs, kbNoKey, hcSaveAs),
      TMenuItem("Save a~l~l", cmSaveAll, kbNoKey, hcSaveAll),
      TMenuItem::Line(),
      TMenuItem("~C~hange dir...", cmChangeDir, kbNoKey, hcChangeDir),
      TMenuItem("~D~OS shell", cmDosShell, kbNoKey, hcDosShell),
      TMenuItem("E~x~it", cmQuit, kbAltX, hcExit, "Alt+X"),
  };
}

// The last text, such as "Ctrl+Ins", is passed apart from the key code beside it, so a change of
// key needs both edited.
TMenu StdEditMenuItems() {
  return TMenu{
      TMenuItem("~U~ndo", cmUndo, kbNoKey, hcUndo),
      TMenuItem::Line(),
      TMenuItem("Cu~t~", cmCut, kbShiftDel, hcCut, "Shift+Del"),
      TMenuItem("~C~opy", cmCopy, kbCtrlIns, hcCopy, "Ctrl+Ins"),
      TMenuItem("~P~aste", cmPaste, kbShiftIns, hcPaste, "Shift+Ins"),
      TMenuItem("C~l~ear", cmClear, kbCtrlDel, hcClear, "Ctrl+Del"),
  };
}

// The marked letters must differ within one list: Close takes C, so Cascade marks its a and Close
// all its o.
TMenu StdWindowMenuItems() {
  return TMenu{
      TMenuItem("~T~ile", cmTile, kbNoKey, hcTile),
      TMenuItem("C~a~scade", cmCascade, kbNoKey, hcCascade),
      TMenuItem("Cl~o~se all", cmCloseAll, kbNoKey, hcCloseAll),
      TMenuItem::Line(),
      TMenuItem("~S~ize/Move", cmResize, kbCtrlF5, hcResize, "Ctrl+F5"),
      TMenuItem("~Z~oom", cmZoom, kbF5, hcZoom, "F5"),
      TMenuItem("~N~ext", cmNext, kbF6, hcNext, "F6"),
      TMenuItem("~P~revious", cmPrev, kbShiftF6, hcPrev, "Shift+F6"),
      TMenuItem("~C~lose", cmClose, kbAltF3, hcClose, "Alt+F3"),
  };
}
