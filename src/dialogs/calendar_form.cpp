/*
 * A month-and-year date picker built on a QCalendarWidget whose own navigation bar is hidden. Two
 * hand-built up/down button pairs step by month and by year, and two labels name the page on show.
 * Every step goes through moveTo, which clamps the day to the target month and then calls setDate.
 * setDate selects the date, turns the page and refreshes the labels. Labels are also refreshed
 * when the calendar turns its page by itself and whenever the dialog is shown by the program.
 */
#include "dialogs/calendar_form.h"

#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "platform/window_placement.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

namespace tallyvane {

namespace {

// An up/down button pair: one widget carrying the name and help topic,
// with the two arrow buttons stacked inside it.
QWidget *makeSpinButton(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *pair = new QWidget(parent);
    pair->setObjectName(name);
    pair->setGeometry(geometry);
    // A 28-pixel pair gives two 14-pixel arrows. With an odd height such as 29, the lower arrow
    // takes the extra pixel, 14 and 15.
    const int half = geometry.height() / 2;
    auto *up = new QToolButton(pair);
    up->setObjectName(name + QStringLiteral("Up"));
    up->setArrowType(Qt::UpArrow);
    up->setGeometry(0, 0, geometry.width(), half);
    // Holding an arrow keeps emitting clicks, so a held button steps repeatedly.
    up->setAutoRepeat(true);
    auto *down = new QToolButton(pair);
    down->setObjectName(name + QStringLiteral("Down"));
    down->setArrowType(Qt::DownArrow);
    down->setGeometry(0, half, geometry.width(), geometry.height() - half);
    down->setAutoRepeat(true);
    return pair;
}

// Finds an arrow by the name makeSpinButton gave it, the pair's name plus "Up" or "Down". The two
// functions must keep the same suffixes.
QToolButton *arrow(QWidget *pair, const char *which)
{
    return pair->findChild<QToolButton *>(pair->objectName() + QLatin1String(which));
}

} // namespace

QString englishMonthName(int month)
{
    static const char *const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    // Any month outside 1 to 12 gives an empty string.
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

TCalendarForm::TCalendarForm(const UiServices &services, QWidget *parent)
    : QDialog(parent), services_(services)
{
    setWindowTitle(tr("Calendar"));
    setFont(dialogFont());
    // The size is fixed because every child is placed at absolute coordinates.
    setFixedSize(317, 214);

    QWidget *spinButton1 = makeSpinButton(this, QStringLiteral("SpinButton1"), QRect(10, 6, 20, 28));
    QWidget *spinButton2 = makeSpinButton(this, QStringLiteral("SpinButton2"), QRect(287, 6, 20, 28));
    connect(arrow(spinButton1, "Up"), &QToolButton::clicked, this, &TCalendarForm::SpinButton1UpClick);
    connect(arrow(spinButton1, "Down"), &QToolButton::clicked, this, &TCalendarForm::SpinButton1DownClick);
    connect(arrow(spinButton2, "Up"), &QToolButton::clicked, this, &TCalendarForm::SpinButton2UpClick);
    connect(arrow(spinButton2, "Down"), &QToolButton::clicked, this, &TCalendarForm::SpinButton2DownClick);

    monthLabel_ = new QLabel(this);
    monthLabel_->setObjectName(QStringLiteral("MonthLabel"));
    monthLabel_->setGeometry(40, 12, 120, 16);

    yearLabel_ = new QLabel(this);
    yearLabel_->setObjectName(QStringLiteral("YearLabel"));
    yearLabel_->setGeometry(180, 12, 98, 16);
    yearLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("Calendar1"));
    calendar_->setGeometry(10, 40, 296, 120);
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    calendar_->setNavigationBarVisible(false);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calendar_->setSelectedDate(QDate::currentDate());
    // Picking a day of the neighbouring month turns the page; keep the labels with it.
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, &TCalendarForm::updateLabels);

