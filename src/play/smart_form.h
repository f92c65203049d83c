#pragma once

#include "play/smart_numbers.h"
#include "play/ticket_maker_form.h"

#include <array>

class QLabel;
class QLineEdit;

namespace tallyvane {

// Play > Smart Numbers: how a ticket of the open game is best made of hot,
// prior, cold and due numbers, and tickets made that way, the player's own
// or a wheel's; pages 0 (method), 1 (wheel), 2 (the recommendation, which
// the player may change), 3 (tickets).
class TSmartForm : public TicketMakerForm {
    Q_OBJECT

public:
    // Analyses the open drawing file (the hourglass meanwhile).
    TSmartForm(const UiServices &services, const DrawingFileState &drawings, QWidget *parent = nullptr);

    const SmartAnalysis &analysis() const { return analysis_; }
    TicketsPage *ticketsPage() const { return ticketsPage_; }

public slots:
    void NextBtnClick() override;
    void PreviousBtnClick() override;
    void SaveButtonClick();
    void PrintButtonClick();

private:
    QWidget *makeNumbersPage();
    // The box change rule: never more than the category has; for a wheel
    // the category's label lists the numbers it will play.
    void boxChanged(int category);
    void setBox(int category, int value);
    CategoryCounts boxes() const;
    void showBonusBox(bool shown);

    void recommendOwnTickets();
    void recommendWheel();
    void makeOwnTickets();
    void makeWheelTickets();

    SmartAnalysis analysis_;
    int numbersWanted_ = 0;   // T: the numbers a ticket or the wheel needs
    bool wheelChosen_ = false;
    Wheel wheel_;
    bool wheelTickets_ = false;
    int numbersPerTicket_ = 0;

    QLabel *label15_;
    std::array<QLabel *, SmartCategories> percentLabels_{};
    std::array<QLineEdit *, SmartCategories> boxes_{};
    std::array<QLabel *, SmartCategories> numberLabels_{};
    QLabel *label16_;
    QLineEdit *bonusText_;
    int numbersPage_ = 2;
    TicketsPage *ticketsPage_;
    int ticketsPageIndex_ = 3;
};

} // namespace tallyvane
