// The dialogs several subsystems' windows open: the calendar and the print
// options, driven through their controls.
#include "dialogs/calendar_form.h"
#include "dialogs/print_options.h"
#include "platform/help_context.h"
#include "support/ui_test_support.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

using namespace tallyvane;
using tallyvane::test::UiFixture;

namespace {

using test::child;
using test::click;
using test::labelText;

// ---------------------------------------------------------------- calendar

struct CalendarStep {
    // Date given to setDate before the form is shown; the click starts from it.
    QDate start;
    // Object name of the spin button to click. In the cases below, SpinButton1 steps the month and
    // SpinButton2 steps the year.
    const char *button;
    QDate expected;
};

// Lets googletest name a failing parameter readably, for example "2025-03-31 SpinButton1Up",
// instead of dumping the struct's bytes.
void PrintTo(const CalendarStep &step, std::ostream *os)
{
    *os << step.start.toString(Qt::ISODate).toStdString() << ' ' << step.button;
}

class CalendarSteps : public ::testing::TestWithParam<CalendarStep> {};

// After one click, the new date must agree in four places: the form's date(), the selection of the
// Calendar1 widget, the month label and the year label. A step in which only some of them update
// fails here.
TEST_P(CalendarSteps, MovesMonthOrYearAndKeepsAValidDay)
{
    const CalendarStep step = GetParam();
    UiFixture fixture;
    TCalendarForm form(fixture.services());
    // The preset is applied before show() so the form opens on that date rather than on today.
    form.setDate(step.start);
    form.show();

    click(form, step.button);

    EXPECT_EQ(form.date(), step.expected);
    EXPECT_EQ(child<QCalendarWidget>(form, "Calendar1")->selectedDate(), step.expected);
    EXPECT_EQ(labelText(form, "MonthLabel"), englishMonthName(step.expected.month()));
    EXPECT_EQ(labelText(form, "YearLabel"), QString::number(step.expected.year()));
}

// Month steps wrap across years: 2024-12-05 up gives 2025-01-05. When a day does not exist in the
// target month it is cut to that month's last day. For example, 31 March up gives 30 April, and 31
// January gives 29 February in leap 2024 but 28 in 2025. Year steps from 29 February 2028 land on
// the 28th in 2029 and 2027.
INSTANTIATE_TEST_SUITE_P(
    Calendar, CalendarSteps,
    ::testing::Values(
        CalendarStep{QDate(2024, 3, 15), "SpinButton1Up", QDate(2024, 4, 15)},
        CalendarStep{QDate(2024, 1, 10), "SpinButton1Down", QDate(2023, 12, 10)},
        CalendarStep{QDate(2024, 12, 5), "SpinButton1Up", QDate(2025, 1, 5)},
        CalendarStep{QDate(2025, 3, 31), "SpinButton1Up", QDate(2025, 4, 30)},
        CalendarStep{QDate(2024, 5, 31), "SpinButton1Down", QDate(2024, 4, 30)},
        CalendarStep{QDate(2024, 1, 31), "SpinButton1Up", QDate(2024, 2, 29)},
        CalendarStep{QDate(2025, 1, 30), "SpinButton1Up", QDate(2025, 2, 28)},
        CalendarStep{QDate(2028, 2, 29), "SpinButton2Up", QDate(2029, 2, 28)},
        CalendarStep{QDate(2028, 2, 29), "SpinButton2Down", QDate(2027, 2, 28)},
        CalendarStep{QDate(2024, 7, 4), "SpinButton2Up", QDate(2025, 7, 4)}));

TEST(Calendar, WithoutPresetShowsTodayAndItsNames)
{
    UiFixture fixture;
    TCalendarForm form(fixture.services());
    form.show();

    // Read after show(), because the form fills in the current date itself when no date was
    // preset.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(form.date(), today);
    EXPECT_EQ(form.windowTitle(), "Calendar");
    EXPECT_EQ(labelText(form, "MonthLabel"), englishMonthName(today.month()));
    EXPECT_EQ(labelText(form, "YearLabel"), QString::number(today.year()));
}

TEST(Calendar, PresetYearMonthDayAlwaysEndsOnTheWantedDate)
{
    UiFixture fixture;
    TCalendarForm form(fixture.services());
    // The day is still that of "today" (the 31st) while year and month are preset.
    form.setDate(QDate(2025, 1, 31));
    // From 2025-01-31, setYear(2024) gives 2024-01-31. setMonth(4) then cuts the 31st to 30 April,
    // since April has no 31st.
    form.setYear(2024);
    form.setMonth(4);
    EXPECT_EQ(form.date(), QDate(2024, 4, 30));
    form.setDay(15);
    EXPECT_EQ(form.date(), QDate(2024, 4, 15));

    form.setDate(QDate(2024, 2, 29));
    // 29 February moved to non-leap 2023 becomes the 28th.
    form.setYear(2023);
    EXPECT_EQ(form.date(), QDate(2023, 2, 28));

    // The labels are read only after show(), so they must reflect the values set while the form
    // was hidden.
    form.show();
    EXPECT_EQ(labelText(form, "MonthLabel"), "February");
    EXPECT_EQ(labelText(form, "YearLabel"), "2023");
}

TEST(Calendar, HelpButtonAndControlTopics)
{
    UiFixture fixture;
    TCalendarForm form(fixture.services());
    form.show();
    // One click sends exactly one request: the program help file with the form's topic, 126.
    click(form, "HelpBtn");
    ASSERT_EQ(fixture.help.requests.size(), 1);
    EXPECT_EQ(fixture.help.requests[0], (test::RecordingHelp::Request{ProgramHelpFile, 126}));

    // Each control carries its own context topic, separate from the form's.
    EXPECT_EQ(helpTopicFor(child<QWidget>(form, "Calendar1")), 211);
    EXPECT_EQ(helpTopicFor(child<QWidget>(form, "SpinButton1Down")), 209);
    EXPECT_EQ(helpTopicFor(child<QWidget>(form, "SpinButton2Up")), 210);
    EXPECT_EQ(helpTopicFor(child<QWidget>(form, "OKBtn")), 212);
    EXPECT_EQ(helpTopicFor(child<QWidget>(form, "CancelBtn")), 213);
}

TEST(MonthNames, EnglishNames)
{
    // The month is 1-based: 1 is January and 12 is December.
    EXPECT_EQ(englishMonthName(1), "January");
    EXPECT_EQ(englishMonthName(9), "September");
    EXPECT_EQ(englishMonthName(12), "December");
}

// ----------------------------------------------------------- print options

struct PrintOptionsTest : ::testing::Test {
    // Members are constructed in declaration order, so the fixture's services exist before the
    // dialog that takes them.
    UiFixture fixture;
    int records = 120;
    // The lambda reads records through this on each call, so a change to records between showings
    // is seen by the dialog.
    TPrintOptions dialog{fixture.services(), [this] { return records; }};

