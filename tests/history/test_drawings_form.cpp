// The drawings editor, opened through Edit > Drawings as a player does:
// layout per game, adding with a proposed date, storing, correcting,
// deleting, closing with pending changes and printing the list.

#include "history/drawings_form.h"

#include "dialogs/calendar_form.h"
#include "dialogs/print_options.h"
#include "lottery/drawing_file.h"
#include "lottery/game_catalog.h"
#include "platform/help_context.h"
#include "platform/xbase_date.h"
#include "support/main_window_fixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <functional>

namespace tallyvane {
namespace {

using test::Drawing;

// Game type given to the Powerball cases; with it, six numbers and one bonus lay out as five
// regular fields, one bonus field and the "Powerball:" label.
constexpr int PowerballGameType = 8;

// Expected text whenever a move, a store or a close meets a drawing with an empty number field;
// the tests compare each message against it exactly.
const QString BlankMessage = QStringLiteral(
    "The numbers for a drawing cannot be blank. Please enter the missing numbers or delete the drawing.");
// Asked when the editor closes with a change pending; the answer comes from
// fixture_.dialogs.confirmAnswers.
const QString SaveQuestion = QStringLiteral("Do you want to save the changes to this drawing?");
// Expected when Add must propose a date but the game marks no drawing day; the date stays empty
// and the focus goes to DateEdit.
const QString NoDaysMessage = QStringLiteral(
    "To have the program automatically calculate the next drawing date, select the LOTTERY INFO command from the "
    "EDIT menu and place a check next to the days this lottery is drawn on.");

// The date of drawing `number` (1 = oldest) of a file made by makeFile:
// one drawing a day from Monday 1 January 2024.
QString dateOf(int number)
{
    // Counting from the first drawing with addDays(number - 1): dateOf(1) is 01/01/2024 and
    // dateOf(6) is 01/06/2024, the Saturday the date-proposal cases start from.
    return americanDateText(QDate(2024, 1, 1).addDays(number - 1));
}

// Builds a game through test::lottoGame, then sets the type and description that the editor's
// layout and window title read; bonus and highestBonus default to no bonus numbers.
TLottoInfo gameOf(int gameType, const QString &description, int numbers, int highest, int bonus = 0,
                  int highestBonus = 0)
{
    TLottoInfo info = test::lottoGame(numbers, highest, bonus, highestBonus);
    // GameType is a 16-bit field, so the int is narrowed explicitly.
    info.GameType = int16_t(gameType);
    info.Description = description;
    return info;
}

// Helpers that open a game file in the main window, drive the drawings editor inside its modal
// loop, and read the table back without moving it, so reading never triggers a store.
class DrawingsFormTest : public test::MainWindowTest {
protected:
    // Tests that open more than once in a loop call form_.reset() first, so each case starts from
    // a new main window and a new file.
    void open(const QString &code, const TLottoInfo &info, int drawings)
    {
        makeFile(code, info, drawings);
        start({tableFileName(code)});
        ASSERT_TRUE(form_->state().isOpen());
    }

    // Runs `body` in the editor opened by Edit > Drawings. An editor the
    // body left open is closed without its checks afterwards.
    bool edit(const std::function<void(TDrawingsForm &)> &body)
    {
        // Read after the body has run but before the cleanup below, so the return value tells
        // whether the body itself closed the editor; the close tests assert it both ways.
        bool closedByBody = false;
        // The handler is installed before Drawings1Click because that call runs the editor modally
        // and returns only once the editor is closed.
        test::whenModal([&](QWidget *window) {
            auto *editor = qobject_cast<TDrawingsForm *>(window);
            // A modal window that is not the drawings editor gets no body, but it is still closed
            // below if left visible.
            if (editor)
                body(*editor);
            closedByBody = !window->isVisible();
            // Rejecting ends the modal loop, so Drawings1Click returns even when the body left a
            // drawing pending or blank.
            if (window->isVisible())
                static_cast<QDialog *>(window)->done(QDialog::Rejected);
        });
        form_->Drawings1Click();
        return closedByBody;
    }

    static QLineEdit *field(TDrawingsForm &editor, const QString &name)
    {
        // Returns null when no QLineEdit has that name; enter asserts against that before typing.
        return editor.findChild<QLineEdit *>(name);
    }
    // Types over a field as a player does, then leaves it.
    static void enter(TDrawingsForm &editor, const QString &name, const QString &text)
    {
        QLineEdit *edit = field(editor, name);
        ASSERT_NE(edit, nullptr) << qPrintable(name);
        // Clearing first makes the typed text replace the field instead of extending it.
        edit->clear();
        QTest::keyClicks(edit, text);
        // The FocusOut sent here is what a player's Tab away would deliver, so the editor runs its
        // handling for a left field, such as the leading zero and the move checks.
        leave(edit);
    }
    static void leave(QWidget *widget)
    {
        // Sent straight to the widget, so it sees itself left while no other widget takes the
        // focus; the Tab reason matches a player tabbing out.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(widget, &out);
    }
    static QString text(TDrawingsForm &editor, const char *name)
    {
        // Labels are tried first because DrawLabel and the colour captions are QLabels, while
        // every other name is an edit box.
        if (auto *label = editor.findChild<QLabel *>(QString::fromLatin1(name)))
            return label->text();
        return field(editor, QString::fromLatin1(name))->text();
    }
    static QWidget *focused(TDrawingsForm &editor) { return editor.focusWidget(); }
    // A missing focus still compares as a readable string, so a failed expectation shows "(none)"
    // instead of crashing.
    static QString nameOf(const QWidget *widget) { return widget ? widget->objectName() : QStringLiteral("(none)"); }

