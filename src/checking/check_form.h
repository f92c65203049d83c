#pragma once

#include "checking/ticket_check.h"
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
class TCheckForm : public QDialog {
    Q_OBJECT

public:
    TCheckForm(const UiServices &services, const DrawingFileState &drawings, const QString &path,
               QWidget *parent = nullptr);
    ~TCheckForm() override;

    const QString &ticketFile() const { return path_; }
    // The drawing checked by Next: 1 = oldest.
    int currentPosition() const { return position_; }

public slots:
    void NextBtnClick();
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

    UiServices services_;
    const DrawingFileState &drawings_;
    QString path_;
    int position_ = 0;
    TicketCheck check_;
    QStringList filtered_;

    QStackedWidget *notebook_ = nullptr;
    QTableView *grid_ = nullptr;
    DbfTableModel *gridModel_ = nullptr;
    QLabel *ticketsLabel_ = nullptr;
    QLabel *label2_ = nullptr;
    QLabel *numbersLabel_ = nullptr;
    QLabel *bonusLabel_ = nullptr;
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
