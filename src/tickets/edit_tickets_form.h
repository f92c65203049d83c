#pragma once

#include "platform/ui_services.h"
#include "tickets/ticket_editor.h"

#include <QDialog>
#include <QList>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QRadioButton;

namespace tallyvane {

class DrawingFileState;
class TicketListModel;

// Edit > Tickets: the player picks an existing ticket file in the open
// dialog, and the editor opens it (the drawing file, when one is open, gives
// the drawing averages).
void editTicketFile(QWidget *parent, const UiServices &services, const DrawingFileState *drawings);

// Edit Tickets: one ticket file's tickets in a list, the current ticket in
// number boxes, sum and odd-count filters, Save (the shown list) and Print.
// Made with the path of the file; when the file cannot be read the message
// has been shown and loaded() is false, and the window is not to be shown.
class TEditTicForm : public QDialog {
    Q_OBJECT

public:
    TEditTicForm(const UiServices &services, const DrawingFileState *drawings, const QString &path,
                 QWidget *parent = nullptr);
    ~TEditTicForm() override;

    bool loaded() const { return editor_ != nullptr; }
    const TicketEditor *editor() const { return editor_.get(); }

public slots:
    void TicketListClick();
    void AddToList();
    void AddButtonClick();
    void DeleteButtonClick();
    void AllSumsBtnClick();
    void RangeSumBtnClick();
    void FromSumExit();
    void AllOddBtnClick();
    void RangeOddBtnClick();
    void FromOddExit();
    void SaveButtonClick();
    void PrintButtonClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildWindow();
    void FormCreate(const DrawingFileState *drawings);
    // Loads the current entry into the boxes (Select); `focus` moves the
    // focus to the first box as a click in the list does.
    void selectCurrent(bool focus);
    void clearBoxes(bool enabled);
    void focusFirstBox();
    // The filters' "Range", "All" and leaving a range box.
    void rangeChosen(TicketEditor::Filter filter);
    void allChosen(TicketEditor::Filter filter);
    void boundsLeft(TicketEditor::Filter filter, const QLineEdit *from, const QLineEdit *to);
    void showCounts(const TicketCounts &counts);
    void showList();
    void showRanges();
    void followCurrentRow(QListView *view);
    QListView *shownView() const;
    TicketListModel *shownModel() const;

    UiServices services_;
    QString path_;
    QString savedName_;
    std::unique_ptr<TicketEditor> editor_;
    int regularBoxes_ = 0;
    QLineEdit *bonusBox_ = nullptr;
    bool activated_ = false;
    bool syncing_ = false;

    QList<QLineEdit *> boxes_;
    QGroupBox *ticketGroup_ = nullptr;
    QListView *ticketList_ = nullptr;
    QListView *ticketList2_ = nullptr;
    TicketListModel *fullModel_ = nullptr;
    TicketListModel *filteredModel_ = nullptr;
    QLabel *ticketsLabel_ = nullptr;
    QLabel *typeLabel_ = nullptr;
    QLabel *bonusLabel_ = nullptr;
    QLabel *averageSumLabel_ = nullptr;
    QLabel *averageOddLabel_ = nullptr;
    QLabel *sumLabel_ = nullptr;
    QLabel *oddLabel_ = nullptr;
    QLabel *evenLabel_ = nullptr;
    QGroupBox *sumGroup_ = nullptr;
    QGroupBox *oddGroup_ = nullptr;
    QRadioButton *allSums_ = nullptr;
    QRadioButton *rangeSum_ = nullptr;
    QRadioButton *allOdd_ = nullptr;
    QRadioButton *rangeOdd_ = nullptr;
    QLineEdit *fromSum_ = nullptr;
    QLineEdit *toSum_ = nullptr;
    QLineEdit *fromOdd_ = nullptr;
    QLineEdit *toOdd_ = nullptr;
};

} // namespace tallyvane
