// Winnings files: creating, editing with totals, printing and deleting them
// from the main window's commands as a player does; the typed dates and
// amounts, the currency text and the report on their own.

#include "dialogs/calendar_form.h"
#include "history/winnings_file.h"
#include "history/winnings_form.h"
#include "platform/dbf_table.h"
#include "platform/recording_canvas.h"
#include "support/main_window_fixture.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace tallyvane {
namespace {

using Kind = test::ScriptedDialogs::Kind;
using Align = ReportCanvas::Align;

constexpr double Eps = 1e-9;

struct Entry {
    QDate date;
    QString comment;
    double won = 0;
    double lost = 0;
};

// A winnings file with its index, the entries stored in the given order.
void writeWinningsFile(const QString &path, const QList<Entry> &entries)
{
    createWinningsTable(path);
    createWinningsIndex(path);
    DbfTable table;
    table.open(path, DbfTable::OpenMode::Exclusive);
    for (const Entry &entry : entries) {
        table.appendBlank();
        table.setDate(WinningsDateField, entry.date);
        table.setFieldText(WinningsCommentField, entry.comment);
        table.setNumber(WinningsWonField, entry.won);
        table.setNumber(WinningsLostField, entry.lost);
        table.post();
    }
    table.close();
}

// "mm/dd/yyyy|comment|won|lost" of every stored entry in date order.
QStringList storedEntries(const QString &path)
{
    DbfTable table;
    table.open(path);
    table.setOrder(1);
    QStringList rows;
    for (int position = 1; position <= table.count(); ++position) {
        table.goToPosition(position);
        rows << QStringList{table.dateText(WinningsDateField), table.fieldText(WinningsCommentField).trimmed(),
                            table.fieldText(WinningsWonField).trimmed(), table.fieldText(WinningsLostField).trimmed()}
                    .join(QLatin1Char('|'));
    }
    return rows;
}

// The locale the amounts are shown in, for the length of a test.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

class WinningsTest : public test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        start();
    }

    test::ScriptedDialogs &dialogs() { return fixture_.dialogs; }
    QString home() { return form_->services().folders.home; }
    QString homeFile(const QString &name) { return QDir(home()).filePath(name); }
    QString lastMessage() { return dialogs().messages().value(dialogs().messages().size() - 1); }

    // File > New > Winnings File..., the save dialog answering `path`.
    void newFile(const QString &path)
    {
        dialogs().fileAnswers.enqueue(path);
        form_->WinningsFile1Click();
    }
    void deleteFile(const QString &path, bool yes)
    {
        dialogs().fileAnswers.enqueue(path);
        dialogs().confirmAnswers.enqueue(yes);
        form_->DeleteWinningsfile1Click();
    }

    // Edit > Winnings... on `path`: `step` runs in the open window, which is
    // then closed with its Close button (a question about a pending entry is
    // answered from the queue, else No). False when no window opened.
    bool edit(const QString &path, const std::function<void(QDialog *)> &step)
    {
        dialogs().fileAnswers.enqueue(path);
        bool opened = false;
        test::whenModal(QStringLiteral("Edit Winnings"), [&](QWidget *window) {
            opened = true;
            auto *dialog = qobject_cast<QDialog *>(window);
            step(dialog);
            if (dialog->isVisible())
                click(dialog, "OKBtn");
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the window stayed open";
                dialog->QDialog::done(QDialog::Rejected);
            }
        });
        form_->Winnings1Click();
        return opened;
    }

    static void click(QWidget *window, const char *name) { child<QPushButton>(window, name)->click(); }
    static QLineEdit *field(QWidget *window, const char *name) { return child<QLineEdit>(window, name); }
    static QString label(QWidget *window, const char *name) { return child<QLabel>(window, name)->text(); }

    // Types into a field as the player does, replacing what it showed.
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, text);
    }
    // Add, the four fields (the date as its digits), Save.
    static void addEntry(QWidget *window, const char *dateDigits, const char *comment, const char *won,
                         const char *lost)
    {
        click(window, "AddButton");
        type(field(window, "DateEdit"), QString::fromLatin1(dateDigits));
        type(field(window, "CommentEdit"), QString::fromLatin1(comment));
        type(field(window, "WonEdit"), QString::fromLatin1(won));
        type(field(window, "LostEdit"), QString::fromLatin1(lost));
        click(window, "SaveButton");
    }

    static QTableView *grid(QWidget *window) { return child<QTableView>(window, "DBGrid1"); }
    // The list as shown: "date|comment|won|lost" per row.
    static QStringList rows(QWidget *window)
    {
        const QAbstractItemModel *model = grid(window)->model();
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            shown << cells.join(QLatin1Char('|'));
        }
        return shown;
    }
    // The current entry as the fields show it.
    static QString fields(QWidget *window)
    {
        return QStringList{field(window, "DateEdit")->displayText(), field(window, "CommentEdit")->text(),
                           field(window, "WonEdit")->text(), field(window, "LostEdit")->text()}
            .join(QLatin1Char('|'));
    }
    static void chooseRow(QWidget *window, int row)
    {
        QTableView *list = grid(window);
        list->setCurrentIndex(list->model()->index(row, 1));
        QCoreApplication::processEvents();
    }

    // Amounts as the United States show them, whatever the machine's locale.
    LocaleScope locale_{QLocale(QLocale::English, QLocale::UnitedStates)};
};

