#pragma once

#include "checking/ticket_check.h"
#include "checking/ticket_history.h"
#include "platform/ui_services.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace tallyvane {

class DbfTableModel;
class DrawingFileState;
class TicketListModel;

// Play > Check Tickets: the player picks a ticket file, it is checked
// against the open game, and the window opens on it.
void checkTicketFile(QWidget *parent, const UiServices &services, const DrawingFileState &drawings);

// The open dialog and the game check of a ticket file: the chosen path, or
// "" when the player cancelled or the file was refused (its message shown).
QString chooseTicketFile(QWidget *parent, const UiServices &services, const TLottoInfo &info);

// Check Tickets: page "Select Date" picks the drawing (the newest at
// first), Next checks every ticket against it and shows page "Display
// Tickets" with the checked list, the minimum filter, the summary and Print.
// "Against drawings from ... to ..." checks every ticket against a range of
// drawings instead: the page then lists each ticket's best count and the
// newest drawing reaching it, and a ticket's line opens the single check
// of that drawing.
class TCheckForm : public QDialog {
    Q_OBJECT

public:
    TCheckForm(const UiServices &services, const DrawingFileState &drawings, const QString &path,
               QWidget *parent = nullptr);
    ~TCheckForm() override;

    const QString &ticketFile() const { return path_; }
    // The drawing checked by Next: 1 = oldest.
    int currentPosition() const { return position_; }
    // Whether the list shows a range check (otherwise one drawing's).
    bool showsRange() const { return showsRange_; }

public slots:
    void NextBtnClick();
    void RangeButtonClick();
    void PreviousBtnClick();
    void Button1Click();
    void MaskEdit1Change();
    void PrintButton2Click();
    void HelpBtnClick();

private:
    void buildWindow();
    QWidget *buildSelectPage();
    QWidget *buildDisplayPage();
    void FormCreate();
    void selectNewest();
    void showFiltered(bool shown);
    bool checkDrawing(int position);
    void showSingleCheck();
    void showRangeCheck();
    void showDisplayPage();
    void openBestDrawing(const QModelIndex &index);
    void selectDrawing(int position);

protected:
    void showEvent(QShowEvent *event) override;

private:

    UiServices services_;
    const DrawingFileState &drawings_;
    QString path_;
    int position_ = 0;
    TicketCheck check_;
    HistoryCheck history_;
    bool showsRange_ = false;
    // The single check on show was opened from the range check's list;
    // Previous goes back to that list.
    bool openedFromRange_ = false;
    QStringList lines_;     // the list shown: the single or the range check's
    QStringList filtered_;
    QList<int> filteredTickets_; // the range check's tickets in the filtered list

    QStackedWidget *notebook_ = nullptr;
    QTableView *grid_ = nullptr;
    DbfTableModel *gridModel_ = nullptr;
    QLabel *ticketsLabel_ = nullptr;
    QLabel *label2_ = nullptr;
    QLabel *numbersLabel_ = nullptr;
    QLabel *bonusLabel_ = nullptr;
    QLabel *rangeHint_ = nullptr;
    QListView *ticketList2_ = nullptr;
    QListView *ticketList3_ = nullptr;
    TicketListModel *checkedModel_ = nullptr;
    TicketListModel *filteredModel_ = nullptr;
    QLineEdit *maskEdit1_ = nullptr;
    QComboBox *comboBox1_ = nullptr;
    QPushButton *previousBtn_ = nullptr;
    QPushButton *nextBtn_ = nullptr;
};

} // namespace tallyvane
