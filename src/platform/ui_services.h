#pragma once

#include "platform/dialogs.h"
#include "platform/help_service.h"
#include "platform/key_value_store.h"
#include "platform/program_folders.h"
#include "platform/report_runner.h"

namespace tallyvane {

// The seams every window reaches the outside world through. The program
// passes the real ones; tests pass scripted ones. Not owned.
struct UiServices {
    Dialogs *dialogs = nullptr;
    HelpService *help = nullptr;
    // The root of the settings; windows keep their values under their own group.
    KeyValueStore *settings = nullptr;
    // Setup, preview, printing and PDF files of every report.
    ReportRunner *reports = nullptr;
    ProgramFolders folders;
};

} // namespace tallyvane
