#pragma once

namespace tallyvane {

class TMainForm;

// Registers the window each command of the main window opens.
void registerWindowOpeners(TMainForm &form);

} // namespace tallyvane