FileDialogOptions winningsDialog(const QString &title, const QString &folder, bool overwrite, int topic)
{
    return {title, folder, QStringLiteral("*.dbf"), QStringLiteral("Winnings Files (*.DBF)|*.dbf"),
            QStringLiteral("DBF"), overwrite, topic};
}

TEST_F(WinningsTest, NewFileMakesTheTableAndItsIndexWithTheFourFields)
{
    newFile(homeFile(QStringLiteral("WIN.DBF")));
    ASSERT_EQ(dialogs().shown.size(), 2);
    EXPECT_EQ(dialogs().shown[0].kind, Kind::SaveFile);
    EXPECT_EQ(dialogs().shown[0].options, winningsDialog(QStringLiteral("New Winnings File"), home(), true, 120));
    EXPECT_EQ(dialogs().shown[1].kind, Kind::Information);
    EXPECT_EQ(dialogs().shown[1].text, QStringLiteral("WIN.DBF has been created. Select Winnings in the Edit menu "
                                                      "to add your winnings to this file."));
    ASSERT_TRUE(QFile::exists(homeFile(QStringLiteral("WIN.NSX"))));

    DbfTable table;
    table.open(homeFile(QStringLiteral("WIN.DBF")));
    const QList<std::tuple<QString, char, int, int>> expected = {
        {QStringLiteral("ENTRYDATE"), 'D', 8, 0},
        {QStringLiteral("COMMENT"), 'C', 40, 0},
        {QStringLiteral("WON"), 'N', 15, 2},
        {QStringLiteral("LOST"), 'N', 15, 2},
    };
    QList<std::tuple<QString, char, int, int>> fields;
    for (const DbfField &f : table.fields())
        fields.append({f.name, f.type, f.width, f.decimals});
    EXPECT_EQ(fields, expected);
    EXPECT_TRUE(table.hasIndex());
    EXPECT_EQ(table.indexTag(), QStringLiteral("DATETAG"));
    EXPECT_EQ(table.count(), 0);
}

TEST_F(WinningsTest, ACancelledOrFailedNewFileLeavesNothingBehind)
{
    form_->WinningsFile1Click(); // cancelled
    EXPECT_TRUE(dialogs().messages().isEmpty());

    const QString nowhere = homeFile(QStringLiteral("no such folder/WIN.DBF"));
    newFile(nowhere);
    EXPECT_EQ(dialogs().messages(), QStringList{QStringLiteral("Could not create the Winnings file.")});
    EXPECT_FALSE(QFile::exists(nowhere));
    EXPECT_TRUE(QDir(home()).entryList({QStringLiteral("*.nsx")}, QDir::Files).isEmpty());
}

TEST_F(WinningsTest, EntriesAreListedInDateOrderAndSaveShowsTheTotals)
{
    const QString path = homeFile(QStringLiteral("WIN.DBF"));
    newFile(path);
    dialogs().shown.clear();
    ASSERT_TRUE(edit(path, [&](QDialog *window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Edit Winnings"));
        // A new file has no entries and no totals yet.
        EXPECT_EQ(label(window, "WonLabel"), QStringLiteral("$"));
        EXPECT_EQ(label(window, "LostLabel"), QStringLiteral("$"));
        EXPECT_TRUE(rows(window).isEmpty());
        const QAbstractItemModel *model = grid(window)->model();
        QStringList titles;
        for (int column = 0; column < model->columnCount(); ++column)
            titles << model->headerData(column, Qt::Horizontal).toString();
        EXPECT_EQ(titles, (QStringList{"Date", "Comment", "Amount Won", "Amount Lost"}));
        EXPECT_TRUE(grid(window)->verticalHeader()->isVisible());
        EXPECT_EQ(field(window, "DateEdit")->inputMask(), QStringLiteral("!99/99/9999;_"));

        click(window, "AddButton");
        EXPECT_EQ(window->focusWidget(), field(window, "DateEdit"));
        type(field(window, "DateEdit"), QStringLiteral("03022024"));
        EXPECT_EQ(field(window, "DateEdit")->displayText(), QStringLiteral("03/02/2024"));
        EXPECT_EQ(label(window, "WonLabel"), QStringLiteral("$"));
        type(field(window, "CommentEdit"), QStringLiteral("Scratcher"));
        type(field(window, "WonEdit"), QStringLiteral("10.00"));
        type(field(window, "LostEdit"), QStringLiteral("2"));
        click(window, "SaveButton");
        addEntry(window, "01152024", "Pick 3", "0.00", "5.00");

        EXPECT_EQ(rows(window), (QStringList{"01/15/2024|Pick 3|$0.00|$5.00", "03/02/2024|Scratcher|$10.00|$2.00"}));
        EXPECT_EQ(label(window, "WonLabel"), QStringLiteral("$10.00"));
        EXPECT_EQ(label(window, "LostLabel"), QStringLiteral("$7.00"));
        // The list follows the entry just stored.
        EXPECT_EQ(grid(window)->currentIndex().row(), 0);
        EXPECT_EQ(fields(window), QStringLiteral("01/15/2024|Pick 3|$0.00|$5.00"));
        EXPECT_EQ(window->focusWidget(), child<QPushButton>(window, "AddButton"));

        click(window, "HelpBtn");
    }));
    ASSERT_FALSE(dialogs().shown.isEmpty());
    EXPECT_EQ(dialogs().shown[0].kind, Kind::OpenFile);
    EXPECT_EQ(dialogs().shown[0].options, winningsDialog(QStringLiteral("Open Winnings File"), home(), false, 148));
    EXPECT_EQ(fixture_.help.requests.value(0).topic, 131);
    EXPECT_EQ(storedEntries(path), (QStringList{"01/15/2024|Pick 3|0.00|5.00", "03/02/2024|Scratcher|10.00|2.00"}));

    // Opening again works the totals out at once and shows the newest entry.
    ASSERT_TRUE(edit(path, [&](QDialog *window) {
        EXPECT_EQ(label(window, "WonLabel"), QStringLiteral("$10.00"));
        EXPECT_EQ(label(window, "LostLabel"), QStringLiteral("$7.00"));
        EXPECT_EQ(fields(window), QStringLiteral("03/02/2024|Scratcher|$10.00|$2.00"));
        EXPECT_EQ(grid(window)->currentIndex().row(), 1);
    }));
    EXPECT_FALSE(dialogs().messages().contains(QStringLiteral("Do you want to save the changes to this entry?")));
}