    const DialogButtons buttons = makeOkCancelHelp(this, QPoint(38, 176), 83);
    auto *okBtn = buttons.ok;
    auto *cancelBtn = buttons.cancel;
    auto *helpBtn = buttons.help;
    connect(helpBtn, &QPushButton::clicked, this, &TCalendarForm::HelpBtnClick);

    setHelpTopic(calendar_, 211);
    setHelpTopic(spinButton1, 209);
    setHelpTopic(spinButton2, 210);
    setHelpTopic(okBtn, 212);
    setHelpTopic(cancelBtn, 213);
    installHelpKey(this, services_.help);

    // Fills the labels for the page that today's date selected.
    updateLabels();
    new WindowPlacement(this, services_.settings, QStringLiteral("TCalendarForm"));
}

void TCalendarForm::setYear(int year)
{
    moveTo(year, date().month());
}

void TCalendarForm::setMonth(int month)
{
    moveTo(date().year(), month);
}

void TCalendarForm::setDay(int day)
{
    const QDate current = date();
    // The day is clamped to the current month. Day 31 in April becomes 30, and day 0 becomes 1.
    const QDate wanted(current.year(), current.month(), qBound(1, day, current.daysInMonth()));
    if (wanted.isValid())
        setDate(wanted);
}

void TCalendarForm::setDate(const QDate &date)
{
    if (!date.isValid())
        return;
    calendar_->setSelectedDate(date);
    // The labels are refreshed directly after turning the page, rather than relying on the
    // page-change signal alone.
    calendar_->setCurrentPage(date.year(), date.month());
    updateLabels();
}

QDate TCalendarForm::date() const
{
    return calendar_->selectedDate();
}

void TCalendarForm::FormActivate()
{
    updateLabels();
}

void TCalendarForm::SpinButton1DownClick()
{
    const QDate current = date();
    // January steps back to December of the previous year; SpinButton1UpClick likewise wraps
    // December to January of the next year.
    if (current.month() == 1)
        moveTo(current.year() - 1, 12);
    else
        moveTo(current.year(), current.month() - 1);
}

void TCalendarForm::SpinButton1UpClick()
{
    const QDate current = date();
    if (current.month() == 12)
        moveTo(current.year() + 1, 1);
    else
        moveTo(current.year(), current.month() + 1);
}

void TCalendarForm::SpinButton2DownClick()
{
    // Keeps the month; moveTo clamps the day, so 29 February 2024 stepped back one year becomes 28
    // February 2023.
    moveTo(date().year() - 1, date().month());
}

void TCalendarForm::SpinButton2UpClick()
{
    moveTo(date().year() + 1, date().month());
}

void TCalendarForm::HelpBtnClick()
{
    if (services_.help)
        services_.help->showTopic(ProgramHelpFile, 126);
}

void TCalendarForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows made by the program, not those coming from the window system, reset the labels.
    if (!event->spontaneous())
        FormActivate();
}

// Keeps the day where it can; a day the month does not have becomes its
// last day, so the caller always gets a valid date back.
void TCalendarForm::moveTo(int year, int month)
{
    // Year 0 is refused because QDate has no year 0.
    if (month < 1 || month > 12 || year == 0)
        return;
    const QDate first(year, month, 1);
    if (!first.isValid())
        return;
    // For example, moving from 31 January to February gives min(31, 28), that is 28 February in a
    // non-leap year.
    const QDate target(year, month, qMin(date().day(), first.daysInMonth()));
    // A target outside the widget's allowed range leaves the selection and labels unchanged.
    if (target < calendar_->minimumDate() || target > calendar_->maximumDate())
        return;
    setDate(target);
}

void TCalendarForm::updateLabels()
{
    // Follow the page shown, which is the selected date's page unless the
    // player turned it by picking a neighbouring month's day.
    const int year = calendar_->yearShown();
    const int month = calendar_->monthShown();
    monthLabel_->setText(englishMonthName(month));
    yearLabel_->setText(QString::number(year));
}

} // namespace tallyvane
