// Named settings: typed reads with defaults, groups, and the portable file.

#include "platform/key_value_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace tallyvane {
namespace {

// Each row stores one string under all three names and reads it back as an int, a bool and text. A
// value that does not parse as the wanted type gives that setting's default: "false" is no number,
// so the int reads 10, while the bool reads false.
TEST(Setting, ReadsItsTypeOrFallsBackToTheDefault)
{
    const Setting<int> number{"Number", 10};
    const Setting<bool> flag{"Flag", true};
    const Setting<QString> text{"Text", QStringLiteral("none")};
    const struct {
        const char *stored;
        int number;
        bool flag;
        const char *text;
    } cases[] = {
        {"", 10, true, "none"},        // never stored
        {"15", 15, true, "15"},
        {" 7 ", 7, true, " 7 "},
        {"false", 10, false, "false"},
        {"TRUE", 10, true, "TRUE"},
        {"0", 0, false, "0"},
        {"abc", 10, true, "abc"},     // the wrong kind reads as the default
    };
    for (const auto &c : cases) {
        // Each row gets a new store, so a value from an earlier row cannot show through in the
        // next.
        MemoryKeyValueStore store;
        for (const char *name : {"Number", "Flag", "Text"})
            store.setValue(QString::fromLatin1(name), QString::fromLatin1(c.stored));
        EXPECT_EQ(number.read(store), c.number) << c.stored;
        EXPECT_EQ(flag.read(store), c.flag) << c.stored;
        EXPECT_EQ(text.read(store), QString::fromLatin1(c.text)) << c.stored;
    }

    // Writing and reading back: a bool is stored as the text "false", and a negative int survives
    // the round trip.
    MemoryKeyValueStore store;
    flag.write(store, false);
    number.write(store, -3);
    EXPECT_EQ(store.value(QStringLiteral("Flag")), QStringLiteral("false"));
    EXPECT_FALSE(flag.read(store));
    EXPECT_EQ(number.read(store), -3);
}

TEST(GroupKeyValueStore, KeepsItsValuesUnderTheGroup)
{
    MemoryKeyValueStore root;
    // Two groups over one root store prefix their keys with their own name and a slash. So the
    // same key "Left" in each stays apart, and the root sees it as "MainForm/Left".
    GroupKeyValueStore main(root, QStringLiteral("MainForm"));
    GroupKeyValueStore calendar(root, QStringLiteral("TCalendarForm"));
    main.setValue(QStringLiteral("Left"), QStringLiteral("10"));
    calendar.setValue(QStringLiteral("Left"), QStringLiteral("20"));
    EXPECT_EQ(root.value(QStringLiteral("MainForm/Left")), QStringLiteral("10"));
    EXPECT_EQ(calendar.value(QStringLiteral("Left")), QStringLiteral("20"));
}

TEST(PortableSettings, AFolderWithItsOwnFileKeepsItsSettingsThere)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Before the folder holds its own ini file, the lookup gives an empty path, meaning no
    // portable settings.
    EXPECT_TRUE(portableSettingsFile(home.path()).isEmpty());

    const QString ini = home.filePath(QStringLiteral("Tallyvane.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[MainForm]\r\nLottery=PB545.DBF\r\n");
    file.close();
    ASSERT_EQ(portableSettingsFile(home.path()), ini);

    QSettingsKeyValueStore root(QString(), ini);
    EXPECT_EQ(root.value(QStringLiteral("MainForm/Lottery")), QStringLiteral("PB545.DBF"));
    QSettingsKeyValueStore group(QStringLiteral("MainForm"), ini);
    group.setValue(QStringLiteral("Hotcutoff"), QStringLiteral("12"));
    EXPECT_EQ(root.value(QStringLiteral("MainForm/Hotcutoff")), QStringLiteral("12"));
}

} // namespace
} // namespace tallyvane
