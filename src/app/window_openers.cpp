#include "app/window_openers.h"

#include "app/main_form.h"
#include "lottery/new_form.h"
#include "lottery/open_form.h"

namespace tallyvane {

void registerWindowOpeners(TMainForm &form)
{
    // File > New > Drawing File... and Edit > Lottery Info...: the main
    // window has set CreatingNewFile before the opener runs.
    const auto lotteryInfo = [&form] {
        TNewForm dialog(form.services(), form, form.state().creatingNewFile(), &form);
        dialog.exec();
    };
    form.setWindowOpener(QStringLiteral("LottoFile1"), lotteryInfo);
    form.setWindowOpener(QStringLiteral("LotteryInfo1"), lotteryInfo);
    form.setWindowOpener(QStringLiteral("Open1"), [&form] {
        TOpenForm dialog(form.services(), form, &form);
        dialog.exec();
    });
}

} // namespace tallyvane
