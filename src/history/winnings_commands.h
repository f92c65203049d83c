#pragma once

#include "platform/ui_services.h"

class QWidget;

namespace tallyvane {

// File > New > Winnings File...
void newWinningsFile(QWidget *parent, const UiServices &services);
// Edit > Winnings...: choose a winnings file, then edit it.
void editWinnings(QWidget *parent, const UiServices &services);
// File > Delete Winnings file...
void deleteWinningsFile(QWidget *parent, const UiServices &services);

} // namespace tallyvane
