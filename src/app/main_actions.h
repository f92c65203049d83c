#pragma once

#include <span>

namespace tallyvane {

class TMainForm;

// Every command of the main window in one place: the menus and the toolbar
// are built from these tables.

enum class MainMenu { File, FileNew, Edit, Statistics, Play, Options, Help };

enum MainMenuFlag : unsigned {
    SeparatorAfter = 1,
    Hidden = 2,
    Checkable = 4,
    OpensSubmenu = 8,      // the item holds the File > New submenu
    HiddenSeparatorAfter = 16,
};

struct MainMenuItem {
    MainMenu menu;
    const char *name;      // objectName of the action
    const char *caption;
    const char *shortcut;  // "" for none
    void (TMainForm::*handler)();
    unsigned flags;
};

struct SpeedButtonItem {
    int number;            // SpeedButton<number>
    int left;
    const char *hint;
    const char *glyph;     // picture name
    const char *command;   // the menu item whose handler it runs
};

std::span<const MainMenuItem> mainMenuItems();
std::span<const SpeedButtonItem> speedButtonItems();
// The menu titles, in menu-bar order.
const char *mainMenuTitle(MainMenu menu);

} // namespace tallyvane
