#pragma once

#include "platform/help_browser.h"

namespace tallyvane {

// Where every help topic of the program's help file and of the tutorial leads.
HelpCatalog programHelpCatalog();

} // namespace tallyvane
