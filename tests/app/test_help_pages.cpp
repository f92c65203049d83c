// The help pages shipped with the program and where each help topic leads.

#include "app/help_pages.h"

#include "app/main_actions.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace tallyvane {
namespace {

// "qrc:/help/x.html" -> ":/help/x.html"
QString resourcePath(const QString &url)
{
    return url.startsWith(QLatin1String("qrc:")) ? url.mid(3) : url;
}

QString readPage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QStringList htmlPages()
{
    return QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")}, QDir::Files);
}

bool hasAnchor(const QString &html, const QString &anchor)
{
    const QString quoted = QLatin1Char('"') + anchor + QLatin1Char('"');
    return html.contains(QStringLiteral("name=") + quoted) || html.contains(QStringLiteral("id=") + quoted);
}

TEST(HelpPages, EveryCatalogPageIsShipped)
{
    const HelpCatalog catalog = programHelpCatalog();
    ASSERT_TRUE(catalog.contains(QStringLiteral("tallyvane.hlp")));
    ASSERT_TRUE(catalog.contains(QStringLiteral("tutorial.hlp")));
    for (auto book = catalog.cbegin(); book != catalog.cend(); ++book) {
        EXPECT_TRUE(QFile::exists(resourcePath(book->contents))) << qPrintable(book->contents);
        for (auto topic = book->topics.cbegin(); topic != book->topics.cend(); ++topic)
            EXPECT_TRUE(QFile::exists(resourcePath(topic.value())))
                << qPrintable(book.key()) << " topic " << topic.key() << ": " << qPrintable(topic.value());
    }
}

// Follows every relative link from the two contents pages: each must lead to a
// shipped file (and to an anchor on it when it names one), and every page must
// be reachable, so no page is left without a way to it.
TEST(HelpPages, LinksLeadToShippedPagesAndReachEveryPage)
{
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    const HelpCatalog catalog = programHelpCatalog();

    QSet<QString> reached;
    QStringList queue{QFileInfo(resourcePath(catalog.value(QStringLiteral("tallyvane.hlp")).contents)).fileName(),
                      QFileInfo(resourcePath(catalog.value(QStringLiteral("tutorial.hlp")).contents)).fileName()};
    while (!queue.isEmpty()) {
        const QString name = queue.takeFirst();
        if (reached.contains(name))
            continue;
        reached.insert(name);
        const QString html = readPage(QStringLiteral(":/help/") + name);
        ASSERT_FALSE(html.isEmpty()) << qPrintable(name);

        for (auto it = href.globalMatch(html); it.hasNext();) {
            const QString link = it.next().captured(1);
            if (link.contains(QLatin1Char(':')))
                continue; // web and mail addresses leave the help window
            const QString target = link.section(QLatin1Char('#'), 0, 0);
            const QString anchor = link.section(QLatin1Char('#'), 1);
            const QString file = target.isEmpty() ? name : target;
            const QString path = QStringLiteral(":/help/") + file;
            if (!QFile::exists(path)) {
                ADD_FAILURE() << qPrintable(name) << " links to " << qPrintable(link);
                continue;
            }
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(hasAnchor(readPage(path), anchor)) << qPrintable(name) << " links to " << qPrintable(link);
            }
            if (file.endsWith(QLatin1String(".html")))
                queue.append(file);
        }
    }

    for (const QString &page : htmlPages())
        EXPECT_TRUE(reached.contains(page)) << qPrintable(page) << " has no link to it";
}

