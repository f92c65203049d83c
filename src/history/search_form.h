#pragma once

#include "history/drawing_list_report.h"
#include "history/drawing_search.h"
#include "platform/ui_services.h"

#include <QDialog>
#include <QStringList>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace tallyvane {

class DrawingFileState;
class SpinEdit;
class TPrintOptions;

// Edit > Search Drawings after OK in the range chooser: the range is all
// drawings or From..To of `options` ("From and To must be whole numbers."
// when either is not one); then the search window, modal.
void openDrawingSearch(QWidget *parent, const UiServices &services, DrawingFileState &state,
                       const TPrintOptions &options);

// The search window: the player enters up to 35 numbers and the least
// number of hits on the first page; Next lists the drawings of the range
// that reach it on the second page, which can be printed. Made for one use.
class TSearchForm : public QDialog {
    Q_OBJECT

public:
    TSearchForm(const UiServices &services, const DrawingFileState &state, DrawingRange range,
                QWidget *parent = nullptr);

    // The result lines of the last search, as ListBox1 shows them.
    const QStringList &resultLines() const { return lines_; }

public slots:
    void FormActivate();
    void NextBtnClick();
    void PreviousBtnClick();
    void PrintButtonClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class LineWidthDelegate;

    void buildSearchPage(QWidget *page);
    void buildResultsPage(QWidget *page);
    void numberChange(int box);
    void numberExit(int box);
    void showLines();

    UiServices services_;
    const DrawingFileState &state_;
    DrawingRange range_;
    int numberWidth_ = 2;  // width of P1: 1 digits, 2 numbers, 3 cards

    QStackedWidget *notebook_;
    std::array<QLineEdit *, SearchNumberBoxes> boxes_{};
    SpinEdit *minimumHits_;
    QCheckBox *includeBonus_;
    QListWidget *listBox_;
    LineWidthDelegate *lineWidth_;
    QLabel *numbersLabel_;
    QLabel *drawingsLabel_;
    QPushButton *previousBtn_;
    QPushButton *nextBtn_;
    QStringList lines_;
};

} // namespace tallyvane
