#include "app/window_openers.h"

#include "app/main_form.h"
#include "checking/check_form.h"
#include "history/drawings_form.h"
#include "history/import_drawings.h"
#include "history/search_form.h"
#include "history/update_drawings.h"
#include "history/winnings_commands.h"
#include "lottery/new_form.h"
#include "lottery/open_form.h"
#include "tickets/edit_tickets_form.h"
#include "play/favorite_form.h"
#include "play/random_form.h"
#include "play/smart_form.h"
#include "wheels/wheel_commands.h"
#include "stats/pair_form.h"
#include "stats/stats_form.h"
#include "stats/summary_form.h"
#include "trends/trend_form.h"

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

    form.setWindowOpener(QStringLiteral("Drawings1"), [&form] {
        if (!form.printOptions())
            return;
        TDrawingsForm dialog(form.services(), form, *form.printOptions(), &form);
        dialog.exec();
    });
    form.setWindowOpener(QStringLiteral("ImportDrawings1"),
                         [&form] { importDrawings(&form, form.services(), form); });
    form.setWindowOpener(QStringLiteral("UpdateDrawings1"),
                         [&form] { updateDrawings(&form, form.services(), form); });
    // The main window has shown the range chooser and the player pressed OK.
    form.setWindowOpener(QStringLiteral("SearchDrawings1"), [&form] {
        if (form.printOptions())
            openDrawingSearch(&form, form.services(), form.state(), *form.printOptions());
    });
    // The main window has checked the cutoff and reset the bonus option.
    form.setWindowOpener(QStringLiteral("NumberStatistics1"), [&form] {
        TStatsForm dialog(form.services(), form.state(), form.bonusForm(), &form);
        dialog.exec();
    });
    form.setWindowOpener(QStringLiteral("Tickets1"),
                         [&form] { editTicketFile(&form, form.services(), &form.state()); });
    // The main window has worked out SummaryDrawings (positive) and reset the bonus option.
    form.setWindowOpener(QStringLiteral("DrawingSummary1"), [&form] {
        TSummaryForm dialog(form.services(), form.state(), form.bonusForm(), form.SummaryDrawings, &form);
        dialog.exec();
    });
    // The main window has set PairsMode or TriplesMode.
    const auto repeating = [&form] {
        TPairForm dialog(form.services(), form.state(), form.TriplesMode, &form);
        dialog.exec();
    };
    form.setWindowOpener(QStringLiteral("RepeatingPairs1"), repeating);
    form.setWindowOpener(QStringLiteral("RepeatingTriples1"), repeating);
    // The main window has reset the bonus option; a chart that could not be
    // computed has said why and does not open.
    form.setWindowOpener(QStringLiteral("SkipandHit1"), [&form] {
        TSkipForm dialog(form.services(), form.state(), form.bonusForm(), &form);
        if (dialog.opened())
            dialog.exec();
    });
    form.setWindowOpener(QStringLiteral("HitSequence1"), [&form] {
        TSequenceForm dialog(form.services(), form.state(), form.bonusForm(), &form);
        if (dialog.opened())
            dialog.exec();
    });
    // The Play menu is enabled only while a drawing file is open.
    form.setWindowOpener(QStringLiteral("CheckTickets1"),
                         [&form] { checkTicketFile(&form, form.services(), form.state()); });
    form.setWindowOpener(QStringLiteral("WinningsFile1"), [&form] { newWinningsFile(&form, form.services()); });
    form.setWindowOpener(QStringLiteral("Winnings1"), [&form] { editWinnings(&form, form.services()); });
    form.setWindowOpener(QStringLiteral("DeleteWinningsfile1"),
                         [&form] { deleteWinningsFile(&form, form.services()); });

    // A new wheel needs no open game: its file code then comes from its own
    // numbers per ticket. Editing lists the open game's wheels; the Edit
    // menu is disabled while no game is open.
    form.setWindowOpener(QStringLiteral("WheelingSystem1"),
                         [&form] { newWheel(&form, form.services(), form.state().lottoInfo()); });
    form.setWindowOpener(QStringLiteral("Wheels1"), [&form] {
        if (form.state().isOpen())
            editWheel(&form, form.services(), form.state().lottoInfo());
    });
    // The ticket-making windows play the open game.
    form.setWindowOpener(QStringLiteral("SmartPick1"), [&form] {
        if (!form.state().isOpen())
            return;
        TSmartForm dialog(form.services(), form.state(), &form);
        // A drawing whose number is not a number: said once, and no window.
        if (!dialog.analysis().error.isEmpty()) {
            form.services().dialogs->error(&form, dialog.analysis().error);
            return;
        }
        dialog.exec();
    });
    form.setWindowOpener(QStringLiteral("RandomNumbers1"), [&form] {
        if (!form.state().isOpen())
            return;
        TRandomForm1 dialog(form.services(), form.state(), &form);
        dialog.exec();
    });
    form.setWindowOpener(QStringLiteral("FavoriteNumbers1"), [&form] {
        if (!form.state().isOpen())
            return;
        TFavForm dialog(form.services(), form.state(), &form);
        dialog.exec();
    });
    form.setWindowOpener(QStringLiteral("DeleteWheelingSystemFile1"),
                         [&form] { deleteWheelFile(&form, form.services()); });
}

} // namespace tallyvane
