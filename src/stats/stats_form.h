#pragma once

#include "platform/ui_services.h"
#include "stats/number_stats.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace tallyvane {

class DrawingFileState;
class TBonusForm;

// Number Statistics Chart: frequencies with the last hit date, hit index,
// hot, cold and due numbers of the open drawing file, computed afresh each
// time the window becomes active, with the frequency graph and the report.
class TStatsForm : public QDialog {
    Q_OBJECT

public:
    // `bonusForm` is the program's one bonus number option dialog (the
    // caller has reset it); nullptr counts the regular numbers only.
    TStatsForm(const UiServices &services, const DrawingFileState &state, TBonusForm *bonusForm,
               QWidget *parent = nullptr);

    const NumberStatistics &statistics() const { return stats_; }
    StatsSettings settings() const;

public slots:
    void FormActivate();
    void BonusBtnClick();
    void GraphBtnClick();
    void PrintBtnClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void display(const NumberStatistics &stats);

    UiServices services_;
    const DrawingFileState &state_;
    TBonusForm *bonusForm_;
    NumberStatistics stats_;
    // Set when the window loses the focus: the next activation recomputes.
    bool stale_ = true;
    // The graph table message is shown once a window, not at every reactivation.
    bool graphTableMessageShown_ = false;

    QListWidget *frequencyList_;
    QListWidget *hitIndexList_;
    QListWidget *hotList_;
    QListWidget *coldList_;
    QLabel *averageLabel_;
    QLabel *bonusLabel_;
    QLabel *useBonusLabel_;
    QLabel *fairnessLabel_;
    QPushButton *bonusBtn_;
    // Off while the graph table could not be written: an older table
    // there belongs to another chart.
    QPushButton *graphBtn_;
};

} // namespace tallyvane