TEST_F(WinningsTest, AnEntryIsTypedStraightThroughWithTabAndStoredWithEnterOnSave)
{
    const QString path = homeFile(QStringLiteral("WIN.DBF"));
    writeWinningsFile(path, {{QDate(2024, 1, 5), QStringLiteral("old"), 1, 1}});
    ASSERT_TRUE(edit(path, [&](QDialog *window) {
        // Keys go where the focus is, as the player's do.
        auto keys = [window](const QString &text) { QTest::keyClicks(window->focusWidget(), text); };
        auto key = [window](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(window->focusWidget(), k, modifiers);
        };
        // Fields are entered (and take their focus events) in the active window only.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QLineEdit *date = field(window, "DateEdit");
        click(window, "AddButton");
        keys(QStringLiteral("01152024"));
        EXPECT_EQ(date->displayText(), QStringLiteral("01/15/2024"));
        key(Qt::Key_Tab);
        keys(QStringLiteral("Scratcher"));
        key(Qt::Key_Tab);
        keys(QStringLiteral("5"));
        key(Qt::Key_Tab);
        keys(QStringLiteral("$2.50"));
        EXPECT_EQ(fields(window), QStringLiteral("01/15/2024|Scratcher|5|$2.50"));

        // Enter in a field stores nothing; on a button it presses that button.
        key(Qt::Key_Return);
        EXPECT_EQ(rows(window).size(), 1);
        child<QPushButton>(window, "SaveButton")->setFocus();
        key(Qt::Key_Return);
        EXPECT_EQ(rows(window), (QStringList{"01/05/2024|old|$1.00|$1.00", "01/15/2024|Scratcher|$5.00|$2.50"}));
        EXPECT_EQ(fields(window), QStringLiteral("01/15/2024|Scratcher|$5.00|$2.50"));
        EXPECT_EQ(window->focusWidget(), child<QPushButton>(window, "AddButton"));
        key(Qt::Key_Enter);
        EXPECT_EQ(window->focusWidget(), date);

        // A click anywhere in the empty date starts the date at its first place.
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 6, date->height() / 2));
        EXPECT_EQ(date->cursorPosition(), 0);
        keys(QStringLiteral("02292024"));
        EXPECT_EQ(date->displayText(), QStringLiteral("02/29/2024"));
        // Tabbing back into a date selects it whole, so typing replaces it.
        key(Qt::Key_Tab);
        key(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(window->focusWidget(), date);
        keys(QStringLiteral("02282024"));
        EXPECT_EQ(date->displayText(), QStringLiteral("02/28/2024"));
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        keys(QStringLiteral("5.00"));
        click(window, "SaveButton");
    }));
    EXPECT_EQ(storedEntries(path), (QStringList{"01/05/2024|old|1.00|1.00", "01/15/2024|Scratcher|5.00|2.50",
                                                "02/28/2024||5.00|0.00"}));
}

TEST_F(WinningsTest, TheAmountFieldsShowTheCurrencyAndStoreWhatTheyShow)
{
    const QString path = homeFile(QStringLiteral("WIN.DBF"));
    writeWinningsFile(path, {{QDate(2024, 1, 5), QStringLiteral("big"), 1234.5, 0.05}});
    ASSERT_TRUE(edit(path, [&](QDialog *window) {
        EXPECT_EQ(field(window, "WonEdit")->text(), QStringLiteral("$1,234.50"));
        EXPECT_EQ(field(window, "LostEdit")->text(), QStringLiteral("$0.05"));
        // Stored as shown, a change to the comment keeps the amounts.
        type(field(window, "CommentEdit"), QStringLiteral("bigger"));
        click(window, "SaveButton");
        EXPECT_EQ(rows(window), QStringList{"01/05/2024|bigger|$1,234.50|$0.05"});
    }));
    EXPECT_EQ(storedEntries(path), QStringList{"01/05/2024|bigger|1234.50|0.05"});
}

