#pragma once

#include "platform/ui_services.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tallyvane {

// Chooses a range of drawings (all, or From..To in drawing numbers) before
// printing the drawing list or searching drawings. One instance lives for the
// whole run; every showing starts again from "All", 1 and the record count.
class TPrintOptions : public QDialog {
    Q_OBJECT

public:
    // `recordCount` gives the record count of the open drawing table (0 with none).
    TPrintOptions(const UiServices &services, std::function<int()> recordCount, QWidget *parent = nullptr);

    // True when it serves a drawing search (help topic 133), false for printing (146).
    bool SearchRangeMode = false;

    // Topics of AllButton, RangeButton, FromText, ToText, OKBtn, CancelBtn.
    void setControlTopics(int all, int range, int from, int to, int ok, int cancel);

    // The choice after OK: "All", or the texts of the two fields (unchecked).
    bool allChosen() const;
    QString fromText() const;
    QString toText() const;

public slots:
    void FormActivate();
    void AllButtonClick();
    void RangeButtonClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    int recordCount() const;

    UiServices services_;
    std::function<int()> recordCount_;
    QRadioButton *allButton_;
    QRadioButton *rangeButton_;
    QLineEdit *fromText_;
    QLineEdit *toText_;
};

} // namespace tallyvane
