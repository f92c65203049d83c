#pragma once

#include "platform/dbf_table.h"
#include "platform/ui_services.h"
#include "stats/drawing_summary.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

namespace tallyvane {

class DbfTableModel;
class DrawingFileState;
class TBonusForm;

// Drawing Summary Chart: one row per drawing of the newest ones (the count
// the main window worked out) with its numbers by band of ten, hot, prior,
// cold and due, odd, even and sum, read from the graph table it writes;
// under them the averages and percents; the summary graph and the report.
class TSummaryForm : public QDialog {
    Q_OBJECT

public:
    // `bonusForm` is the program's one bonus number option dialog (the
    // caller has reset it); nullptr counts the regular numbers only.
    TSummaryForm(const UiServices &services, const DrawingFileState &state, TBonusForm *bonusForm,
                 int summaryDrawings, QWidget *parent = nullptr);
    ~TSummaryForm() override;

    const DrawingSummary &summary() const { return summary_; }
    SummarySettings settings() const;

public slots:
    void FormCreate();
    void BonusBtnClick();
    void GraphBtnClick();
    void PrintBtnClick();
    void HelpBtnClick();
    void done(int result) override;

private:
    void showAverages();
    int openingWidth() const;
    void closeTable();

    UiServices services_;
    const DrawingFileState &state_;
    TBonusForm *bonusForm_;
    int summaryDrawings_;
    DrawingSummary summary_;

    DbfTable table_;  // Table1: the graph table the grid shows
    DbfTableModel *model_ = nullptr;
    QTableView *grid_;
    QTableWidget *averages_;
    QLabel *bonusLabel_;
    QLabel *useBonusLabel_;
    QPushButton *bonusBtn_;
    // Off while the graph table could not be written: an older table
    // there belongs to another chart.
    QPushButton *graphBtn_;
};

} // namespace tallyvane