TEST_F(WinningsTest, DeletingAnEntryKeepsTheTotalsUntilTheNextSaveOrOpening)
{
    const QString path = homeFile(QStringLiteral("WIN.DBF"));
    writeWinningsFile(path, {{QDate(2024, 1, 5), QStringLiteral("won"), 10, 2},
                             {QDate(2024, 1, 6), QStringLiteral("lost"), 0, 5},
                             {QDate(2024, 1, 7), QStringLiteral("spent"), 0, 1}});
    ASSERT_TRUE(edit(path, [&](QDialog *window) {
        EXPECT_EQ(label(window, "LostLabel"), QStringLiteral("$8.00"));
        // No keeps the entry.
        dialogs().confirmAnswers.enqueue(false);
        click(window, "DeleteButton");
        EXPECT_EQ(lastMessage(), QStringLiteral("Are you sure you want to delete the entry on 01/07/2024?"));
        EXPECT_EQ(rows(window).size(), 3);

        dialogs().confirmAnswers.enqueue(true);
        click(window, "DeleteButton");
        EXPECT_EQ(rows(window), (QStringList{"01/05/2024|won|$10.00|$2.00", "01/06/2024|lost|$0.00|$5.00"}));
        EXPECT_EQ(fields(window), QStringLiteral("01/06/2024|lost|$0.00|$5.00"));
        EXPECT_EQ(label(window, "WonLabel"), QStringLiteral("$10.00"));
        EXPECT_EQ(label(window, "LostLabel"), QStringLiteral("$8.00"));

        dialogs().confirmAnswers.enqueue(true);
        click(window, "DeleteButton");
        EXPECT_EQ(lastMessage(), QStringLiteral("Are you sure you want to delete the entry on 01/06/2024?"));
        EXPECT_EQ(label(window, "LostLabel"), QStringLiteral("$8.00"));
        click(window, "SaveButton");
        EXPECT_EQ(label(window, "LostLabel"), QStringLiteral("$2.00"));

        dialogs().confirmAnswers.enqueue(true);
        click(window, "DeleteButton");
        EXPECT_TRUE(rows(window).isEmpty());
        EXPECT_EQ(label(window, "WonLabel"), QStringLiteral("$10.00"));
    }));
    EXPECT_TRUE(storedEntries(path).isEmpty());
    ASSERT_TRUE(edit(path, [&](QDialog *window) {
        // An empty file: nothing to work out until Save.
        EXPECT_EQ(label(window, "WonLabel"), QStringLiteral("$"));
        click(window, "SaveButton");
        EXPECT_EQ(label(window, "WonLabel"), QStringLiteral("$0.00"));
    }));

    writeWinningsFile(path, {{QDate(2024, 2, 1), QStringLiteral("a"), 4, 1}, {QDate(2024, 2, 2), QStringLiteral("b"), 6, 2}});
    ASSERT_TRUE(edit(path, [&](QDialog *window) {
        dialogs().confirmAnswers.enqueue(true);
        click(window, "DeleteButton");
        EXPECT_EQ(label(window, "WonLabel"), QStringLiteral("$10.00"));
    }));
    ASSERT_TRUE(edit(path, [&](QDialog *window) {
        EXPECT_EQ(label(window, "WonLabel"), QStringLiteral("$4.00"));
        EXPECT_EQ(label(window, "LostLabel"), QStringLiteral("$1.00"));
    }));
}

TEST_F(WinningsTest, PrintListsTheStoredEntriesInDateOrderUnderTheFileName)
{
    const QString path = homeFile(QStringLiteral("Ledger.dbf"));
    writeWinningsFile(path, {{QDate(2024, 3, 9), QStringLiteral("third"), 1.5, 0},
                             {QDate(2023, 12, 31), QStringLiteral("first"), 0, 2},
                             {QDate(2024, 1, 2), QStringLiteral("second"), 1234.5, 3}});
    ASSERT_TRUE(edit(path, [&](QDialog *window) {
        // A change typed but not saved is stored first, as when moving.
        type(field(window, "CommentEdit"), QStringLiteral("third, changed"));
        click(window, "PrintButton");
    }));
    ASSERT_EQ(fixture_.reports.runs.size(), 1);
    const auto &run = fixture_.reports.runs[0];
    EXPECT_EQ(run.name, QStringLiteral("Winnings"));
    ASSERT_EQ(run.pages.size(), 1);
    QStringList titles;
    QStringList body;
    QString line;
    double y = -1;
    for (const RecordedText &t : run.pages[0]) {
        if (t.font.underline)
            titles << t.text;
        if (t.y < 1.7 - Eps)
            continue;
        if (std::abs(t.y - y) > Eps && !line.isEmpty()) {
            body << line;
            line.clear();
        }
        y = t.y;
        line += (line.isEmpty() ? QString() : QStringLiteral("|")) + t.text;
    }
    body << line;
    EXPECT_EQ(titles, (QStringList{"Winnings (Ledger.dbf)", "Date", "Comment", "Won", "Lost"}));
    EXPECT_EQ(body, (QStringList{"12/31/2023|first|$0.00|$2.00", "01/02/2024|second|$1,234.50|$3.00",
                                 "03/09/2024|third, changed|$1.50|$0.00"}));
}

