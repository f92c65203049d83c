#include "history/import_drawings.h"

namespace tallyvane {

void importDrawings(QWidget *, const UiServices &, DrawingFileHost &) {}

} // namespace tallyvane
