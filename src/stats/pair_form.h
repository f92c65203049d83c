#pragma once

#include "platform/ui_services.h"
#include "stats/repeating_sets.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;

namespace tallyvane {

class DrawingFileState;

// Repeating Pairs Chart and Repeating Triples Chart: how many pairs (or
// triples) of numbers were drawn together how often within the newest
// drawings, and for the chosen count which ones; printed as a report.
class TPairForm : public QDialog {
    Q_OBJECT

public:
    // `triples` is the mode the main window's command chose.
    TPairForm(const UiServices &services, const DrawingFileState &state, bool triples, QWidget *parent = nullptr);

    const RepeatingSets &sets() const { return sets_; }
    RepeatSettings settings() const;

public slots:
    // Counts afresh; false when the player cancelled a long count.
    bool FormCreate();
    void IncludeBonusClick();
    void OccurencesListChange();
    void PrintButtonClick();
    void HelpBtnClick();

private:
    void display();

    UiServices services_;
    const DrawingFileState &state_;
    bool triples_;
    RepeatingSets sets_;

    QComboBox *occurrences_;
    QListWidget *pairList_;
    QLabel *setsLabel_;
    QCheckBox *includeBonus_;
};

} // namespace tallyvane