TEST(HelpPages, TopicsOpenTheirPages)
{
    struct Case {
        const char *helpFile;
        int topic;
        const char *page;
    };
    const Case cases[] = {
        {"tallyvane.hlp", 122, "files.html"},          // Delete Drawing File
        {"tallyvane.hlp", 123, "files.html"},          // Delete Ticket File
        {"tallyvane.hlp", 126, "calendar.html"},
        {"tallyvane.hlp", 209, "calendar.html"},
        {"tallyvane.hlp", 213, "calendar.html"},
        {"tallyvane.hlp", 133, "print_options.html"},  // as Search Drawings Options
        {"tallyvane.hlp", 146, "print_options.html"},  // as Print Options
        {"tallyvane.hlp", 214, "print_options.html"},
        {"tallyvane.hlp", 225, "print_options.html"},
        {"tallyvane.hlp", 143, "options.html"},        // Drawing Cutoff
        {"tallyvane.hlp", 144, "options.html"},        // Hot Number Cutoff
        {"tallyvane.hlp", 343, "options.html"},
        {"tallyvane.hlp", 348, "options.html"},
        {"tallyvane.hlp", 119, "wheels.html"},         // New Wheeling System File
        {"tallyvane.hlp", 130, "wheels.html"},         // Edit Wheeling System File
        {"tallyvane.hlp", 147, "wheels.html"},         // choosing a wheel to edit
        {"tallyvane.hlp", 124, "wheels.html"},         // Delete Wheeling System File
        {"tallyvane.hlp", 129, "tickets.html"},        // Edit Tickets
        {"tallyvane.hlp", 145, "bonus_options.html"},
        {"tallyvane.hlp", 293, "bonus_options.html"},
        {"tallyvane.hlp", 296, "bonus_options.html"},
        {"TallyVane.HLP", 122, "files.html"},          // names are matched without case
        {"tallyvane.hlp", 9999, "contents.html"},      // a topic without a page of its own
        {"tallyvane.hlp", -1, "contents.html"},        // Help Topics
        {"tutorial.hlp", -1, "tutorial_contents.html"},
        {"tutorial.hlp", 122, "tutorial_contents.html"},
    };
    const HelpCatalog catalog = programHelpCatalog();
    for (const Case &c : cases)
        EXPECT_EQ(helpPageFor(catalog, QString::fromLatin1(c.helpFile), c.topic),
                  QStringLiteral("qrc:/help/") + QLatin1String(c.page))
            << c.helpFile << " topic " << c.topic;
}

// Every keyword leads to a shipped page and to the place it names on it, and
// every page of the program's help can be found through the index.
TEST(HelpIndex, KeywordsLeadToShippedPlacesAndReachEveryPage)
{
    const HelpCatalog catalog = programHelpCatalog();
    QSet<QString> indexed;
    for (auto book = catalog.cbegin(); book != catalog.cend(); ++book) {
        EXPECT_FALSE(book->index.isEmpty()) << qPrintable(book.key());
        QSet<QString> keywords;
        for (const HelpKeyword &entry : book->index) {
            EXPECT_FALSE(keywords.contains(entry.keyword.toLower())) << "twice: " << qPrintable(entry.keyword);
            keywords.insert(entry.keyword.toLower());
            const QString path = resourcePath(entry.page.section(QLatin1Char('#'), 0, 0));
            const QString anchor = entry.page.section(QLatin1Char('#'), 1);
            ASSERT_TRUE(QFile::exists(path)) << qPrintable(entry.keyword) << ": " << qPrintable(entry.page);
            if (!anchor.isEmpty())
                EXPECT_TRUE(hasAnchor(readPage(path), anchor)) << qPrintable(entry.keyword) << ": "
                                                               << qPrintable(entry.page);
            indexed.insert(QFileInfo(path).fileName());
        }
    }
    for (const QString &page : htmlPages())
        EXPECT_TRUE(indexed.contains(page)) << qPrintable(page) << " has no keyword leading to it";
}

// A menu caption as the index spells it: "D&elete  Drawing File..." is "Delete Drawing File".
QString commandName(const MainMenuItem &item)
{
    QString text = QString::fromLatin1(item.caption).remove(QLatin1Char('&')).simplified();
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    return item.menu == MainMenu::FileNew ? QStringLiteral("New ") + text : text;
}

