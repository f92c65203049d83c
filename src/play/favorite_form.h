#pragma once

#include "play/favorite_tickets.h"
#include "play/ticket_maker_form.h"

#include <QList>

class QLineEdit;

namespace tallyvane {

// Play > Favorite Numbers: own tickets typed number by number (page 4), or
// a wheel played over favorite numbers (pages 1, 2 and 3).
class TFavForm : public TicketMakerForm {
    Q_OBJECT

public:
    TFavForm(const UiServices &services, const DrawingFileState &drawings, QWidget *parent = nullptr);

    const QStringList &ownTickets() const { return ownTickets_; }
    int currentTicket() const { return current_; }

public slots:
    void NextBtnClick() override;
    void PreviousBtnClick() override;
    void Fav1Exit();
    void TicketList2Click();
    void SaveButton2Enter();
    void SaveButtonClick();
    void SaveButton2Click();
    void PrintButtonClick();
    void PrintButton2Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeFavoritesPage();
    QWidget *makeOwnTicketsPage();
    void prepareOwnTickets();
    void prepareFavorites();
    void makeWheelTickets();
    void emptyFavorites();
    void selectTicket(int index, bool focus);
    void loadCurrent();

    FavoriteLayout layout_;
    int favoritesPage_ = 2;
    int ticketsPageIndex_ = 3;
    int ownPage_ = 4;

    // Page 2
    QLabel *label9_ = nullptr;
    QList<QLineEdit *> edits_;
    QLabel *label10_ = nullptr;
    QLineEdit *bonusText_ = nullptr;
    int favoriteCount_ = 0;

    // Page 3
    TicketsPage *ticketsPage_ = nullptr;
    Wheel wheel_;

    // Page 4
    QStringList ownTickets_;
    int current_ = -1;
    QLineEdit *refusedBox_ = nullptr; // refused, the focus on its way back
    bool syncing_ = false;
    TicketListModel *ownModel_ = nullptr;
    QListView *ticketList2_ = nullptr;
    QLabel *label8_ = nullptr;
    QLabel *label11_ = nullptr;
    QLabel *label12_ = nullptr;
    QList<QLineEdit *> favs_;
    QPushButton *saveButton2_ = nullptr;
    QPushButton *printButton2_ = nullptr;
};

} // namespace tallyvane
