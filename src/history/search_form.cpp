#include "history/search_form.h"

namespace tallyvane {

void openDrawingSearch(QWidget *, const UiServices &, DrawingFileState &, const TPrintOptions &)
{
}

} // namespace tallyvane
