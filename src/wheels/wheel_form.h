#pragma once

#include "lottery/lotto_info.h"
#include "platform/ui_services.h"
#include "wheels/wheel_file.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tallyvane {

// The wheel editor: the wheel's header in five boxes and its tickets in the
// grid `GamesGrid` (column 0 the ticket labels, then one column per
// position). New mode saves through the save dialog into the wheels folder;
// edit mode writes over the file it was opened with.
class TWheelForm : public QDialog {
    Q_OBJECT

public:
    enum class Mode { New, Edit };

    // `info` is the open game's (empty when none is open): it decides the
    // file code of a new wheel, the report's columns and the game of the
    // odds (the Odds button is disabled, its tooltip saying why, where
    // they mean nothing).
    TWheelForm(const UiServices &services, const TLottoInfo &info, QWidget *parent = nullptr);

    // Edit mode over `wheel`, read from `path`: the boxes, `ticketCount`
    // rows, the file's tickets in the first of them.
    void loadWheel(const QString &path, const Wheel &wheel);

    Mode mode() const { return mode_; }
    QString editedPath() const { return path_; }

public slots:
    void NumbersPerTicketExit();
    void TicketsExit();
    void SaveButtonClick();
    void PrintButtonClick();
    void HelpBtnClick();
    // New mode: the Generate dialog's wheel fills the boxes and the grid.
    void GenerateButtonClick();
    // The odds of the wheel in the boxes and the grid in the open game.
    void OddsButtonClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The wheel in the boxes and the grid, or nullopt after its message.
    std::optional<Wheel> checkedWheel();
    // The wheel in the boxes and `ticketCount` rows, its tickets in the first of them.
    void showWheel(const Wheel &wheel);
    void setColumns(int numbersPerTicket);
    void setRows(int tickets);
    QList<QStringList> cells() const;

    UiServices services_;
    TLottoInfo info_;
    Mode mode_ = Mode::New;
    QString path_;

    QLineEdit *numbersPerTicket_;
    QLineEdit *numbers_;
    QLineEdit *tickets_;
    QLineEdit *match_;
    QLineEdit *correct_;
    QTableWidget *grid_;
    QPushButton *generateBtn_;
    QPushButton *oddsBtn_;
};

} // namespace tallyvane
