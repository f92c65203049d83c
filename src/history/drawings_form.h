#pragma once

#include "platform/ui_services.h"

#include <QDate>
#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tallyvane {

class DbfTable;
class DbfTableModel;
class DrawingFileHost;
class TPrintOptions;
struct TLottoInfo;

// Edit > Drawings: enters, corrects and deletes the drawings of the open
// drawing file, and prints the drawing list.
//
// The fields show the table's current drawing. What is typed goes into the
// table's edit buffer when a field is left, or at the latest when the
// drawing is stored; every move of the table stores a changed buffer.
class TDrawingsForm : public QDialog {
    Q_OBJECT

public:
    TDrawingsForm(const UiServices &services, DrawingFileHost &host, TPrintOptions &printOptions,
                  QWidget *parent = nullptr);
    ~TDrawingsForm() override;

    // The number fields' handlers, one pair per field, by the field's name.
#define TALLYVANE_NUMBER_FIELD_HANDLERS(field, slot)                                                                   \
    void field##Change() { numberTextChange(slot); }                                                                   \
    void field##Exit() { numberTextExit(slot); }
    TALLYVANE_NUMBER_FIELD_HANDLERS(P1Text, 0)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P2Text, 1)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P3Text, 2)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P4Text, 3)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P5Text, 4)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P6Text, 5)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P7Text, 6)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P8Text, 7)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P9Text, 8)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P10Text, 9)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P11Text, 10)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P12Text, 11)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P13Text, 12)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P14Text, 13)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P15Text, 14)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P16Text, 15)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P17Text, 16)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P18Text, 17)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P19Text, 18)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P20Text, 19)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P21Text, 20)
    TALLYVANE_NUMBER_FIELD_HANDLERS(P22Text, 21)
    TALLYVANE_NUMBER_FIELD_HANDLERS(B1Text, 22)
    TALLYVANE_NUMBER_FIELD_HANDLERS(B2Text, 23)
#undef TALLYVANE_NUMBER_FIELD_HANDLERS

public slots:
    void FormActivate();
    void DateEditChange();
    void AddButtonClick();
    void SaveButtonClick();
    void AbortButtonClick();
    void DeleteButtonClick();
    void NextButtonClick();
    void PreviousButtonClick();
    void PrintButtonClick();
    void SpeedButton1Click();
    void HelpBtnClick();
    // Close: the same checks as the close box and Esc.
    void OKBtnClick();

    // Esc and the close box come here too: a drawing with a blank field
    // keeps the window open, a pending one is saved or dropped first.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // 22 regular fields, then B1Text and B2Text.
    static constexpr int FieldSlots = 24;
    static constexpr int B1Slot = 22;
    static constexpr int B2Slot = 23;

    enum class DateCheck { Report, Skip };

    void buildFields();
    void buildGrid();
    void buildButtons();
    void bindFields();
    void setTabOrder();

    DbfTable *table() const;
    int numbersDrawn() const;
    int bonusNumbers() const;
    // The width of the table field of a slot as the editor's rules read it:
    // a bonus field follows the width of P1.
    int ruleWidth(int slot) const;
    bool fieldShown(int slot) const;

    void numberTextChange(int slot);
    void numberTextExit(int slot);
    void focusAfterFull(int slot);

    // Copies what the fields show into the edit buffer where it differs
    // from it. False when the date cannot be read (reported with Report).
    bool updateBuffer(DateCheck check);
    bool screenDiffersFromBuffer() const;
    bool bufferDiffersFromStored() const;
    bool hasPendingChange() const;
    bool anyShownFieldBlank() const;
    bool allShownFieldsBlank() const;
    bool refuseHalfTypedDrawing();
    void tellBlankNumbers();

    // Runs a move of the table; when the move stored the pending drawing,
    // the totals and the list catch up and the table stays where it moved.
    void moveTable(const std::function<void(DbfTable &)> &move);
    // Stores the pending drawing, if it holds anything, and refreshes.
    void storePending();
    void refreshAfterChange(bool keepPosition);
    void showCurrentDrawing();
    void syncGrid();
    void gridRowChosen(int row);
    void showDrawingNumber(int number);
    // Runs a command; a table error ends it with the error box and the
    // fields show the table as it is.
    void guarded(const std::function<void()> &command);

    UiServices services_;
    DrawingFileHost &host_;
    TPrintOptions &printOptions_;
    bool adding_ = false;
    bool loading_ = false;
    bool syncingGrid_ = false;
    bool closing_ = false;
    // The field a full field handed the focus to; the Tab typed after the
    // number is taken there instead of skipping a field.
    QWidget *autoFocused_ = nullptr;
    std::array<int, FieldSlots> boundField_{};

    QLabel *drawLabel_;
    QLineEdit *dateEdit_;
    QCheckBox *calculateDate_;
    std::array<QLineEdit *, FieldSlots> fields_{};
    QLabel *picksLabel_;
    QLabel *bonusLabel_;
    std::array<QLabel *, 6> colourLabels_{};
    QTableView *grid_;
    DbfTableModel *model_ = nullptr;
    QPushButton *addButton_;
    QPushButton *saveButton_;
    QPushButton *abortButton_;
    QPushButton *deleteButton_;
    QPushButton *previousButton_;
    QPushButton *nextButton_;
    QPushButton *printButton_;
    QPushButton *okBtn_;
    QPushButton *helpBtn_;
    QWidget *speedButton1_;
};

} // namespace tallyvane
