#include "history/winnings_commands.h"

namespace tallyvane {

void newWinningsFile(QWidget *, const UiServices &) {}
void editWinnings(QWidget *, const UiServices &) {}
void deleteWinningsFile(QWidget *, const UiServices &) {}

} // namespace tallyvane
