#pragma once

#include "play/ticket_maker_form.h"

namespace tallyvane {

// Play > Random Numbers: own tickets drawn by the game's rules, or a wheel
// played over random numbers; pages 0 (method), 1 (wheel), 2 (tickets).
class TRandomForm1 : public TicketMakerForm {
    Q_OBJECT

public:
    TRandomForm1(const UiServices &services, const DrawingFileState &drawings, QWidget *parent = nullptr);

    TicketsPage *ticketsPage() const { return ticketsPage_; }

public slots:
    void NextBtnClick() override;
    void PreviousBtnClick() override;
    void SaveButtonClick();
    void PrintButtonClick();

private:
    void makeOwnTickets();
    void makeWheelTickets();

    TicketsPage *ticketsPage_;
    int ticketsPageIndex_;
    bool wheelTickets_ = false;
    Wheel wheel_;
    int numbersPerTicket_ = 0;
};

} // namespace tallyvane