TEST_F(WinningsTest, AnInvalidDateOrAmountIsRefusedAndTheEntryStaysAsTyped)
{
    const QString path = homeFile(QStringLiteral("WIN.DBF"));
    writeWinningsFile(path, {});
    const struct {
        const char *digits; // typed into the date field
        const char *won;
        const char *message;
    } cases[] = {
        {"13452024", "3", "Please enter a valid date."}, // month 13
        {"02302023", "3", "Please enter a valid date."}, // 30 February
        {"0101", "3", "Please enter a valid date."},     // no year
        {"", "3", "Please enter a valid date."},         // nothing typed
        {"01012024", "three", "Please enter a valid amount."},
        {"01012024", "9999999999999", "Please enter a valid amount."}, // wider than the field
    };
    ASSERT_TRUE(edit(path, [&](QDialog *window) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.digits);
            click(window, "AddButton");
            type(field(window, "DateEdit"), QString::fromLatin1(c.digits));
            const QString dateShown = field(window, "DateEdit")->displayText();
            type(field(window, "CommentEdit"), QStringLiteral("kept"));
            type(field(window, "WonEdit"), QString::fromLatin1(c.won));
            click(window, "SaveButton");
            EXPECT_EQ(lastMessage(), QString::fromLatin1(c.message));
            EXPECT_TRUE(rows(window).isEmpty());
            EXPECT_EQ(fields(window), dateShown + QStringLiteral("|kept|") + QString::fromLatin1(c.won) + u'|');
            // Still pending: corrected, it is stored.
            type(field(window, "DateEdit"), QStringLiteral("02282024"));
            type(field(window, "WonEdit"), QStringLiteral("3"));
            click(window, "SaveButton");
            EXPECT_EQ(rows(window), QStringList{"02/28/2024|kept|$3.00|$0.00"});
            dialogs().confirmAnswers.enqueue(true);
            click(window, "DeleteButton");
        }
    }));
    EXPECT_TRUE(storedEntries(path).isEmpty());
}

