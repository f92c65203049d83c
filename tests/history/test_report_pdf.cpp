// The search list and winnings reports painted into PDF files with the real
// fonts, and read back as a player would see them on paper.

#include "history/drawing_search.h"
#include "history/winnings_file.h"
#include "lottery/lotto_info.h"
#include "platform/report_painting.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

namespace tallyvane {
namespace {

class ReportPdfTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
};

TEST_F(ReportPdfTest, SearchListPrintsItsNumbersTitleAndLines)
{
    TLottoInfo info;
    info.NumbersDrawn = 6;
    info.Description = QStringLiteral("Florida Lotto");
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("01/%1/2024  05 12 ").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    const QString pdf = dir.filePath(QStringLiteral("search.pdf"));
    const ReportPaintResult result = writeReportPdf(
        searchListReport(info, searchNumbersText({"05", "12"}), QStringLiteral("Drawings: 1 to 120"), lines), pdf);
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    const QStringList pages = test::pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), result.pages);
    ASSERT_GE(pages.size(), 1);
    for (const QString &page : pages) {
        EXPECT_TRUE(page.contains(QStringLiteral("Search Numbers: 05 12")));
        EXPECT_TRUE(page.contains(QStringLiteral("Florida Lotto Search List (Drawings: 1 to 120)")));
    }
    // Every result line once (each holds one 2024 date; the header date is today's).
    // pdftotext lays out the gaps in its own widths.
    int printed = 0;
    for (auto it = QRegularExpression(QStringLiteral("/2024\\s+05 12")).globalMatch(pages.join(QString())); it.hasNext();
         it.next())
        ++printed;
    EXPECT_EQ(printed, 120);
}

TEST_F(ReportPdfTest, WinningsPrintsEveryEntryInDateOrderUnderItsHeadings)
{
    const QString path = dir.filePath(QStringLiteral("LEDGER.DBF"));
    createWinningsTable(path);
    createWinningsIndex(path);
    DbfTable table;
    openWinningsTable(table, path);
    for (const auto &[date, comment, won] : {std::tuple{QDate(2024, 3, 2), "Scratch card", 10.0},
                                             std::tuple{QDate(2024, 1, 5), "Powerball ticket", 1234.5}}) {
        table.appendBlank();
        table.setDate(WinningsDateField, date);
        table.setFieldText(WinningsCommentField, QString::fromLatin1(comment));
        table.setNumber(WinningsWonField, won);
        table.setNumber(WinningsLostField, 2.0);
        table.post();
    }
    const QString pdf = dir.filePath(QStringLiteral("winnings.pdf"));
    const ReportPaintResult result =
        writeReportPdf(winningsReport(table, path, {}, QLocale(QLocale::English, QLocale::UnitedStates)), pdf);
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    const QStringList pages = test::pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString &page = pages[0];
    EXPECT_TRUE(page.contains(QStringLiteral("Winnings (LEDGER.DBF)")));
    for (const char *heading : {"Date", "Comment", "Won", "Lost"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(heading))) << heading;
    const qsizetype january = page.indexOf(QStringLiteral("01/05/2024"));
    const qsizetype march = page.indexOf(QStringLiteral("03/02/2024"));
    ASSERT_GE(january, 0);
    EXPECT_GT(march, january);
    EXPECT_TRUE(page.contains(QStringLiteral("$1,234.50")));
    EXPECT_FALSE(page.contains(QStringLiteral("Total")));
}

} // namespace
} // namespace tallyvane
