#include "play/random_form.h"

#include "platform/form_parts.h"
#include "play/random_tickets.h"

#include <QPushButton>

namespace tallyvane {

namespace {

const TicketMakerTexts RandomTexts{
    QStringLiteral("RandomForm1"),
    QStringLiteral("Play Random Numbers"),
    QStringLiteral("Create your own random number tickets"),
    QStringLiteral("How many random number tickets?"),
    QStringLiteral("Random Number"),
    142,
};

const TicketMakerTopics RandomTopics{325, 326, 327, 328, 329, 330, 331};

} // namespace

TRandomForm1::TRandomForm1(const UiServices &services, const DrawingFileState &drawings, QWidget *parent)
    : TicketMakerForm(services, drawings, RandomTexts, RandomTopics, parent)
{
    ticketsPage_ = new TicketsPage(false);
    ticketsPage_->setHelpTopics(332, 333, 334);
    ticketsPageIndex_ = addPage(tr("Tickets"), ticketsPage_, ticketsPage_->saveButton());
    connect(ticketsPage_->saveButton(), &QPushButton::clicked, this, &TRandomForm1::SaveButtonClick);
    connect(ticketsPage_->printButton(), &QPushButton::clicked, this, &TRandomForm1::PrintButtonClick);
}

void TRandomForm1::NextBtnClick()
{
    if (currentPage() == 0) {
        if (ownTicketsChosen()) {
            makeOwnTickets();
        } else {
            showPage(1);
        }
    } else if (currentPage() == 1) {
        makeWheelTickets();
    }
}

void TRandomForm1::PreviousBtnClick()
{
    if (currentPage() == 1) {
        showPage(0);
        setNextEnabled(true);
    } else if (currentPage() == ticketsPageIndex_) {
        if (wheelTickets_) {
            showPage(1);
        } else {
            showPage(0);
            focusTicketCount();
        }
        setNextEnabled(true);
    }
}

void TRandomForm1::makeOwnTickets()
{
    const WaitCursor wait;
    ticketsPage_->hideWheel();
    NumberDraws draws = freshDraws();
    wheelTickets_ = false;
    numbersPerTicket_ = randomNumbersPerTicket(lottoInfo());
    ticketsPage_->setTickets(randomTicketEntries(lottoInfo(), ticketCount(), draws));
    showPage(ticketsPageIndex_);
    setNextEnabled(false);
}

void TRandomForm1::makeWheelTickets()
{
    RandomWheelTickets made;
    try {
        const WaitCursor wait;
        wheel_ = chosenWheel();
        NumberDraws draws = freshDraws();
        made = randomWheelTickets(lottoInfo(), wheel_, draws);
    } catch (const std::exception &error) {
        showError(QString::fromStdString(error.what()));
        return;
    }
    wheelTickets_ = true;
    numbersPerTicket_ = wheel_.numbersPerTicket;
    ticketsPage_->setTickets(made.entries);
    ticketsPage_->showWheel(made.guarantee, made.playedText);
    showPage(ticketsPageIndex_);
    setNextEnabled(false);
}

void TRandomForm1::SaveButtonClick()
{
    saveTickets(ticketsPage_->shownEntries(), numbersPerTicket_);
}

void TRandomForm1::PrintButtonClick()
{
    printTickets(ticketsPage_->report(wheelTickets_ ? &wheel_ : nullptr));
}

} // namespace tallyvane