TEST_F(WinningsTest, ClosingWithAPendingEntryAsksWhetherToStoreIt)
{
    const QString path = homeFile(QStringLiteral("WIN.DBF"));
    writeWinningsFile(path, {{QDate(2024, 1, 5), QStringLiteral("old"), 1, 1}});
    const QString question = QStringLiteral("Do you want to save the changes to this entry?");

    // A new entry: No drops it, Yes stores it.
    for (const bool yes : {false, true}) {
        ASSERT_TRUE(edit(path, [&](QDialog *window) {
            click(window, "AddButton");
            type(field(window, "DateEdit"), QStringLiteral("01062024"));
            type(field(window, "CommentEdit"), QStringLiteral("new"));
            dialogs().confirmAnswers.enqueue(yes);
        }));
        EXPECT_EQ(lastMessage(), question);
        EXPECT_EQ(storedEntries(path).size(), yes ? 2 : 1);
    }

    // A changed entry; a refused date keeps the window open with the change.
    dialogs().shown.clear();
    ASSERT_TRUE(edit(path, [&](QDialog *window) {
        type(field(window, "CommentEdit"), QStringLiteral("newer"));
        type(field(window, "DateEdit"), QStringLiteral("02302024"));
        dialogs().confirmAnswers.enqueue(true);
        click(window, "OKBtn");
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(dialogs().messages(), (QStringList{question, "Please enter a valid date."}));
        type(field(window, "DateEdit"), QStringLiteral("02292024"));
        dialogs().confirmAnswers.enqueue(true);
    }));
    EXPECT_EQ(storedEntries(path), (QStringList{"01/05/2024|old|1.00|1.00", "02/29/2024|newer|0.00|0.00"}));

    // Nothing pending: no question.
    dialogs().shown.clear();
    ASSERT_TRUE(edit(path, [&](QDialog *) {}));
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

TEST_F(WinningsTest, MovingInTheListStoresAChangedEntryAndAbortRestoresIt)
{
    const QString path = homeFile(QStringLiteral("WIN.DBF"));
    writeWinningsFile(path, {{QDate(2024, 1, 1), QStringLiteral("A"), 1, 0},
                             {QDate(2024, 1, 2), QStringLiteral("B"), 2, 0},
                             {QDate(2024, 1, 3), QStringLiteral("C"), 3, 0}});
    ASSERT_TRUE(edit(path, [&](QDialog *window) {
        // C moves to the top by its new date; the row chosen was B's.
        type(field(window, "DateEdit"), QStringLiteral("12312023"));
        chooseRow(window, 1);
        EXPECT_EQ(fields(window), QStringLiteral("01/02/2024|B|$2.00|$0.00"));
        EXPECT_EQ(rows(window), (QStringList{"12/31/2023|C|$3.00|$0.00", "01/01/2024|A|$1.00|$0.00",
                                             "01/02/2024|B|$2.00|$0.00"}));
        EXPECT_EQ(grid(window)->currentIndex().row(), 2);

        type(field(window, "CommentEdit"), QStringLiteral("typed over"));
        click(window, "AbortButton");
        EXPECT_EQ(fields(window), QStringLiteral("01/02/2024|B|$2.00|$0.00"));

        // A refused date keeps the entry and the list where they were.
        type(field(window, "DateEdit"), QStringLiteral("99992024"));
        chooseRow(window, 0);
        EXPECT_EQ(lastMessage(), QStringLiteral("Please enter a valid date."));
        EXPECT_EQ(field(window, "CommentEdit")->text(), QStringLiteral("B"));
        EXPECT_EQ(grid(window)->currentIndex().row(), 2);
        click(window, "AbortButton");

        // A new entry nothing was typed into is dropped by moving.
        click(window, "AddButton");
        chooseRow(window, 0);
        EXPECT_EQ(fields(window), QStringLiteral("12/31/2023|C|$3.00|$0.00"));
        EXPECT_EQ(rows(window).size(), 3);

        // C moves from the top to the end; the row chosen was A's.
        type(field(window, "DateEdit"), QStringLiteral("01052024"));
        chooseRow(window, 1);
        EXPECT_EQ(fields(window), QStringLiteral("01/01/2024|A|$1.00|$0.00"));
        EXPECT_EQ(grid(window)->currentIndex().row(), 0);
    }));
    EXPECT_EQ(storedEntries(path), (QStringList{"01/01/2024|A|1.00|0.00", "01/02/2024|B|2.00|0.00",
                                                "01/05/2024|C|3.00|0.00"}));
}

TEST_F(WinningsTest, TheCalendarButtonPutsTheChosenDateIntoTheEntry)
{
    const QString path = homeFile(QStringLiteral("WIN.DBF"));
    writeWinningsFile(path, {});
    ASSERT_TRUE(edit(path, [&](QDialog *window) {
        // In an empty file the picker starts on today and begins the first entry.
        test::whenModal(QStringLiteral("Calendar"), [](QWidget *dialog) {
            auto *calendar = qobject_cast<TCalendarForm *>(dialog);
            EXPECT_EQ(calendar->date(), QDate::currentDate());
            calendar->setDate(QDate(2024, 7, 4));
            child<QPushButton>(dialog, "OKBtn")->click();
        });
        child<QToolButton>(window, "SpeedButton1")->click();
        EXPECT_EQ(field(window, "DateEdit")->displayText(), QStringLiteral("07/04/2024"));
        type(field(window, "WonEdit"), QStringLiteral("20"));
        click(window, "SaveButton");
        EXPECT_EQ(rows(window), QStringList{"07/04/2024||$20.00|$0.00"});

        // Preset from the date shown; Cancel changes nothing.
        test::whenModal(QStringLiteral("Calendar"), [](QWidget *dialog) {
            EXPECT_EQ(qobject_cast<TCalendarForm *>(dialog)->date(), QDate(2024, 7, 4));
            child<QPushButton>(dialog, "CancelBtn")->click();
        });
        child<QToolButton>(window, "SpeedButton1")->click();
        EXPECT_EQ(field(window, "DateEdit")->displayText(), QStringLiteral("07/04/2024"));
        EXPECT_FALSE(field(window, "DateEdit")->isModified());
    }));
}

TEST_F(WinningsTest, DeletingAWinningsFileRemovesTheTableAndItsIndex)
{
    const QString path = homeFile(QStringLiteral("WIN.DBF"));
    writeWinningsFile(path, {});
    deleteFile(path, false);
    ASSERT_EQ(dialogs().shown.size(), 2);
    EXPECT_EQ(dialogs().shown[0].options, winningsDialog(QStringLiteral("Delete Winnings File"), home(), false, 0));
    EXPECT_EQ(dialogs().shown[1].text, QStringLiteral("Are you sure you want to delete the file WIN.DBF?"));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(homeFile(QStringLiteral("WIN.NSX"))));

    deleteFile(path, true);
    EXPECT_EQ(lastMessage(), QStringLiteral("WIN.DBF has been deleted."));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("WIN.NSX"))));

    // An index copied from a system that ignores case is found all the same.
    const QString copied = homeFile(QStringLiteral("Copied.dbf"));
    writeWinningsFile(copied, {});
    ASSERT_TRUE(QFile::rename(homeFile(QStringLiteral("Copied.NSX")), homeFile(QStringLiteral("copied.nsx"))));
    deleteFile(copied, true);
    EXPECT_EQ(lastMessage(), QStringLiteral("Copied.dbf has been deleted."));
    EXPECT_TRUE(QDir(home()).entryList({QStringLiteral("*.nsx"), QStringLiteral("*.dbf")}, QDir::Files).isEmpty());

    // A table without its index is deleted and said so.
    const QString bare = homeFile(QStringLiteral("BARE.DBF"));
    writeWinningsFile(bare, {});
    ASSERT_TRUE(QFile::remove(homeFile(QStringLiteral("BARE.NSX"))));
    deleteFile(bare, true);
    EXPECT_EQ(lastMessage(), QStringLiteral("BARE.DBF has been deleted."));
    EXPECT_FALSE(QFile::exists(bare));
}

