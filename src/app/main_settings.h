#pragma once

#include "platform/key_value_store.h"

#include <QString>

namespace tallyvane::MainFormSettings {

// The main window's named values, under its own settings group.
inline const QString Group = QStringLiteral("MainForm");

inline const Setting<QString> Lottery{"Lottery", {}};     // file opened at start-up; "" = none
inline const Setting<bool> Runbefore{"Runbefore", false};
inline const Setting<int> Hotcutoff{"Hotcutoff", 10};
inline const Setting<bool> Statusbar{"Statusbar", true};
inline const Setting<bool> Toolbar{"Toolbar", true};
// The maker's home page; the Help menu item is hidden while it is empty.
inline const Setting<QString> HomePage{"HomePage", {}};

} // namespace tallyvane::MainFormSettings
