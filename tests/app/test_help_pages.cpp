// The help pages shipped with the program and where each help topic leads.

#include "app/help_pages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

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

} // namespace
} // namespace tallyvane
