// The catalogue behind the Open Drawing File dialog.

#include "lottery/open_catalog.h"

#include "lottery/game_catalog.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace tallyvane {
namespace {

// The place lists are checked by size and by a few fixed positions: 51 states with Arizona at
// index 2 and Wyoming last, and a fixed country list that ends with "Other".
TEST(OpenCatalog, ListsStatesAndCountries)
{
    EXPECT_EQ(catalogueStates().size(), 51);
    EXPECT_EQ(catalogueStates().value(2), QStringLiteral("Arizona"));
    EXPECT_EQ(catalogueStates().last(), QStringLiteral("Wyoming"));
    EXPECT_EQ(catalogueCountries(),
              (QStringList{"Australia", "Canada", "Germany", "Ireland", "Liechtenstein", "Mexico", "New Zealand",
                           "Portugal", "Spain", "United Kingdom", "Other"}));
}

TEST(OpenCatalog, EntriesShowAsTheyStandAndNameTheirTable)
{
    // Only the first four entries are compared, through mid(0, 4), so each of the three states may
    // list further games after the shared Tri-State ones.
    const QStringList tristate{"Tri-State Megabucks (TS642.DBF)", "Tri-State Win Cash (TS636.DBF)",
                               "Tri-State Pick-3 (TS3.DBF)", "Tri-State Pick-4 (TS4.DBF)"};
    for (const char *state : {"Maine", "New Hampshire", "Vermont"})
        EXPECT_EQ(catalogueEntries(QString::fromLatin1(state)).mid(0, 4), tristate) << state;
    EXPECT_TRUE(catalogueEntries(QStringLiteral("Alabama")).isEmpty());
    EXPECT_TRUE(catalogueEntries(QStringLiteral("Other")).isEmpty());
    // The entry is kept exactly as listed, without its closing bracket; catalogueTableName must
    // still recover the table name from it, as the cases below show.
    EXPECT_EQ(catalogueEntries(QStringLiteral("District of Columbia")).last(), QStringLiteral("Cash 4 Life (C4L499.DBF"));

    // Each case pairs a displayed entry with the table name catalogueTableName must extract from
    // it, including entries that lack one bracket and a blank " " line that yields an empty name.
    const struct {
        const char *entry;
        const char *table;
    } cases[] = {
        {"Powerball (PB545.DBF)", "PB545.DBF"},
        {"Cash 4 Life (C4L499.DBF", "C4L499.DBF"},      // no closing bracket
        {"Indiana Pick-4 IN4.DBF)", "IN4.DBF"},         // no opening bracket
        {"BC/49 (CNBC49.DBF)", "CNBC49.DBF"},
        {" ", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(catalogueTableName(QString::fromLatin1(c.entry)), QString::fromLatin1(c.table)) << c.entry;

    // Every entry of every place opens a table.
    static const QRegularExpression tableName(QStringLiteral("^[A-Z0-9]+\\.DBF$"));
    // Walks every place of both lists, so any listed entry whose table name is not upper-case
    // letters and digits followed by ".DBF" fails here; places with no games, such as Alabama, add
    // nothing.
    for (const QStringList *places : {&catalogueStates(), &catalogueCountries()})
        for (const QString &place : *places)
            for (const QString &entry : catalogueEntries(place))
                EXPECT_TRUE(tableName.match(catalogueTableName(entry)).hasMatch()) << qPrintable(entry);
}

// Settings keys number the slots from 1 (Description3 and Filename3 fill the third line), while
// lines are 0-based; an empty slot shows as a single space.
TEST(OpenCatalog, OtherListsNineLinesOneForEachSlot)
{
    MemoryKeyValueStore settings;
    // Here the remembered game lands in slot 1 and shows as lines[0].
    rememberUserGame(settings, QStringLiteral("Club Draw"), QStringLiteral("OT644"));
    settings.setValue(QStringLiteral("Description3"), QStringLiteral("Office Pool"));
    settings.setValue(QStringLiteral("Filename3"), QStringLiteral("OT540"));
    const QStringList lines = userGameLines(settings);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("Club Draw (OT644.DBF)"));
    EXPECT_EQ(lines[1], QStringLiteral(" "));
    EXPECT_EQ(lines[2], QStringLiteral("Office Pool (OT540.DBF)"));
    EXPECT_EQ(userGameTableName(settings, 3), QStringLiteral("OT540.DBF"));
    // An empty slot still yields ".DBF", because the extension is appended to the stored name even
    // when that name is empty.
    EXPECT_EQ(userGameTableName(settings, 2), QStringLiteral(".DBF"));
}

} // namespace
} // namespace tallyvane