TEST_F(WinningsTest, AFileOutsideTheProgramFolderIsCreatedEditedAndDeletedWhereItIs)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString outside = elsewhere.filePath(QStringLiteral("Away.DBF"));
    const QString inside = homeFile(QStringLiteral("Away.DBF"));
    newFile(inside);
    newFile(outside);
    EXPECT_TRUE(QFile::exists(elsewhere.filePath(QStringLiteral("Away.NSX"))));

    ASSERT_TRUE(edit(outside, [&](QDialog *window) { addEntry(window, "05012024", "away", "7", "1"); }));
    EXPECT_EQ(storedEntries(outside), QStringList{"05/01/2024|away|7.00|1.00"});
    EXPECT_TRUE(storedEntries(inside).isEmpty());

    deleteFile(outside, true);
    EXPECT_EQ(lastMessage(), QStringLiteral("Away.DBF has been deleted."));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    EXPECT_TRUE(QFile::exists(inside));
    EXPECT_TRUE(QFile::exists(homeFile(QStringLiteral("Away.NSX"))));
}

TEST_F(WinningsTest, AFileThatIsNoWinningsFileIsRefusedWithoutAWindow)
{
    const QString damaged = homeFile(QStringLiteral("DAMAGED.DBF"));
    test::writeFileBytes(damaged, QByteArray("this is not a table at all"));
    // Another kind of table, and one whose amount is text.
    const QString drawings = homeFile(QStringLiteral("DRAWINGS.DBF"));
    DbfTable::create(drawings, {{QStringLiteral("DRAWDATE"), 'D', 8, 0, 0}, {QStringLiteral("P1"), 'C', 2, 0, 0}});
    const QString textAmount = homeFile(QStringLiteral("OTHER.DBF"));
    DbfTable::create(textAmount, {{QStringLiteral("ENTRYDATE"), 'D', 8, 0, 0},
                                  {QStringLiteral("COMMENT"), 'C', 40, 0, 0},
                                  {QStringLiteral("WON"), 'C', 15, 0, 0},
                                  {QStringLiteral("LOST"), 'N', 15, 2, 0}});
    const QString missing = homeFile(QStringLiteral("GONE.DBF"));
    QList<DbfField> extra = winningsFields();
    extra.append({QStringLiteral("P1"), 'C', 20, 0, 0});
    const QString moreFields = homeFile(QStringLiteral("MORE.DBF"));
    DbfTable::create(moreFields, extra);

    // Any window that opens after all is noted and closed again.
    bool opened = false;
    QTimer guard;
    guard.setInterval(10);
    QObject::connect(&guard, &QTimer::timeout, &guard, [&opened] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            opened = true;
            modal->QDialog::done(QDialog::Rejected);
        }
    });
    guard.start();
    const struct {
        const QString &path;
        const char *reason;
    } cases[] = {
        {damaged, ""},
        {drawings, "is not a winnings file"},
        {textAmount, "is not a winnings file"},
        {moreFields, "in this order and no others"},
        {missing, "does not exist"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        dialogs().shown.clear();
        dialogs().fileAnswers.enqueue(c.path);
        form_->Winnings1Click();
        ASSERT_EQ(dialogs().shown.size(), 2);
        EXPECT_EQ(dialogs().shown[1].kind, Kind::Error);
        const QString text = dialogs().shown[1].text;
        EXPECT_TRUE(text.contains(QFileInfo(c.path).fileName())) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.reason))) << text.toStdString();
    }
    guard.stop();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(form_->findChildren<TWinningsForm *>().isEmpty());
}