    // Dereferences the table the main window's state holds open; open() has already asserted that
    // the state is open.
    DbfTable &table() { return *form_->state().table(); }
    // A stored field, read without moving the table.
    QString stored(int position, const QString &fieldName)
    {
        // Positions are 1-based, with 1 the oldest drawing; the raw field is decoded as Latin-1
        // and trimmed, so a stored "05" compares without its padding.
        return QString::fromLatin1(table().rawFieldAt(position, table().fieldIndex(fieldName))).trimmed();
    }
    // Field 0 holds the drawing's date and is formatted the same way as dateOf, so the two compare
    // directly.
    QString storedDate(int position) { return americanDateText(table().rawFieldAt(position, 0)); }
    // A click on a row of the list, as the player's mouse makes it.
    static void clickRow(TDrawingsForm &editor, int row)
    {
        auto *grid = child<QTableView>(&editor, "DBGrid1");
        const QRect rect = grid->visualRect(grid->model()->index(row, 0));
        // A row scrolled out of view fails here, instead of the click landing on whatever row sits
        // under that point.
        ASSERT_TRUE(grid->viewport()->rect().contains(rect.center())) << row;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
        QCoreApplication::processEvents(); // the list catches up after the click
    }
    // The drawing shown: its number and date.
    static QString shown(TDrawingsForm &editor)
    {
        // Joined with one space in the same form that shownAs builds: shownAs(4, "01/04/2024")
        // gives "Draw #: 4 01/04/2024".
        return text(editor, "DrawLabel") + u' ' + text(editor, "DateEdit");
    }
    static QString shownAs(int number, const QString &date)
    {
        return QStringLiteral("Draw #: %1 ").arg(number) + date;
    }
    int gridRow(TDrawingsForm &editor)
    {
        const QModelIndexList rows = child<QTableView>(&editor, "DBGrid1")->selectionModel()->selectedRows();
        // Exactly one selected row gives its index; none or several give -1, which the tests
        // expect while a new drawing has no row yet.
        return rows.size() == 1 ? rows.first().row() : -1;
    }
};

// Opens each game with three drawings and checks which number, bonus and colour fields show, their
// sizes and places, and that the newest drawing is loaded with the focus on Add.
TEST_F(DrawingsFormTest, FieldsFollowTheGame)
{
    struct Case {
        const char *code;
        TLottoInfo info;
        int regular;            // P fields shown
        int bonus;              // B fields shown
        int p1Width;            // on screen
        int b1Width;
        const char *bonusLabel; // "" when hidden
        bool colours;           // the R/W/B labels
        // Expected DBGrid1 geometry for the layout; the dialog's own size is the same for every
        // game.
        QRect grid;
        // y of B1Text, checked only when a bonus field shows.
        int bonusTop;
    };
    // The regular count is NumbersDrawn less the bonus count: Powerball 6 - 1 gives five regular
    // fields and one bonus, and the two-bonus game 7 - 2 gives five and two. Decco and the Wild
    // Card bonus get the 30-pixel field, and Pick 3 the 14-pixel one.
    const Case cases[] = {
        {"PB545", gameOf(PowerballGameType, QStringLiteral("Powerball"), 6, 69, 1, 26), 5, 1, 21, 21,
         "Powerball:", false, QRect(8, 134, 310, 184), 102},
        {"CT3", gameOf(kGameTypePick34Daily, QStringLiteral("Pick 3"), 3, 9), 3, 0, 14, 0, "", false,
         QRect(8, 110, 310, 208), 0},
        {"DM621", gameOf(kGameTypeDailyMillions, QStringLiteral("Daily Millions"), 6, 21), 6, 0, 21, 0, "", true,
         QRect(8, 110, 310, 208), 0},
        {"WC638", gameOf(kGameTypeWildCard, QStringLiteral("Wild Card"), 7, 33, 1, 0), 6, 1, 21, 30, "Bonus:",
         false, QRect(8, 134, 310, 184), 102},
        {"L7", gameOf(kGameTypePick567, QStringLiteral("Two Bonus"), 7, 49, 2, 10), 5, 2, 21, 21, "Bonus:", false,
         QRect(8, 134, 310, 184), 102},
        {"CAKENO", gameOf(3, QStringLiteral("Keno"), 20, 80), 20, 0, 21, 0, "", false, QRect(8, 158, 310, 160), 0},
        {"L12", gameOf(kGameTypePick567, QStringLiteral("Twelve"), 12, 60), 12, 0, 21, 0, "", false,
         QRect(8, 180, 310, 136), 0},
        {"CAD", gameOf(kGameTypeDecco, QStringLiteral("Decco"), 4, 52), 4, 0, 30, 0, "", false,
         QRect(8, 110, 310, 208), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // Destroys the previous case's main window before open() starts a new one.
        form_.reset();
        open(QString::fromLatin1(c.code), c.info, 3);
        const int n = c.info.NumbersDrawn;
        edit([&](TDrawingsForm &editor) {
            EXPECT_EQ(editor.windowTitle(), QStringLiteral("Edit Drawings (") + c.info.Description + u')');
            EXPECT_EQ(editor.size(), QSize(415, 338));
            // Every layout has all 22 P fields; only the first `regular` of them are visible.
            for (int k = 1; k <= 22; ++k)
                EXPECT_EQ(field(editor, QStringLiteral("P%1Text").arg(k))->isVisible(), k <= c.regular) << k;
            EXPECT_EQ(field(editor, QStringLiteral("B1Text"))->isVisible(), c.bonus >= 1);
            EXPECT_EQ(field(editor, QStringLiteral("B2Text"))->isVisible(), c.bonus == 2);
            EXPECT_EQ(field(editor, QStringLiteral("P1Text"))->width(), c.p1Width);
            auto *bonusLabel = child<QLabel>(&editor, "BonusLabel");
            EXPECT_EQ(bonusLabel->isVisible(), c.bonus > 0);
            if (c.bonus > 0) {
                EXPECT_EQ(bonusLabel->text(), QString::fromLatin1(c.bonusLabel));
                EXPECT_EQ(field(editor, QStringLiteral("B1Text"))->width(), c.b1Width);
                EXPECT_EQ(field(editor, QStringLiteral("B1Text"))->y(), c.bonusTop);
            }
            for (const char *colour : {"R1", "R2", "W1", "W2", "B1", "B2"})
                EXPECT_EQ(child<QLabel>(&editor, colour)->isVisible(), c.colours) << colour;
            if (c.colours) {
                QStringList captions;
                for (const char *colour : {"R1", "R2", "W1", "W2", "B1", "B2"})
                    captions << text(editor, colour);
                EXPECT_EQ(captions.join(u' '), QStringLiteral("R R W W B B"));
            }
            EXPECT_EQ(child<QTableView>(&editor, "DBGrid1")->geometry(), c.grid);

            // The newest drawing is shown: its regular numbers, then the
            // bonus numbers from the last fields.
            EXPECT_EQ(text(editor, "DrawLabel"), QStringLiteral("Draw #: 3"));
            EXPECT_EQ(text(editor, "DateEdit"), dateOf(3));
            EXPECT_EQ(text(editor, "P1Text"), stored(3, QStringLiteral("P1")));
            if (c.bonus >= 1) {
                // Bonus numbers sit in the last fields of the record: with n = 7 and two bonus
                // numbers, B1 reads field 7 - 2 + 1 = 6 and B2 reads field 7.
                EXPECT_EQ(text(editor, "B1Text"), stored(3, drawingFieldName(n - c.bonus + 1)));
            }
            if (c.bonus == 2) {
                EXPECT_EQ(text(editor, "B2Text"), stored(3, drawingFieldName(n)));
            }
            // Row 2 is the third drawing, so the list selection follows the loaded drawing.
            EXPECT_EQ(gridRow(editor), 2);
            EXPECT_EQ(nameOf(focused(editor)), QStringLiteral("AddButton"));
            EXPECT_TRUE(child<QCheckBox>(&editor, "CalculateDate")->isChecked());
        });
    }
}

// The leading zero depends on the game: L6 (highest 49) turns "5" into "05", Pick 3 (highest 9)
// keeps "5", and Decco upper-cases the letters it takes.
TEST_F(DrawingsFormTest, TypedNumbersAreStoredInCapitalsWithTheLeadingZeroOfTwoCharacterFields)
{
    const struct {
        const char *code;
        TLottoInfo info;
        const char *typed;
        const char *stored;
    } cases[] = {
        {"L6", test::lottoGame(6, 49), "5", "05"},
        {"CT3", gameOf(kGameTypePick34Daily, QStringLiteral("Pick 3"), 3, 9), "5", "5"},
        {"CAD", gameOf(kGameTypeDecco, QStringLiteral("Decco"), 4, 52), "as", "AS"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        form_.reset();
        open(QString::fromLatin1(c.code), c.info, 2);
        edit([&](TDrawingsForm &editor) {
            QLineEdit *p1 = field(editor, QStringLiteral("P1Text"));
            p1->clear();
            QTest::keyClicks(p1, QString::fromLatin1(c.typed));
            // Runs the exit handler directly instead of sending a FocusOut; Save then writes the
            // drawing, so the field can be read after the editor closes.
            editor.P1TextExit();
            EXPECT_EQ(p1->text(), QString::fromLatin1(c.stored));
            editor.SaveButtonClick();
        });
        EXPECT_EQ(stored(2, QStringLiteral("P1")), QString::fromLatin1(c.stored));
    }
}

// The case after 01/06/2024 with Wednesday and Saturday marked gives Wednesday 01/10; with
// Saturday only it gives 01/13, a week on. With no day marked, the date stays empty and the
// message appears.
TEST_F(DrawingsFormTest, AddProposesTheNextDrawingDay)
{
    // The six drawings end on Saturday 6 January 2024.
    const struct {
        const char *name;
        QList<int> days; // 0 = Sunday .. 6 = Saturday
        QString proposed;
        QStringList messages;
        const char *focus;
    } cases[] = {
        {"Wednesday and Saturday", {3, 6}, QStringLiteral("01/10/2024"), {}, "P1Text"},
        {"Saturday only", {6}, QStringLiteral("01/13/2024"), {}, "P1Text"},
        {"no day marked", {}, QString(), {NoDaysMessage}, "DateEdit"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form_.reset();
        fixture_.dialogs.shown.clear();
        TLottoInfo info = test::lottoGame(6, 49);
        // Days is indexed from 0 for Sunday, as in the case comment.
        for (int day : c.days)
            info.Days[size_t(day)] = true;
        open(QStringLiteral("L6"), info, 6);
        edit([&](TDrawingsForm &editor) {
            editor.AddButtonClick();
            EXPECT_EQ(text(editor, "DateEdit"), c.proposed);
            EXPECT_EQ(text(editor, "P1Text"), QString());
            EXPECT_EQ(text(editor, "DrawLabel"), QStringLiteral("Draw #: 7"));
            EXPECT_EQ(nameOf(focused(editor)), QString::fromLatin1(c.focus));
            EXPECT_EQ(fixture_.dialogs.messages(), c.messages);
            // The new drawing has no list row until it is stored.
            EXPECT_EQ(gridRow(editor), -1);
        });
        // Add alone stores nothing: the editor was rejected with the new drawing blank, and the
        // file still holds six drawings.
        EXPECT_EQ(table().count(), 6);
    }
}

// With no earlier drawing there is nothing to count from, so Add proposes no date and shows no
// message even though Saturday is marked.
TEST_F(DrawingsFormTest, AddOnAnEmptyFileStartsAtTheDateAndSaveStoresTheFirstDrawing)
{
    TLottoInfo info = test::lottoGame(7, 49, 1, 20);
    info.Days[6] = true;
    open(QStringLiteral("L7"), info, 0);
    EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: 0"));
    edit([&](TDrawingsForm &editor) {
        EXPECT_EQ(text(editor, "DrawLabel"), QStringLiteral("Draw #: 0"));
        editor.AddButtonClick();
        EXPECT_EQ(nameOf(focused(editor)), QStringLiteral("DateEdit"));
        EXPECT_EQ(text(editor, "DateEdit"), QString());
        EXPECT_EQ(text(editor, "DrawLabel"), QStringLiteral("Draw #: 1"));
        EXPECT_TRUE(fixture_.dialogs.messages().isEmpty());

        // Entered as 3/2/2024; the editor shows it back as 03/02/2024 after the store.
        enter(editor, QStringLiteral("DateEdit"), QStringLiteral("3/2/2024"));
        const QStringList numbers = {"7", "14", "21", "28", "35", "42", "9"};
        const QStringList names = {"P1Text", "P2Text", "P3Text", "P4Text", "P5Text", "P6Text", "B1Text"};
        for (int i = 0; i < names.size(); ++i)
            enter(editor, names[i], numbers[i]);
        editor.SaveButtonClick();
        EXPECT_EQ(text(editor, "DateEdit"), QStringLiteral("03/02/2024"));
        EXPECT_EQ(text(editor, "DrawLabel"), QStringLiteral("Draw #: 1"));
        EXPECT_EQ(gridRow(editor), 0);
        EXPECT_EQ(nameOf(focused(editor)), QStringLiteral("AddButton"));
    });
    // Numbers below ten are stored with a leading zero, the bonus included: 7 becomes 07 and 9
    // becomes 09.
    EXPECT_EQ(test::drawingRows(table()), QStringList{QStringLiteral("03/02/2024 07 14 21 28 35 42 09")});
    EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: 1"));
    // After the store, the cutoff equals the new total of one drawing.
    EXPECT_EQ(panel("DrawingCutoff"), QStringLiteral("Drawing Cutoff: 1"));
    EXPECT_EQ(panel("LastDrawing"), QStringLiteral("Last Draw: 03/02/2024"));
}

// In a two-digit game, a field filled with two characters passes the focus on, but only while a
// drawing is being added.
TEST_F(DrawingsFormTest, FullFieldsMoveTheFocusOnWhileAdding)
{
    // Six numbers and a bonus: the bonus follows P6, then Save. A Wild Card
    // bonus is a card code and keeps the focus.
    const struct {
        const char *code;
        TLottoInfo info;
        const char *afterBonus;
    } cases[] = {
        {"L7", test::lottoGame(7, 49, 1, 20), "SaveButton"},
        {"WC638", gameOf(kGameTypeWildCard, QStringLiteral("Wild Card"), 7, 33, 1, 0), "B1Text"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        form_.reset();
        open(QString::fromLatin1(c.code), c.info, 2);
        edit([&](TDrawingsForm &editor) {
            // Without adding, a full field stays where it is.
            QTest::keyClicks(field(editor, QStringLiteral("P1Text")), QStringLiteral("77"));
            EXPECT_EQ(nameOf(focused(editor)), QStringLiteral("AddButton"));
            // Abort takes back the "77" typed over the stored drawing, so the Add below starts
            // from an unchanged record.
            editor.AbortButtonClick();

            // With Calculate Date off, Add leaves the date blank and puts the focus on DateEdit.
            child<QCheckBox>(&editor, "CalculateDate")->setChecked(false);
            editor.AddButtonClick();
            EXPECT_EQ(nameOf(focused(editor)), QStringLiteral("DateEdit"));
            for (int k = 1; k <= 6; ++k) {
                // Typing "1k" into Pk fills it; the focus then moves to P(k+1), and after P6 to
                // B1Text.
                QTest::keyClicks(field(editor, QStringLiteral("P%1Text").arg(k)), QStringLiteral("1%1").arg(k));
                EXPECT_EQ(nameOf(focused(editor)), k < 6 ? QStringLiteral("P%1Text").arg(k + 1) : "B1Text") << k;
            }
            QTest::keyClicks(field(editor, QStringLiteral("B1Text")), QStringLiteral("AS"));
            EXPECT_EQ(nameOf(focused(editor)), QString::fromLatin1(c.afterBonus));
        });
    }
}

// Keys typed into whatever has the focus, as at the keyboard: "\t" is Tab,
// "\n" is Enter, any other character itself.
void typeKeys(TDrawingsForm &editor, const QString &keys)
{
    // The focus is read again before each key because a full field, Tab or Enter may move it; keys
    // go to the editor itself only when nothing in it has the focus.
    for (QChar key : keys) {
        QWidget *target = editor.focusWidget() ? editor.focusWidget() : &editor;
        if (key == u'\t')
            QTest::keyClick(target, Qt::Key_Tab);
        else if (key == u'\n')
            QTest::keyClick(target, Qt::Key_Return);
        else
            QTest::keyClicks(target, QString(key));
    }
}

// The same drawing typed as one run of digits, or split by Tabs, must land in the same fields; a
// short number is padded only in two-digit games.
TEST_F(DrawingsFormTest, ADrawingTypedWithOrWithoutTabsFillsEveryFieldInOrder)
{
    const struct {
        const char *code;
        TLottoInfo info;
        const char *keys;
        QStringList fields; // stored P1..PN
    } cases[] = {
        {"P4", gameOf(kGameTypePick34Daily, QStringLiteral("Pick 4"), 4, 9), "1234\n", {"1", "2", "3", "4"}},
        {"P4", gameOf(kGameTypePick34Daily, QStringLiteral("Pick 4"), 4, 9), "1\t2\t3\t4\t\n", {"1", "2", "3", "4"}},
        {"PB", gameOf(PowerballGameType, QStringLiteral("Powerball"), 6, 69, 1, 26), "031729414510\n",
         {"03", "17", "29", "41", "45", "10"}},
        {"PB", gameOf(PowerballGameType, QStringLiteral("Powerball"), 6, 69, 1, 26),
         "03\t17\t29\t41\t45\t10\t\n", {"03", "17", "29", "41", "45", "10"}},
        // A short number and Tab moves on by the Tab alone.
        {"PB", gameOf(PowerballGameType, QStringLiteral("Powerball"), 6, 69, 1, 26), "3\t17\t29\t4\t45\t01\t\n",
         {"03", "17", "29", "04", "45", "01"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.keys);
        form_.reset();
        TLottoInfo info = c.info;
        // Every day is marked, so Add proposes the day after the newest drawing: dateOf(4),
        // 01/04/2024.
        info.Days.fill(true);
        open(QString::fromLatin1(c.code), info, 3);
        edit([&](TDrawingsForm &editor) {
            editor.activateWindow();
            // The keys follow the editor's own focus moves, so its window must be active before
            // typing starts.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
            typeKeys(editor, QStringLiteral("\n")); // Enter on Add
            // Enter on the focused Add button starts the new drawing with the focus on P1Text.
            EXPECT_EQ(nameOf(focused(editor)), QStringLiteral("P1Text"));
            typeKeys(editor, QString::fromLatin1(c.keys));
            // The final Enter stores the drawing and returns the focus to Add.
            EXPECT_EQ(nameOf(focused(editor)), QStringLiteral("AddButton"));
        });
        ASSERT_EQ(table().count(), 4);
        EXPECT_EQ(storedDate(4), dateOf(4));
        // In the Powerball cases the bonus, 10 or 01, is the sixth stored field.
        for (int k = 0; k < c.fields.size(); ++k)
            EXPECT_EQ(stored(4, drawingFieldName(k + 1)), c.fields[k]) << k;
        // Nothing at all was shown: the date was proposed and no field was left blank.
        EXPECT_TRUE(fixture_.dialogs.shown.isEmpty());
    }
}

// A half-typed new drawing is refused by every way of leaving it: the editor stays on drawing 4
// and the file stays byte for byte as it was.
TEST_F(DrawingsFormTest, NoMoveStoresADrawingWithABlankNumber)
{
    using Step = std::function<void(TDrawingsForm &)>;
    const struct {
        const char *name;
        Step move;
    } moves[] = {
        {"Next", [](TDrawingsForm &editor) { editor.NextButtonClick(); }},
        {"Previous", [](TDrawingsForm &editor) { editor.PreviousButtonClick(); }},
        {"a click on the first row", [](TDrawingsForm &editor) { clickRow(editor, 0); }},
        {"Up in the list", [](TDrawingsForm &editor) {
             auto *grid = child<QTableView>(&editor, "DBGrid1");
             grid->setFocus();
             QTest::keyClick(grid, Qt::Key_Up);
             // Up and then Ctrl+Home in the list, as a player would move from the keyboard.
             QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
             QCoreApplication::processEvents();
         }},
        {"Save", [](TDrawingsForm &editor) { editor.SaveButtonClick(); }},
        {"Add", [](TDrawingsForm &editor) { editor.AddButtonClick(); }},
        {"Print", [](TDrawingsForm &editor) { editor.PrintButtonClick(); }},
        {"Close", [](TDrawingsForm &editor) { editor.OKBtnClick(); }},
    };
    TLottoInfo info = gameOf(kGameTypePick34Daily, QStringLiteral("Pick 4"), 4, 9);
    info.Days.fill(true);
    for (const auto &m : moves) {
        SCOPED_TRACE(m.name);
        form_.reset();
        open(QStringLiteral("P4"), info, 3);
        // Snapshot of the file before editing, compared at the end to prove that no refused move
        // wrote anything.
        const QByteArray before = test::fileBytes(form_->state().table()->path());
        edit([&](TDrawingsForm &editor) {
            editor.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
            // A new drawing half typed.
            editor.AddButtonClick();
            typeKeys(editor, QStringLiteral("12"));
            // Cleared so that only the messages the move itself raised are checked.
            fixture_.dialogs.shown.clear();
            m.move(editor);
            // At least one message must appear; the loop accepts several, as long as each is the
            // blank message.
            EXPECT_FALSE(fixture_.dialogs.messages().isEmpty());
            for (const QString &message : fixture_.dialogs.messages())
                EXPECT_EQ(message, BlankMessage);
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(shown(editor), shownAs(4, dateOf(4)));
            // "12" filled two fields: in Pick 4 each one-character field passes the focus on after
            // a single digit.
            EXPECT_EQ(text(editor, "P2Text"), QStringLiteral("2"));
            EXPECT_EQ(text(editor, "P3Text"), QString());
            // Still adding: the next number moves on by itself.
            typeKeys(editor, QStringLiteral("3"));
            EXPECT_EQ(nameOf(focused(editor)), QStringLiteral("P4Text"));
            // The player may still drop the drawing.
            editor.AbortButtonClick();
            // Abort drops the new drawing and goes back to the newest stored drawing, number 3.
            EXPECT_EQ(shown(editor), shownAs(3, dateOf(3)));
        });
        EXPECT_EQ(table().count(), 3);
        EXPECT_EQ(test::fileBytes(table().path()), before);
    }

    // A stored drawing whose number is rubbed out is kept as it was.
    form_.reset();
    open(QStringLiteral("P4"), info, 3);
    edit([&](TDrawingsForm &editor) {
        fixture_.dialogs.shown.clear();
        enter(editor, QStringLiteral("P2Text"), QString());
        editor.PreviousButtonClick();
        EXPECT_EQ(fixture_.dialogs.messages(), QStringList{BlankMessage});
        EXPECT_EQ(text(editor, "DrawLabel"), QStringLiteral("Draw #: 3"));
        editor.AbortButtonClick();
        editor.PreviousButtonClick();
        EXPECT_EQ(text(editor, "DrawLabel"), QStringLiteral("Draw #: 2"));
    });
    // The stored P2 of drawing 3 was never blanked.
    EXPECT_FALSE(stored(3, QStringLiteral("P2")).isEmpty());
}

TEST_F(DrawingsFormTest, DeletingLeavesTheFollowingOrTheNewNewestDrawingCurrent)
{
    open(QStringLiteral("L6"), test::lottoGame(6, 49), 5);
    // Consumed in order by the three Delete clicks: No, then Yes twice.
    fixture_.dialogs.confirmAnswers << false << true << true;
    edit([&](TDrawingsForm &editor) {
        // No keeps the drawing.
        editor.DeleteButtonClick();
        EXPECT_EQ(table().count(), 5);

        // Deleting the newest drawing, 5, leaves drawing 4 current, and the status panels follow
        // the new total.
        editor.DeleteButtonClick();
        EXPECT_EQ(table().count(), 4);
        EXPECT_EQ(text(editor, "DrawLabel"), QStringLiteral("Draw #: 4"));
        EXPECT_EQ(text(editor, "DateEdit"), dateOf(4));
        EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: 4"));
        EXPECT_EQ(panel("DrawingCutoff"), QStringLiteral("Drawing Cutoff: 4"));
        EXPECT_EQ(panel("LastDrawing"), QStringLiteral("Last Draw: ") + dateOf(4));

        editor.PreviousButtonClick();
        editor.PreviousButtonClick();
        EXPECT_EQ(text(editor, "DrawLabel"), QStringLiteral("Draw #: 2"));
        EXPECT_EQ(gridRow(editor), 1);
        // Deleting drawing 2 shows the one that followed it, dated dateOf(3), which is now number
        // 2 on the same row 1.
        editor.DeleteButtonClick();
        EXPECT_EQ(text(editor, "DrawLabel"), QStringLiteral("Draw #: 2"));
        EXPECT_EQ(text(editor, "DateEdit"), dateOf(3));
        EXPECT_EQ(gridRow(editor), 1);
        EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: 3"));
        // The last draw is still dateOf(4), because the newest drawing was not touched.
        EXPECT_EQ(panel("LastDrawing"), QStringLiteral("Last Draw: ") + dateOf(4));
    });
    const QString question = QStringLiteral("Are you sure you want to delete the drawing on ");
    // The question names the drawing's date on each attempt, the refused one included, so
    // dateOf(5) appears twice.
    EXPECT_EQ(fixture_.dialogs.messages(), (QStringList{question + dateOf(5) + u'?', question + dateOf(5) + u'?',
                                                        question + dateOf(2) + u'?'}));
    QStringList dates;
    for (int position = 1; position <= table().count(); ++position)
        dates << storedDate(position);
    // Drawings 2 and 5 are gone from the file, and the rest keep their order.
    EXPECT_EQ(dates, (QStringList{dateOf(1), dateOf(3), dateOf(4)}));
}

// Another program cuts the file short while the editor is open: the
// editor reads on from memory, and no store is made into the cut file.
TEST_F(DrawingsFormTest, AFileCutShortWhileOpenIsReadOnAndNotWritten)
{
    open(QStringLiteral("L6"), test::lottoGame(6, 49), 5);
    const QString path = dataFile(QStringLiteral("L6.DBF"));
    // Yes to the delete question, so the delete reaches the point of writing the cut file.
    fixture_.dialogs.confirmAnswers << true;
    QByteArray cut;
    edit([&](TDrawingsForm &editor) {
        // Cut to a size at which the file holds 2 of the 5 records its header counts, as the
        // message below reports; `cut` keeps the bytes after the cut.
        ASSERT_TRUE(QFile::resize(path, 32 * 8 + 1 + 21 * 2 + 5));
        cut = test::fileBytes(path);
        // Moving all the way back and forth still works on the drawings read before the cut.
        for (int i = 0; i < 4; ++i)
            editor.PreviousButtonClick();
        EXPECT_EQ(shown(editor), shownAs(1, dateOf(1)));
        for (int i = 0; i < 4; ++i)
            editor.NextButtonClick();
        // The newest drawing, past what the cut file still holds.
        editor.DeleteButtonClick();
        // After the refused delete, all five drawings can still be browsed back to the first.
        for (int i = 0; i < 6; ++i)
            editor.PreviousButtonClick();
        EXPECT_EQ(shown(editor), shownAs(1, dateOf(1)));
    });
    const QStringList messages = fixture_.dialogs.messages();
    ASSERT_EQ(messages.size(), 2);
    // The first message is the delete question; the second reports the damage and that nothing was
    // written.
    EXPECT_EQ(messages[1], QStringLiteral("L6.DBF is damaged (the file holds 2 of the 5 records its header counts); "
                                          "it was not changed."));
    EXPECT_EQ(test::fileBytes(path), cut);
}

TEST_F(DrawingsFormTest, DeleteOnAnEmptyFileDoesNothing)
{
    // Yes is queued, but with no drawing there is no question to consume it.
    open(QStringLiteral("L6"), test::lottoGame(6, 49), 0);
    fixture_.dialogs.confirmAnswers << true;
    EXPECT_TRUE(edit([&](TDrawingsForm &editor) {
        editor.DeleteButtonClick();
        // No question and no message: Delete on an empty file returns at once.
        EXPECT_TRUE(fixture_.dialogs.shown.isEmpty());
        // With no drawing at all the blank fields do not hold the window.
        editor.OKBtnClick();
    }));
    EXPECT_TRUE(fixture_.dialogs.shown.isEmpty());
}

TEST_F(DrawingsFormTest, SaveResetsTheDrawingCutoff)
{
    // Checks the cutoff rule above and below 50: 80 drawings reset it to 50, and 12 reset it to
    // 12.
    for (const int drawings : {80, 12}) {
        SCOPED_TRACE(drawings);
        form_.reset();
        open(QStringLiteral("L6"), test::lottoGame(6, 49), drawings);
        // Moved away from its default so that the reset made by Save can be seen.
        form_->state().setDrawingCutoff(5);
        edit([&](TDrawingsForm &editor) {
            enter(editor, QStringLiteral("P2Text"), QStringLiteral("44"));
            editor.SaveButtonClick();
        });
        // The correction lands on the newest drawing, the one the editor opened on.
        EXPECT_EQ(stored(drawings, QStringLiteral("P2")), QStringLiteral("44"));
        EXPECT_EQ(form_->state().drawingCutoff(), std::min(drawings, 50));
        EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: %1").arg(drawings));
        EXPECT_EQ(panel("DrawingCutoff"), QStringLiteral("Drawing Cutoff: %1").arg(std::min(drawings, 50)));
        EXPECT_EQ(panel("LastDrawing"), QStringLiteral("Last Draw: ") + dateOf(drawings));
    }
}

TEST_F(DrawingsFormTest, NextStoresACorrectionAndAbortTakesItBack)
{
    open(QStringLiteral("L6"), test::lottoGame(6, 49), 3);
    edit([&](TDrawingsForm &editor) {
        editor.PreviousButtonClick();
        enter(editor, QStringLiteral("P1Text"), QStringLiteral("45"));
        // Next stores the correction made to drawing 2 before moving on to drawing 3.
        editor.NextButtonClick();
        EXPECT_EQ(stored(2, QStringLiteral("P1")), QStringLiteral("45"));
        EXPECT_EQ(text(editor, "DrawLabel"), QStringLiteral("Draw #: 3"));

        // Next at the newest drawing stays there, and stores a correction
        // made to it; so does Previous at the oldest.
        editor.NextButtonClick();
        EXPECT_EQ(text(editor, "DrawLabel"), QStringLiteral("Draw #: 3"));
        enter(editor, QStringLiteral("P2Text"), QStringLiteral("44"));
        editor.NextButtonClick();
        EXPECT_EQ(text(editor, "DrawLabel"), QStringLiteral("Draw #: 3"));
        EXPECT_EQ(stored(3, QStringLiteral("P2")), QStringLiteral("44"));
        editor.PreviousButtonClick();
        editor.PreviousButtonClick();
        enter(editor, QStringLiteral("P2Text"), QStringLiteral("43"));
        editor.PreviousButtonClick();
        EXPECT_EQ(text(editor, "DrawLabel"), QStringLiteral("Draw #: 1"));
        EXPECT_EQ(stored(1, QStringLiteral("P2")), QStringLiteral("43"));
        editor.NextButtonClick();
        editor.NextButtonClick();

        const QString before = stored(3, QStringLiteral("P1"));
        // Both the number and the date are changed, so Abort must restore both from the stored
        // record.
        enter(editor, QStringLiteral("P1Text"), QStringLiteral("33"));
        enter(editor, QStringLiteral("DateEdit"), QStringLiteral("12/31/2023"));
        editor.AbortButtonClick();
        EXPECT_EQ(text(editor, "P1Text"), before);
        EXPECT_EQ(text(editor, "DateEdit"), dateOf(3));
        editor.PreviousButtonClick();
        EXPECT_EQ(text(editor, "DrawLabel"), QStringLiteral("Draw #: 2"));
        // Abort took the change back in the file as well, not only on screen: moving away stored
        // nothing.
        EXPECT_EQ(stored(3, QStringLiteral("P1")), before);
        EXPECT_EQ(storedDate(3), dateOf(3));

        // A drawing chosen in the list becomes the current one.
        child<QTableView>(&editor, "DBGrid1")->selectRow(0);
        EXPECT_EQ(text(editor, "DrawLabel"), QStringLiteral("Draw #: 1"));
        EXPECT_EQ(text(editor, "DateEdit"), dateOf(1));
    });
    EXPECT_TRUE(fixture_.dialogs.shown.isEmpty());
}

TEST_F(DrawingsFormTest, AClickInTheListAfterAStoreThatReordersItLandsOnTheDrawingClicked)
{
    // Five drawings, 01/01 to 01/05/2024; the row clicked and what it showed.
    const struct {
        const char *name;
        std::function<void(TDrawingsForm &)> type;
        int row;
        QString shown; // after the click
    } cases[] = {
        {"a new drawing before the others",
         [](TDrawingsForm &editor) {
             child<QCheckBox>(&editor, "CalculateDate")->setChecked(false);
             editor.AddButtonClick();
             enter(editor, QStringLiteral("DateEdit"), QStringLiteral("12/31/2023"));
             for (int k = 1; k <= 6; ++k)
                 enter(editor, QStringLiteral("P%1Text").arg(k), QStringLiteral("4%1").arg(k));
         },
         2, shownAs(4, dateOf(3))},
        {"the newest drawing dated before the others",
         [](TDrawingsForm &editor) { enter(editor, QStringLiteral("DateEdit"), QStringLiteral("12/31/2023")); }, 1,
         shownAs(3, dateOf(2))},
        {"the oldest drawing dated after the others",
         [](TDrawingsForm &editor) {
             clickRow(editor, 0);
             enter(editor, QStringLiteral("DateEdit"), QStringLiteral("01/10/2024"));
         },
         3, shownAs(3, dateOf(4))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form_.reset();
        open(QStringLiteral("L6"), test::lottoGame(6, 49), 5);
        edit([&](TDrawingsForm &editor) {
            c.type(editor);
            clickRow(editor, c.row);
            EXPECT_EQ(shown(editor), c.shown);
            // mid(8) drops "Draw #: ", leaving the number; the selected row must be that number
            // less one.
            EXPECT_EQ(gridRow(editor), text(editor, "DrawLabel").mid(8).toInt() - 1);
        });
        EXPECT_TRUE(fixture_.dialogs.shown.isEmpty());
    }
}

// Five ways of reaching the newest drawing, each followed by four moves: every pair must store the
// new sixth drawing and land where the move leads.
TEST_F(DrawingsFormTest, EveryMoveStoresANewDrawingHoweverTheEditorGotToTheNewest)
{
    using Step = std::function<void(TDrawingsForm &)>;
    const struct {
        const char *name;
        Step arrive;
    } arrivals[] = {
        {"just opened", [](TDrawingsForm &) {}},
        {"Previous and Next", [](TDrawingsForm &editor) {
             editor.PreviousButtonClick();
             editor.NextButtonClick();
         }},
        {"a click on the newest row", [](TDrawingsForm &editor) {
             clickRow(editor, 1);
             clickRow(editor, 4);
         }},
        {"Save", [](TDrawingsForm &editor) { editor.SaveButtonClick(); }},
        {"an older drawing, Calculate Date off", [](TDrawingsForm &editor) {
             // An older drawing is current when Add is pressed, and with Calculate Date off the
             // date is left blank for the test to type.
             clickRow(editor, 1);
             child<QCheckBox>(&editor, "CalculateDate")->setChecked(false);
         }},
    };
    // The new drawing is the sixth, dated 01/06/2024.
    const struct {
        const char *name;
        Step move;
        int number; // shown afterwards
    } moves[] = {
        {"Next", [](TDrawingsForm &editor) { editor.NextButtonClick(); }, 6},
        {"Previous", [](TDrawingsForm &editor) { editor.PreviousButtonClick(); }, 5},
        {"the first row", [](TDrawingsForm &editor) { clickRow(editor, 0); }, 1},
        {"the last row", [](TDrawingsForm &editor) { clickRow(editor, 4); }, 5},
    };
    TLottoInfo info = test::lottoGame(6, 49);
    info.Days.fill(true);
    for (const auto &arrival : arrivals) {
        for (const auto &move : moves) {
            SCOPED_TRACE(std::string(arrival.name) + ", then " + move.name);
            form_.reset();
            open(QStringLiteral("L6"), info, 5);
            edit([&](TDrawingsForm &editor) {
                arrival.arrive(editor);
                editor.AddButtonClick();
                // Only the Calculate Date off arrival leaves the date empty; otherwise every day
                // is marked and the proposed date is already dateOf(6).
                if (text(editor, "DateEdit").isEmpty())
                    enter(editor, QStringLiteral("DateEdit"), dateOf(6));
                for (int k = 1; k <= 6; ++k)
                    enter(editor, QStringLiteral("P%1Text").arg(k), QStringLiteral("3%1").arg(k));
                move.move(editor);
                // The new drawing is dated after all the others, so numbers and dates still match:
                // the last row, which showed drawing 5, stays 5.
                EXPECT_EQ(shown(editor), shownAs(move.number, dateOf(move.number)));
                EXPECT_EQ(gridRow(editor), move.number - 1);
                EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: 6"));
            });
            ASSERT_EQ(table().count(), 6);
            EXPECT_EQ(storedDate(6), dateOf(6));
            EXPECT_EQ(stored(6, QStringLiteral("P6")), QStringLiteral("36"));
        }
    }
}

// A new drawing with nothing typed is dropped without a message, and whatever move follows lands
// on drawing 3.
TEST_F(DrawingsFormTest, ANewDrawingLeftBlankIsDroppedBySaveAndByEveryMove)
{
    const struct {
        const char *name;
        std::function<void(TDrawingsForm &)> move;
    } moves[] = {
        {"Save", [](TDrawingsForm &editor) { editor.SaveButtonClick(); }},
        {"Next", [](TDrawingsForm &editor) { editor.NextButtonClick(); }},
        // The blank drawing stood after the newest: that is the one before it.
        {"Previous", [](TDrawingsForm &editor) { editor.PreviousButtonClick(); }},
        {"the last row", [](TDrawingsForm &editor) { clickRow(editor, 2); }},
    };
    for (const auto &m : moves) {
        SCOPED_TRACE(m.name);
        form_.reset();
        open(QStringLiteral("L6"), test::lottoGame(6, 49), 3);
        edit([&](TDrawingsForm &editor) {
            editor.PreviousButtonClick();
            // Off so that Add leaves even the date blank, making the new drawing entirely empty.
            child<QCheckBox>(&editor, "CalculateDate")->setChecked(false);
            editor.AddButtonClick();
            m.move(editor);
            EXPECT_EQ(shown(editor), shownAs(3, dateOf(3)));
            EXPECT_EQ(gridRow(editor), 2);
        });
        EXPECT_EQ(table().count(), 3);
        EXPECT_TRUE(fixture_.dialogs.shown.isEmpty());
    }

    // In an empty file Next stores the first drawing as it stores any other.
    form_.reset();
    open(QStringLiteral("L6"), test::lottoGame(6, 49), 0);
    edit([&](TDrawingsForm &editor) {
        editor.AddButtonClick();
        enter(editor, QStringLiteral("DateEdit"), dateOf(1));
        for (int k = 1; k <= 6; ++k)
            enter(editor, QStringLiteral("P%1Text").arg(k), QStringLiteral("1%1").arg(k));
        editor.NextButtonClick();
        EXPECT_EQ(shown(editor), shownAs(1, dateOf(1)));
        // The only drawing is at both ends: Next and Previous stay.
        editor.NextButtonClick();
        editor.PreviousButtonClick();
        EXPECT_EQ(shown(editor), shownAs(1, dateOf(1)));
    });
    EXPECT_EQ(table().count(), 1);
    EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: 1"));
}

TEST_F(DrawingsFormTest, AnUnreadableDateIsReportedAndKept)
{
    open(QStringLiteral("L6"), test::lottoGame(6, 49), 3);
    edit([&](TDrawingsForm &editor) {
        // Month 13 cannot be read as a date, so both Save and the Previous below refuse, each with
        // its own message.
        enter(editor, QStringLiteral("DateEdit"), QStringLiteral("13/45/2024"));
        enter(editor, QStringLiteral("P1Text"), QStringLiteral("40"));
        editor.SaveButtonClick();
        editor.PreviousButtonClick();
        // The editor keeps the typed values and stays on drawing 3, while the file still holds the
        // old date and 03.
        EXPECT_EQ(text(editor, "DateEdit"), QStringLiteral("13/45/2024"));
        EXPECT_EQ(text(editor, "P1Text"), QStringLiteral("40"));
        EXPECT_EQ(text(editor, "DrawLabel"), QStringLiteral("Draw #: 3"));
        EXPECT_EQ(storedDate(3), dateOf(3));
        EXPECT_EQ(stored(3, QStringLiteral("P1")), QStringLiteral("03"));

        // With a readable date, Save stores the kept number 40 along with the date.
        enter(editor, QStringLiteral("DateEdit"), QStringLiteral("1/20/2024"));
        editor.SaveButtonClick();
    });
    const QString invalid = QStringLiteral("Please enter a valid date.");
    EXPECT_EQ(fixture_.dialogs.messages(), (QStringList{invalid, invalid}));
    EXPECT_EQ(storedDate(3), QStringLiteral("01/20/2024"));
    EXPECT_EQ(stored(3, QStringLiteral("P1")), QStringLiteral("40"));
}

TEST_F(DrawingsFormTest, ABlankNumberKeepsTheWindowOpen)
{
    TLottoInfo info = test::lottoGame(6, 49);
    // Wednesday is marked so Add has a day to propose, and the test starts from a dated new
    // drawing.
    info.Days[3] = true;
    open(QStringLiteral("L6"), info, 3);
    EXPECT_FALSE(edit([&](TDrawingsForm &editor) {
        editor.AddButtonClick();
        enter(editor, QStringLiteral("P1Text"), QStringLiteral("12"));
        // OK, Esc and close() each meet the blank fields, giving three messages; Enter in P2Text
        // gives none.
        editor.OKBtnClick();
        EXPECT_TRUE(editor.isVisible());
        // Esc and the close box take the same way; Enter in a field closes nothing.
        QTest::keyClick(&editor, Qt::Key_Escape);
        EXPECT_TRUE(editor.isVisible());
        QTest::keyClick(field(editor, QStringLiteral("P2Text")), Qt::Key_Return);
        EXPECT_TRUE(editor.isVisible());
        // close() returns false because the editor refuses the close while a number is blank.
        EXPECT_FALSE(editor.close());
    }));
    EXPECT_EQ(fixture_.dialogs.messages(), (QStringList{BlankMessage, BlankMessage, BlankMessage}));
    // The refused new drawing was never stored.
    EXPECT_EQ(form_->state().totalDrawings(), 3);
}

TEST_F(DrawingsFormTest, ClosingAsksWhetherToSaveAPendingDrawing)
{
    const struct {
        const char *name;
        bool adding;
        bool answer;
        QStringList rows; // of the third drawing onwards
    } cases[] = {
        {"changed, Yes", false, true, {"P1 41"}},
        {"changed, No", false, false, {"P1 03"}},
        {"new, Yes", true, true, {"P1 03", "P1 41"}},
        {"new, No", true, false, {"P1 03"}},
    };
    // Pending drawings are either a correction to drawing 3 or a new fourth drawing; the answer
    // decides whether P1 = 41 reaches the file.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form_.reset();
        fixture_.dialogs.shown.clear();
        fixture_.dialogs.confirmAnswers.clear();
        // Cleared and refilled for each case so that exactly one answer is queued for the single
        // question.
        fixture_.dialogs.confirmAnswers << c.answer;
        TLottoInfo info = test::lottoGame(6, 49);
        info.Days[3] = true;
        open(QStringLiteral("L6"), info, 3);
        EXPECT_TRUE(edit([&](TDrawingsForm &editor) {
            if (c.adding) {
                editor.AddButtonClick();
                for (int k = 2; k <= 6; ++k)
                    enter(editor, QStringLiteral("P%1Text").arg(k), QStringLiteral("2%1").arg(k));
            }
            // Typed but not yet left: closing takes it as it is shown.
            field(editor, QStringLiteral("P1Text"))->setText(QStringLiteral("41"));
            editor.OKBtnClick();
        }));
        EXPECT_EQ(fixture_.dialogs.messages(), QStringList{SaveQuestion});
        // Opening again moves the table, which would store anything left pending.
        edit([](TDrawingsForm &) {});
        QStringList rows;
        // Rows from position 3 cover the corrected drawing and any new one; drawing 3's P1 is 03
        // unless the correction was kept.
        for (int position = 3; position <= table().count(); ++position)
            rows << QStringLiteral("P1 ") + stored(position, QStringLiteral("P1"));
        EXPECT_EQ(rows, c.rows);
        // The total is the two untouched drawings plus the rows listed.
        EXPECT_EQ(panel("TotDrawings"), QStringLiteral("Total Drawings: %1").arg(c.rows.size() + 2));
    }
}

TEST_F(DrawingsFormTest, PrintRunsTheDrawingListIncludingTheDrawingJustTyped)
{
    TLottoInfo info = test::lottoGame(6, 49);
    info.Days[3] = true;
    open(QStringLiteral("L6"), info, 3);
    int allTopic = 0;
    QString title;
    edit([&](TDrawingsForm &editor) {
        editor.AddButtonClick();
        for (int k = 1; k <= 6; ++k)
            enter(editor, QStringLiteral("P%1Text").arg(k), QStringLiteral("3%1").arg(k));
        // Installed inside the body because PrintButtonClick runs the Print Options dialog
        // modally; OK is clicked with its default choice.
        test::whenModal([&](QWidget *options) {
            title = options->windowTitle();
            allTopic = helpTopic(options->findChild<QRadioButton *>(QStringLiteral("AllButton")));
            child<QPushButton>(options, "OKBtn")->click();
        });
        editor.PrintButtonClick();
        // Printing stored the new drawing (the file holds four afterwards) and stayed on it.
        EXPECT_EQ(text(editor, "DrawLabel"), QStringLiteral("Draw #: 4"));
    });
    EXPECT_EQ(title, QStringLiteral("Print Options"));
    EXPECT_EQ(allTopic, 214);
    EXPECT_FALSE(form_->printOptions()->SearchRangeMode);
    ASSERT_EQ(fixture_.reports.runs.size(), 1);
    EXPECT_EQ(fixture_.reports.runs[0].name, QStringLiteral("Drawing List"));
    QStringList texts;
    for (const RecordedText &t : fixture_.reports.runs[0].pages.value(0))
        texts << t.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("00004)  ")));
    // The new drawing was proposed for 01/10/2024, the first Wednesday after drawing 3 on
    // Wednesday 01/03/2024.
    EXPECT_TRUE(texts.contains(QStringLiteral("01/10/2024  31 32 33 34 35 36 "))) << qPrintable(texts.join(u'|'));
    EXPECT_EQ(table().count(), 4);
}

TEST_F(DrawingsFormTest, CalendarSetsTheDateAndHelpOpensItsTopic)
{
    open(QStringLiteral("L6"), test::lottoGame(6, 49), 3);
    edit([&](TDrawingsForm &editor) {
        test::whenModal(QStringLiteral("Calendar"), [](QWidget *calendar) {
            // Preset to the drawing's date; one month on.
            static_cast<TCalendarForm *>(calendar)->SpinButton1UpClick();
            child<QPushButton>(calendar, "OKBtn")->click();
        });
        editor.SpeedButton1Click();
        // The calendar opened at the drawing's date, 01/03/2024; one month on gives 02/03/2024.
        EXPECT_EQ(text(editor, "DateEdit"), QStringLiteral("02/03/2024"));
        editor.SaveButtonClick();
        // Help is requested after Save; the topic it records is checked once the editor has
        // closed.
        editor.HelpBtnClick();
    });
    EXPECT_EQ(storedDate(3), QStringLiteral("02/03/2024"));
    EXPECT_EQ(fixture_.help.requests.value(0).topic, 127);
}

} // namespace
} // namespace tallyvane