    QLineEdit *from() { return child<QLineEdit>(dialog, "FromText"); }
    QLineEdit *to() { return child<QLineEdit>(dialog, "ToText"); }
    QRadioButton *all() { return child<QRadioButton>(dialog, "AllButton"); }

    // The "All" state: the radio is checked, the range reads 1 to the record count, and both boxes
    // are disabled.
    void expectAllChosen(const QString &last)
    {
        EXPECT_TRUE(all()->isChecked());
        EXPECT_TRUE(dialog.allChosen());
        EXPECT_EQ(from()->text(), "1");
        EXPECT_EQ(to()->text(), last);
        EXPECT_FALSE(from()->isEnabled());
        EXPECT_FALSE(to()->isEnabled());
    }
};

TEST_F(PrintOptionsTest, EveryShowingStartsFromAllAndTheRecordCount)
{
    // The size is checked before the first show.
    EXPECT_EQ(dialog.size(), QSize(267, 142));
    dialog.show();
    expectAllChosen("120");

    // Choosing Range only enables the boxes; the 1..120 text filled for All stays.
    click(dialog, "RangeButton");
    EXPECT_FALSE(dialog.allChosen());
    EXPECT_TRUE(from()->isEnabled());
    EXPECT_TRUE(to()->isEnabled());
    EXPECT_EQ(from()->text(), "1");
    EXPECT_EQ(to()->text(), "120");

    // Clearing first makes keyClicks replace the text rather than append to it.
    from()->clear();
    QTest::keyClicks(from(), "5");
    to()->clear();
    QTest::keyClicks(to(), "10");
    click(dialog, "OKBtn");
    // After OK, the typed range and the Range choice remain readable from the closed dialog.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.allChosen());
    EXPECT_EQ(dialog.fromText(), "5");
    EXPECT_EQ(dialog.toText(), "10");

    records = 121; // a drawing was added in between
    // Showing again drops the typed 5..10 and the Range choice, and reads the new count of 121.
    dialog.show();
    expectAllChosen("121");
}

TEST_F(PrintOptionsTest, ChoosingAllAgainRestoresTheWholeRange)
{
    dialog.show();
    click(dialog, "RangeButton");
    // An inverted 7..3 is typed on purpose; choosing All must still reset to 1..120.
    from()->setText("7");
    to()->setText("3");
    click(dialog, "AllButton");
    expectAllChosen("120");
}

TEST_F(PrintOptionsTest, EmptyFileGivesOneToZero)
{
    records = 0;
    dialog.show();
    // With no records the range is 1..0, not an empty To box.
    expectAllChosen("0");
}

TEST_F(PrintOptionsTest, HelpTopicFollowsTheMode)
{
    dialog.show();
    // SearchRangeMode selects the topic the Help button sends: 133 when true, 146 when false.
    for (const auto &[searching, topic] : {std::pair{true, 133}, std::pair{false, 146}}) {
        // Cleared on each pass, so index 0 is that pass's only request.
        fixture.help.requests.clear();
        dialog.SearchRangeMode = searching;
        click(dialog, "HelpBtn");
        ASSERT_EQ(fixture.help.requests.size(), 1);
        EXPECT_EQ(fixture.help.requests[0], (test::RecordingHelp::Request{ProgramHelpFile, topic}));
    }

    // Topics are assigned in the order All, Range, From, To, OK, Cancel, as the checks below map
    // them.
    dialog.setControlTopics(220, 221, 222, 223, 224, 225);
    EXPECT_EQ(helpTopicFor(all()), 220);
    EXPECT_EQ(helpTopicFor(child<QWidget>(dialog, "RangeButton")), 221);
    EXPECT_EQ(helpTopicFor(from()), 222);
    EXPECT_EQ(helpTopicFor(to()), 223);
    EXPECT_EQ(helpTopicFor(child<QWidget>(dialog, "OKBtn")), 224);
    EXPECT_EQ(helpTopicFor(child<QWidget>(dialog, "CancelBtn")), 225);
}

} // namespace