TEST(HelpIndex, NamesEveryCommandAndWindow)
{
    QSet<QString> keywords;
    for (const HelpKeyword &entry : programHelpCatalog().value(QStringLiteral("tallyvane.hlp")).index)
        keywords.insert(entry.keyword.toLower());

    QStringList wanted;
    for (const MainMenuItem &item : mainMenuItems())
        if (!(item.flags & (Hidden | OpensSubmenu)))
            wanted << commandName(item);
    for (const SpeedButtonItem &button : speedButtonItems())
        wanted << QString::fromLatin1(button.hint);
    // The titles of the windows and file dialogs the commands open.
    for (const char *title :
         {"Open Drawing File", "New Drawing File", "Edit Lottery Info", "Edit Drawings", "Import Drawings",
          "Search Drawings Options", "Search Drawings", "Print Options", "Open Winnings File", "New Winnings File",
          "Edit Winnings", "Delete Drawing File", "Delete Ticket File", "Delete Winnings File", "Calendar",
          "Drawing Cutoff", "Hot Number Cutoff", "Bonus Number Options", "About Tallyvane"})
        wanted << QString::fromLatin1(title);
    for (const QString &name : std::as_const(wanted))
        EXPECT_TRUE(keywords.contains(name.toLower())) << "no keyword " << qPrintable(name);
}

// As a player uses the index: typing filters it, Enter opens the page of the
// keyword selected, a keyword that starts with the typed words coming first.
TEST(HelpIndex, TypingAndEnterOpenTheKeywordsPage)
{
    HelpBrowser help(programHelpCatalog());
    help.showContents(ProgramHelpFile);
    QDialog *window = help.window();
    ASSERT_NE(window, nullptr);
    auto *filter = window->findChild<QLineEdit *>(QStringLiteral("HelpIndexFilter"));
    auto *index = window->findChild<QListWidget *>(QStringLiteral("HelpIndex"));
    auto *text = window->findChild<QTextBrowser *>(QStringLiteral("HelpText"));
    ASSERT_TRUE(filter && index && text);

    const struct {
        const char *typed;
        const char *page;
    } cases[] = {
        {"greater than zero", "options.html#drawing-cutoff"},  // a message's words
        {"hot number", "options.html#hot-cutoff"},              // a window
        {"delete ticket", "files.html#ticket"},                 // a command
        {"printing", "tutorial.html#print"},                    // the keyword before its sub-entries
        {"play random", "random_numbers.html"},                 // a toolbar button
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        filter->clear();
        filter->setFocus();
        QTest::keyClicks(filter, QString::fromLatin1(c.typed));
        for (int row = 0; row < index->count(); ++row)
            EXPECT_EQ(index->item(row)->isHidden(),
                      !index->item(row)->text().contains(QString::fromLatin1(c.typed), Qt::CaseInsensitive))
                << qPrintable(index->item(row)->text());
        QTest::keyClick(filter, Qt::Key_Return);
        EXPECT_EQ(text->source(), QUrl(QStringLiteral("qrc:/help/") + QLatin1String(c.page)));
        EXPECT_TRUE(window->isVisible());
    }

    // The arrow keys move through what is left; typing in the list goes on filtering.
    filter->clear();
    QTest::keyClicks(filter, QStringLiteral("delete"));
    const QString first = index->currentItem()->text();
    QTest::keyClick(filter, Qt::Key_Down);
    EXPECT_NE(index->currentItem()->text(), first);
    EXPECT_TRUE(index->currentItem()->text().contains(QStringLiteral("delete"), Qt::CaseInsensitive));
    index->setFocus();
    QTest::keyClicks(index, QStringLiteral(" winnings"));
    EXPECT_EQ(filter->text(), QStringLiteral("delete winnings"));
    EXPECT_EQ(index->currentItem()->text(), QStringLiteral("Delete Winnings File"));
    QTest::keyClick(index, Qt::Key_Return);
    EXPECT_EQ(text->source(), QUrl(QStringLiteral("qrc:/help/winnings.html#delete")));

    // The tutorial has an index of its own.
    help.showContents(TutorialHelpFile);
    EXPECT_TRUE(filter->text().isEmpty());
    EXPECT_EQ(index->count(), programHelpCatalog().value(QStringLiteral("tutorial.hlp")).index.size());
}

} // namespace
} // namespace tallyvane