// The report on its own: headings, tab columns, pages.
TEST(WinningsReport, HeadingsAndColumnsOnEveryPageAndOneLinePerEntry)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("R.DBF"));
    QList<Entry> entries;
    for (int i = 100; i >= 1; --i) // stored newest first
        entries.append({QDate(2024, 1, 1).addDays(i - 1), QStringLiteral("Entry %1").arg(i), double(i), 0.25});
    writeWinningsFile(path, entries);
    DbfTable table;
    openWinningsTable(table, path);
    table.goToPosition(5);
    table.edit();
    table.setFieldText(WinningsCommentField, QStringLiteral("pending"));

    const FixedTextMeasurer measurer;
    RecordingCanvas canvas(measurer);
    const Report report = winningsReport(table, path, QDate(2024, 6, 1), QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(report.name, QStringLiteral("Winnings"));
    ASSERT_TRUE(canvas.run(report));
    // 44 lines from 1.7 inches down to the bottom margin at 10.5.
    ASSERT_EQ(canvas.pageCount(), 3);
    int number = 0;
    const int perPage[] = {44, 44, 12};
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        QList<RecordedText> headings;
        QList<RecordedText> body;
        for (const RecordedText &t : canvas.page(page)) {
            if (t.text == QStringLiteral("Winnings (R.DBF)")) {
                EXPECT_NEAR(t.x, 4.25, Eps);
                EXPECT_EQ(t.align, Align::Center);
                EXPECT_TRUE(t.font.underline && t.font.bold);
                EXPECT_NEAR(t.y, 1.1, Eps);
            } else if (t.y > 1.5 - Eps && t.y < 1.5 + Eps) {
                headings << t;
            } else if (t.y > 1.7 - Eps) {
                body << t;
            }
        }
        ASSERT_EQ(headings.size(), 4);
        const struct {
            const char *text;
            double x;
            Align align;
        } heading[] = {{"Date", 0.5, Align::Left}, {"Comment", 3.75, Align::Center}, {"Won", 7.0, Align::Right},
                       {"Lost", 8.0, Align::Right}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(headings[i].text, QString::fromLatin1(heading[i].text));
            EXPECT_NEAR(headings[i].x, heading[i].x, Eps);
            EXPECT_EQ(headings[i].align, heading[i].align);
            EXPECT_TRUE(headings[i].font.underline && headings[i].font.bold);
        }
        ASSERT_EQ(body.size(), 4 * perPage[page - 1]);
        for (int line = 0; line < perPage[page - 1]; ++line) {
            ++number;
            const RecordedText *t = &body[4 * line];
            EXPECT_NEAR(t[0].y, 1.7 + 0.2 * line, Eps);
            EXPECT_EQ(t[0].text, QDate(2024, 1, 1).addDays(number - 1).toString(QStringLiteral("MM/dd/yyyy")));
            EXPECT_EQ(t[1].text, QStringLiteral("Entry %1").arg(number));
            EXPECT_EQ(t[2].text, QStringLiteral("$%1.00").arg(number));
            EXPECT_EQ(t[3].text, QStringLiteral("$0.25"));
            const double x[] = {0.5, 1.5, 7.0, 8.0};
            const Align align[] = {Align::Left, Align::Left, Align::Right, Align::Right};
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(t[i].x, x[i], Eps) << number;
                EXPECT_EQ(t[i].align, align[i]) << number;
                EXPECT_FALSE(t[i].font.bold || t[i].font.underline);
            }
        }
    }
    // The stored entries are printed; the cursor and the pending edit stay.
    EXPECT_EQ(table.position(), 5);
    EXPECT_TRUE(table.isModified());
    EXPECT_EQ(table.fieldText(WinningsCommentField).trimmed(), QStringLiteral("pending"));
}

TEST(WinningsText, DatesTypedThroughTheMask)
{
    const struct {
        const char *text;
        QDate date;
    } cases[] = {
        {"01/05/2024", QDate(2024, 1, 5)},
        {"1 /5 /2024", QDate(2024, 1, 5)},
        {"02/29/2024", QDate(2024, 2, 29)},
        {"12/31/1999", QDate(1999, 12, 31)},
        {"01/05/24", QDate(2024, 1, 5)},
        {"01/05/60", QDate(1960, 1, 5)},
        {"__/__/____", {}},
        {"  /  /    ", {}},
        {"01/__/2024", {}},
        {"13/01/2024", {}},
        {"02/29/2023", {}},
        {"00/10/2024", {}},
        {"01/05/202_", {}},
        {"01/05/0000", {}},
        {"0a/05/2024", {}},
        {"01-05-2024", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(winningsDateFromText(QString::fromLatin1(c.text)), c.date) << c.text;
}

TEST(WinningsText, AmountsAndTheirCurrencyText)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const struct {
        const char *text;
        std::optional<double> amount;
    } cases[] = {
        {"", 0.0},           {"  ", 0.0},        {"10", 10.0},        {"1,234.50", 1234.5},
        {"$7.25", 7.25},     {"-3", -3.0},       {"three", std::nullopt}, {"1e400", std::nullopt},
        {"($3.00)", -3.0},   {"(3)", -3.0},      {"(-3)", std::nullopt},  {"()", std::nullopt},
        {"999999999999.99", 999999999999.99}, {"1000000000000", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(winningsAmountFromText(QString::fromLatin1(c.text), us), c.amount) << c.text;
    // What the fields show reads back as the amount it shows.
    for (const QLocale &locale : {us, QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France)})
        for (const double amount : {0.0, 5.0, 0.05, 1234.5, 999999999.99, -3.0})
            EXPECT_EQ(winningsAmountFromText(currencyText(amount, locale), locale), amount)
                << currencyText(amount, locale).toStdString();

    EXPECT_EQ(currencyText(1234.5, us), QStringLiteral("$1,234.50"));
    EXPECT_EQ(currencyText(0, us), QStringLiteral("$0.00"));
    EXPECT_EQ(storedAmountCents("          10.05"), 1005);
    EXPECT_EQ(storedAmountCents("               "), 0);
    {
        // Without a locale of its own the program shows dollars.
        const LocaleScope c(QLocale::c());
        EXPECT_EQ(currencyText(1234.5), QStringLiteral("$1,234.50"));
        EXPECT_EQ(currencySymbolText(), QStringLiteral("$"));
    }
    {
        const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_TRUE(currencyText(1234.5).contains(QStringLiteral("1.234,50"))) << currencyText(1234.5).toStdString();
        EXPECT_EQ(currencySymbolText(), QStringLiteral("€"));
        EXPECT_EQ(winningsAmountFromText(QStringLiteral("1.234,50")), 1234.5);
    }
}

} // namespace
} // namespace tallyvane
