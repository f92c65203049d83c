#pragma once

#include "platform/ui_services.h"
#include "trends/trend_charts.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tallyvane {

class DrawingFileState;
class TBonusForm;
struct GraphDesign;

// The window both trend charts share: a grid `SkipHit` of one row per item
// and 25 columns, the bonus controls, Graph, Print, Close and Help. It
// computes when it is made and again after each change of the bonus
// option; the caller shows it only when opened() holds.
class TTrendForm : public QDialog {
    Q_OBJECT

public:
    const TrendChart &chart() const { return chart_; }
    TrendSettings settings() const;
    // False when the first computation could not write the graph table or
    // read a drawing: the window has said why and is not to be shown.
    bool opened() const { return opened_; }

public slots:
    void FormActivate();
    void BonusBtnClick();
    void GraphBtnClick();
    void PrintBtnClick();
    void HelpBtnClick();

protected:
    // `caption` is the window's name ("Skip and Hit Chart"); `labelName` and
    // `labelText` the label above the grid.
    TTrendForm(const UiServices &services, const DrawingFileState &state, TBonusForm *bonusForm,
               const QString &caption, const char *labelName, const QString &labelText, int helpTopic,
               QWidget *parent);

    // Runs the computation at creation; called by the derived constructor.
    void FormCreate();

    virtual TrendChart compute(const DbfTable &table, const TLottoInfo &info, const TrendSettings &settings) const = 0;
    virtual Report report(const TLottoInfo &info, const TrendSettings &settings, const TrendChart &chart) const = 0;
    virtual GraphDesign graphDesign(const TLottoInfo &info, int bonusOption) const = 0;
    // The width of the grid's last column at the least.
    virtual int lastColumnWidth() const { return 19; }

    void showEvent(QShowEvent *event) override;

private:
    // Computes, writes the graph table and fills the grid; false on a failure.
    bool run();
    void display();

    UiServices services_;
    const DrawingFileState &state_;
    TBonusForm *bonusForm_;
    QString caption_;
    int helpTopic_;
    TrendChart chart_;
    bool opened_ = true;

    QTableWidget *grid_;
    QLabel *bonusLabel_;
    QLabel *useBonusLabel_;
    QPushButton *bonusBtn_;
    // Off while the graph table could not be written: an older table
    // there belongs to another chart.
    QPushButton *graphBtn_;
};

// Skip and Hit Chart: how often each number was hit after 0 .. 23 and 24 or
// more drawings without it.
class TSkipForm : public TTrendForm {
    Q_OBJECT

public:
    TSkipForm(const UiServices &services, const DrawingFileState &state, TBonusForm *bonusForm,
              QWidget *parent = nullptr);

protected:
    TrendChart compute(const DbfTable &table, const TLottoInfo &info, const TrendSettings &settings) const override;
    Report report(const TLottoInfo &info, const TrendSettings &settings, const TrendChart &chart) const override;
    GraphDesign graphDesign(const TLottoInfo &info, int bonusOption) const override;
    int lastColumnWidth() const override { return 25; }
};

// Hit Sequence Chart: each number's hits and misses over the newest drawings.
class TSequenceForm : public TTrendForm {
    Q_OBJECT

public:
    TSequenceForm(const UiServices &services, const DrawingFileState &state, TBonusForm *bonusForm,
                  QWidget *parent = nullptr);

protected:
    TrendChart compute(const DbfTable &table, const TLottoInfo &info, const TrendSettings &settings) const override;
    Report report(const TLottoInfo &info, const TrendSettings &settings, const TrendChart &chart) const override;
    GraphDesign graphDesign(const TLottoInfo &info, int bonusOption) const override;
};

} // namespace tallyvane
