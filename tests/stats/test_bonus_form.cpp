#include "stats/bonus_form.h"

#include "platform/help_context.h"
#include "support/ui_test_support.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tallyvane;

namespace {

QList<QRadioButton *> radios(TBonusForm &form)
{
    auto *group = form.findChild<QGroupBox *>("RadioGroup1");
    return group ? group->findChildren<QRadioButton *>() : QList<QRadioButton *>{};
}

TEST(BonusForm, StartsWithRegularNumbersOnly)
{
    test::UiFixture fixture;
    TBonusForm form(fixture.services());
    EXPECT_EQ(form.windowTitle(), "Bonus Number Options");
    const auto items = radios(form);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "Use Regular Numbers Only");
    EXPECT_EQ(items[1]->text(), "Use Regular and Bonus Numbers");
    EXPECT_EQ(items[2]->text(), "Use Bonus Numbers Only");
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_EQ(form.option(), 0);
}

TEST(BonusForm, OptionFollowsTheChosenRadioAndSetOption)
{
    test::UiFixture fixture;
    TBonusForm form(fixture.services());
    form.show();
    const auto items = radios(form);
    ASSERT_EQ(items.size(), 3);
    for (int option : {2, 1, 0}) {
        QTest::mouseClick(items[option], Qt::LeftButton);
        EXPECT_EQ(form.option(), option);
    }

    form.setOption(2);
    EXPECT_TRUE(items[2]->isChecked());
    EXPECT_EQ(form.option(), 2);
    form.setOption(0); // what a caller does before opening a window that uses it
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_EQ(form.option(), 0);

    // The choice lives on after the dialog is closed.
    QTest::mouseClick(items[1], Qt::LeftButton);
    QTest::mouseClick(form.findChild<QPushButton *>("CloseBtn"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.option(), 1);
}

TEST(BonusForm, HelpTopics)
{
    test::UiFixture fixture;
    TBonusForm form(fixture.services());
    form.show();
    QTest::mouseClick(form.findChild<QPushButton *>("HelpBtn"), Qt::LeftButton);
    ASSERT_EQ(fixture.help.requests.size(), 1);
    EXPECT_EQ(fixture.help.requests[0], (test::RecordingHelp::Request{ProgramHelpFile, 145}));
    EXPECT_EQ(helpTopicFor(radios(form).value(1)), 293);
    EXPECT_EQ(helpTopicFor(form.findChild<QPushButton *>("CloseBtn")), 296);
}

} // namespace
