// The small dialogs of the application shell (cutoff dialog, about box,
// splash) driven through their controls, and the places dialogs remember.
#include "app/about_form.h"
#include "app/pictures.h"
#include "app/set_form.h"
#include "app/splash_form.h"
#include "dialogs/calendar_form.h"
#include "dialogs/print_options.h"
#include "platform/help_context.h"
#include "support/ui_test_support.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

using namespace tallyvane;
using tallyvane::test::UiFixture;

namespace {

using test::child;
using test::click;
using test::labelText;

// ---------------------------------------------------------- cutoff dialog

struct TypedCutoff {
    // The range given to setRange, the keys typed into the spin box, and the value the dialog must
    // report after Enter.
    int minimum, maximum;
    const char *typed;
    int expected;
};

// Google Test calls this for failure messages, so a failing case shows its range and typed text
// instead of raw struct bytes.
void PrintTo(const TypedCutoff &c, std::ostream *os)
{
    *os << c.minimum << ".." << c.maximum << " typed " << c.typed;
}

class CutoffTyping : public ::testing::TestWithParam<TypedCutoff> {};

TEST_P(CutoffTyping, TypedValueConfirmedWithEnterIsBroughtIntoRange)
{
    const TypedCutoff c = GetParam();
    UiFixture fixture;
    TSetForm form(fixture.services());
    form.setLabel("Hot Number Cutoff:");
    form.setRange(c.minimum, c.maximum);
    form.setValue(10);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    // The spin box must already hold focus on show, because the keys below go to whatever widget
    // has focus.
    auto *spin = child<QSpinBox>(form, "HotCutoff");
    EXPECT_TRUE(spin->hasFocus());
    // The shown value is selected, so typing replaces it.
    QTest::keyClicks(QApplication::focusWidget(), c.typed);
    // Return is expected to accept the dialog without any button being clicked.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.value(), c.expected);
}

// Traces: 40 in 0..30 is clamped to 30, 25 stays 25, 1234 in 0..8 becomes 8, while a 0..0 range is
// expected to leave 5000 unlimited.
INSTANTIATE_TEST_SUITE_P(SetForm, CutoffTyping,
                         ::testing::Values(TypedCutoff{0, 30, "40", 30}, TypedCutoff{0, 30, "25", 25},
                                           TypedCutoff{0, 0, "5000", 5000}, TypedCutoff{0, 8, "1234", 8}));

TEST(SetForm, CancelLeavesValueAndDesignIsKept)
{
    UiFixture fixture;
    TSetForm form(fixture.services());
    // Checked before any setter, so these are the dialog's defaults: 268 by 146 pixels and a value
    // of 10.
    EXPECT_EQ(form.size(), QSize(268, 146));
    EXPECT_EQ(form.value(), 10);
    form.setRange(0, 30);
    form.setValue(12);
    form.show();
    click(form, "CancelBtn");
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST(SetForm, HelpTopicFollowsTheLabel)
{
    // The Help button's topic depends only on the label text (143 or 144), not on the three topics
    // passed to setHelpTopics, which go to the spin box (first) and Cancel (third) instead.
    for (const auto &[label, topic] : {std::pair{"Drawing Cutoff:", 143}, std::pair{"Hot Number Cutoff:", 144}}) {
        // A fresh fixture per label keeps the recorded help requests at exactly one each time.
        UiFixture fixture;
        TSetForm form(fixture.services());
        form.setLabel(label);
        form.setHelpTopics(343, 344, 345);
        form.show();
        click(form, "HelpBtn");
        ASSERT_EQ(fixture.help.requests.size(), 1);
        EXPECT_EQ(fixture.help.requests[0].topic, topic) << label;
        EXPECT_EQ(labelText(form, "Label1"), label);
        EXPECT_EQ(helpTopicFor(child<QWidget>(form, "HotCutoff")), 343);
        EXPECT_EQ(helpTopicFor(child<QWidget>(form, "CancelBtn")), 345);
    }
}

TEST(SetForm, F1OpensTheTopicOfTheSpinEdit)
{
    UiFixture fixture;
    TSetForm form(fixture.services());
    form.setHelpTopics(346, 347, 348);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // F1 on the focused spin box asks for the first of the three topics, 346.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    ASSERT_EQ(fixture.help.requests.size(), 1);
    EXPECT_EQ(fixture.help.requests[0].topic, 346);
}

// ------------------------------------------------------- about and splash

TEST(About, ClientAreaIsThePicture)
{
    UiFixture fixture;
    TAboutForm form(fixture.services());
    // The device-independent size is used so a high-DPI picture is compared in logical pixels, as
    // widget geometry is.
    const QSize pictureSize = picture("about").deviceIndependentSize().toSize();
    auto *image = child<QLabel>(form, "Image1");
    EXPECT_EQ(image->geometry(), QRect(QPoint(0, 0), pictureSize));
    EXPECT_EQ(form.size(), pictureSize);
    // Equal minimum and maximum sizes mean the box cannot be resized.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.windowTitle(), "About Tallyvane");

    form.show();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST(Splash, SizedToThePictureAndCentred)
{
    // The splash is built without UI services, unlike the other dialogs.
    TSplashForm splash;
    const QSize pictureSize = picture("splash").deviceIndependentSize().toSize();
    EXPECT_EQ(splash.size(), pictureSize);
    EXPECT_EQ(splash.findChild<QLabel *>("Image1")->size(), pictureSize);
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    // One pixel of slack allows for rounding when an odd size is centred.
    EXPECT_LE((splash.geometry().center() - screenCentre).manhattanLength(), 1);
}

// ------------------------------------------------------- remembered places

struct Remembered {
    const char *group;
    // Each call builds a new dialog on the same services, so two instances share the fixture's
    // settings.
    std::function<std::unique_ptr<QWidget>(const UiServices &)> make;
};

TEST(WindowPositions, RememberedAcrossInstancesThroughTheSettings)
{
    const Remembered dialogs[] = {
        {"TCalendarForm", [](const UiServices &s) { return std::make_unique<TCalendarForm>(s); }},
        {"TPrintOptions", [](const UiServices &s) { return std::make_unique<TPrintOptions>(s, [] { return 0; }); }},
        {"TSetForm", [](const UiServices &s) { return std::make_unique<TSetForm>(s); }},
        {"TAboutForm", [](const UiServices &s) { return std::make_unique<TAboutForm>(s); }},
    };
    for (const Remembered &r : dialogs) {
        UiFixture fixture;
        {
            auto first = r.make(fixture.services());
            first->show();
            first->move(130, 110);
            first->close();
        }
        // Settings are grouped by the dialog's class name, and the left edge is stored as the text
        // "130".
        EXPECT_EQ(fixture.settings.value(QStringLiteral("%1/Left").arg(r.group)), "130") << r.group;
        auto second = r.make(fixture.services());
        EXPECT_EQ(second->pos(), QPoint(130, 110)) << r.group;
    }
}

} // namespace
