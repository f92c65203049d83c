#include "history/drawings_form.h"

namespace tallyvane {

TDrawingsForm::TDrawingsForm(const UiServices &, DrawingFileHost &, TPrintOptions &, QWidget *parent)
    : QDialog(parent)
{
}

TDrawingsForm::~TDrawingsForm() = default;

} // namespace tallyvane
