#pragma once

#include "platform/ui_services.h"

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLabel;

namespace tallyvane {

// The date picker of the drawings and winnings editors. Without a preset it
// shows today. A kept day that does not exist in the month moved to becomes
// that month's last day, so the date is always valid.
class TCalendarForm : public QDialog {
    Q_OBJECT

public:
    explicit TCalendarForm(const UiServices &services, QWidget *parent = nullptr);

    // The caller's preset, in the order year, month, day.
    void setYear(int year);
    void setMonth(int month);
    void setDay(int day);
    void setDate(const QDate &date);
    QDate date() const;

public slots:
    void FormActivate();
    void SpinButton1DownClick(); // previous month
    void SpinButton1UpClick();   // next month
    void SpinButton2DownClick(); // previous year
    void SpinButton2UpClick();   // next year
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void moveTo(int year, int month);
    void updateLabels();

    UiServices services_;
    QCalendarWidget *calendar_;
    QLabel *monthLabel_;
    QLabel *yearLabel_;
};

// "January" .. "December".
QString englishMonthName(int month);

} // namespace tallyvane
