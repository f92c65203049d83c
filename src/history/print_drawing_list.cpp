#include "history/print_drawing_list.h"

#include "app/print_options.h"
#include "history/drawing_list_report.h"
#include "lottery/drawing_state.h"

namespace tallyvane {

void printDrawingList(QWidget *parent, const UiServices &services, const DrawingFileState &state,
                      const TPrintOptions &options)
{
    DrawingRange range{1, state.table() ? state.table()->count() : 0};
    if (!options.allChosen()) {
        const auto typed = parseDrawingRange(options.fromText(), options.toText());
        if (!typed) {
            if (services.dialogs)
                services.dialogs->information(parent, WholeNumbersMessage);
            return;
        }
        range = *typed;
    }
    if (services.reports)
        services.reports->run(parent, drawingListReport(state, range));
}

} // namespace tallyvane
