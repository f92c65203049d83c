#include "history/print_drawing_list.h"

#include "dialogs/print_options.h"
#include "lottery/drawing_state.h"

namespace tallyvane {

std::optional<DrawingRange> chosenDrawingRange(QWidget *parent, const UiServices &services,
                                               const TPrintOptions &options, int total)
{
    if (options.allChosen())
        return DrawingRange{1, total};
    const auto typed = parseDrawingRange(options.fromText(), options.toText());
    if (!typed && services.dialogs)
        services.dialogs->information(parent, WholeNumbersMessage);
    return typed;
}

void printDrawingList(QWidget *parent, const UiServices &services, const DrawingFileState &state,
                      const TPrintOptions &options)
{
    const auto range = chosenDrawingRange(parent, services, options, state.table() ? state.table()->count() : 0);
    if (range && services.reports)
        services.reports->run(parent, drawingListReport(state, *range));
}

} // namespace tallyvane
