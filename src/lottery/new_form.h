#pragma once

#include "lottery/game_catalog.h"
#include "lottery/lotto_info.h"
#include "platform/ui_services.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tallyvane {

class DrawingFileHost;
class SpinEdit;

// The lottery info dialog: defines a game and creates its drawing file
// (File > New > Drawing File...), or edits the lottery info of the open file
// (Edit > Lottery Info...). Choosing a game type or a state fills in what the
// catalogue knows of it. Modal; made for one use.
class TNewForm : public QDialog {
    Q_OBJECT

public:
    // `creatingNewFile` false fills the controls from the open file's lottery
    // info and locks the fields that define the table's structure.
    TNewForm(const UiServices &services, DrawingFileHost &host, bool creatingNewFile, QWidget *parent = nullptr);

    bool CreatingNewFile() const { return creatingNewFile_; }

    // The lottery info the controls hold now (typed values brought into range).
    TLottoInfo controlsInfo() const;

public slots:
    void GameTypeChange(int index);
    void StateChange(int index);
    // Runs the command; false when the dialog stays open for another choice.
    bool OKBtnClick();
    void HelpBtnClick();

private:
    void buildGameInfoPage(QWidget *page);
    void buildMoreGameInfoPage(QWidget *page);
    void buildBonusInfoPage(QWidget *page);
    void buildCommissionPage(QWidget *page);
    void showInfo(const TLottoInfo &info);
    void showCommission(const TLottoInfo &info);
    void applyLocks(const ControlLocks &locks);
    void lockStructure();
    void createDrawingFile(const QString &code, const TLottoInfo &info);
    void rewriteLotteryInfo(const TLottoInfo &info);

    UiServices services_;
    DrawingFileHost &host_;
    bool creatingNewFile_;

    QTabWidget *notebook_;
    QComboBox *gameType_;
    QLineEdit *description_;
    QComboBox *country_;
    QComboBox *state_;
    SpinEdit *numbersDrawn_;
    SpinEdit *bonusNumbers_;
    SpinEdit *highestNumber_;
    SpinEdit *lowestNumber_;
    std::array<QCheckBox *, 7> days_{};
    QGroupBox *betSlip_;
    SpinEdit *ticketsPerSlip_;
    SpinEdit *rowsPerTicket_;
    SpinEdit *columnsPerTicket_;
    QCheckBox *horizontalTickets_;
    std::array<QCheckBox *, 7> matches_{};
    QCheckBox *allowDuplicates_;
    SpinEdit *highestBonus_;
    std::array<QLineEdit *, 9> commission_{};
    QPushButton *okBtn_;
};

} // namespace tallyvane
