// Updating a drawing file from its source: the download against a local
// server (every way it can fail), the published layouts against the checked
// histories, the several-draw layouts and the kept source.

#include "lottery/drawing_file.h"
#include "lottery/drawing_import.h"
#include "lottery/drawing_source.h"
#include "lottery/drawing_state.h"
#include "lottery/source_fetch.h"
#include "platform/http_download.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

namespace tallyvane {
namespace {

using test::lottoGame;

QByteArray publishedFile(const char *name)
{
    return test::fileBytes(QStringLiteral(TALLYVANE_PUBLISHED_DATA_DIR "/") + QLatin1String(name));
}

TEST(Download, EachAnswerOfTheServer)
{
    test::TestHttpServer server;
    ASSERT_TRUE(server.listening());
    const QByteArray csv = "Draw Date,Winning Numbers\n01/02/2024,01 02 03 04 05\n";
    server.file(QStringLiteral("/results.csv"), csv);
    server.redirect(QStringLiteral("/moved"), server.url(QStringLiteral("/results.csv")));
    server.status(QStringLiteral("/gone"), "404 Not Found");
    server.status(QStringLiteral("/broken"), "500 Internal Server Error");
    server.routes[QStringLiteral("/short")] = {"200 OK", csv, {}, csv.size() + 500, false};
    server.routes[QStringLiteral("/stall")] = {"200 OK", {}, {}, -1, true};

    struct Case {
        const char *path;
        const char *error; // "" when the body arrives whole
    };
    const Case cases[] = {
        {"/results.csv", ""},
        {"/moved", ""},
        {"/gone", "The server answered 404 Not Found for %1."},
        {"/broken", "The server answered 500 Internal Server Error for %1."},
        {"/short", "The download from %1 was cut short"},
        {"/stall", "127.0.0.1 sent nothing for 0.3 seconds; the download was stopped."},
    };
    DownloadLimits limits;
    limits.stallTimeoutMs = 300;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const QString url = server.url(QLatin1String(c.path));
        const DownloadResult result = HttpDownloader(limits).get(QUrl(url));
        if (*c.error == 0) {
            EXPECT_TRUE(result.ok()) << result.error.toStdString();
            EXPECT_EQ(result.body, csv);
        } else {
            EXPECT_FALSE(result.ok());
            EXPECT_TRUE(result.body.isEmpty());
            EXPECT_TRUE(result.error.startsWith(QString::fromLatin1(c.error).arg(url))) << result.error.toStdString();
        }
    }
}

TEST(Download, RefusesTooMuchAndStopsWhenCancelled)
{
    test::TestHttpServer server;
    server.file(QStringLiteral("/big"), QByteArray(5000, 'x'));
    DownloadLimits small;
    small.maxBytes = 1000;
    const DownloadResult big = HttpDownloader(small).get(QUrl(server.url(QStringLiteral("/big"))));
    EXPECT_TRUE(big.error.contains(QStringLiteral("is larger than 1000 bytes"))) << big.error.toStdString();
    EXPECT_TRUE(big.body.isEmpty());

    // Cancel while the server keeps the player waiting.
    server.routes[QStringLiteral("/stall")] = {"200 OK", {}, {}, -1, true};
    int asked = 0;
    const DownloadResult cancelled = HttpDownloader().get(QUrl(server.url(QStringLiteral("/stall"))), [&](qint64, qint64) {
        return ++asked < 3;
    });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(cancelled.error.isEmpty());
}

TEST(Download, NoServerAndAddressesThatAreNotTheWeb)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    const DownloadResult refused = HttpDownloader().get(QUrl(QStringLiteral("http://127.0.0.1:%1/x.csv").arg(port)));
    EXPECT_EQ(refused.error, QStringLiteral("127.0.0.1 refused the connection; the server may be down. Try again later."));

    EXPECT_EQ(HttpDownloader().get(QUrl(QStringLiteral("ftp://example.org/x.csv"))).error,
              QStringLiteral("ftp://example.org/x.csv is not a web address (http or https)."));
}

TEST(Download, RedirectsStayAsSafeAsTheAddressGiven)
{
    struct Case {
        const char *from, *to;
        bool allowed;
    };
    const Case cases[] = {
        {"http://a.org/x", "http://b.org/y", true},
        {"http://a.org/x", "https://b.org/y", true},
        {"https://a.org/x", "https://b.org/y", true},
        {"https://a.org/x", "http://a.org/x", false},
        {"HTTPS://a.org/x", "HTTP://a.org/x", false},
        {"http://a.org/x", "file:///etc/passwd", false},
        {"https://a.org/x", "ftp://a.org/x", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(redirectAllowed(QUrl(QLatin1String(c.from)), QUrl(QLatin1String(c.to))), c.allowed)
            << c.from << " -> " << c.to;
}

class Update : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // A drawing file `code` of the game, in a data folder of its own.
    DrawingFileState &create(const QString &code, const TLottoInfo &info)
    {
        auto &state = *states_.emplace_back(std::make_unique<DrawingFileState>(dir_.path()));
        const auto result = state.createDrawingFile(code, info);
        EXPECT_TRUE(result.created) << result.message.toStdString();
        return state;
    }
    static ImportSummary update(DrawingFileState &state, QByteArrayView csv, const QString &draw = {})
    {
        ImportOptions options;
        options.draw = draw;
        options.skipKnownDates = true;
        return importDrawingsCsvText(*state.table(), state.lottoInfo(), csv, {}, {}, options);
    }

    QTemporaryDir dir_;
    std::vector<std::unique_ptr<DrawingFileState>> states_;
};

TEST_F(Update, AddsOnlyDatesTheFileDoesNotHold)
{
    DrawingFileState &file = create(QStringLiteral("539"), lottoGame(5, 39));
    const QByteArray first = "Draw Date,Winning Numbers\n01/03/2024,01 02 03 04 05\n01/02/2024,06 07 08 09 10\n";
    const ImportSummary added = update(file, first);
    EXPECT_EQ(added.imported, 2);
    EXPECT_EQ(added.newest, QDate(2024, 1, 3));
    EXPECT_EQ(updateSummaryText(added), QStringLiteral("Added 2 drawings (newest 01/03/2024)."));

    // A newer export: one new date, and a known date with other numbers (a
    // correction the file does not take beside its own drawing).
    const QByteArray second = "Draw Date,Winning Numbers\n01/04/2024,11 12 13 14 15\n"
                              "01/03/2024,01 02 03 04 06\n01/02/2024,06 07 08 09 10\n";
    const ImportSummary next = update(file, second);
    EXPECT_EQ(next.imported, 1);
    EXPECT_EQ(next.skipped, 2);
    EXPECT_EQ(next.sameDate, 0);
    EXPECT_EQ(updateCommandSummaryText(next), QStringLiteral("Added 1 drawing, skipped 2 already present."));
    EXPECT_EQ(test::drawingRows(*file.table()),
              (QStringList{QStringLiteral("01/02/2024 06 07 08 09 10"), QStringLiteral("01/03/2024 01 02 03 04 05"),
                           QStringLiteral("01/04/2024 11 12 13 14 15")}));
    const ImportSummary again = update(file, second);
    EXPECT_EQ(again.imported, 0);
    EXPECT_EQ(updateSummaryText(again), QStringLiteral("The drawing file is up to date."));
}

TEST_F(Update, SeveralDrawsADateAreReadByTheChosenDraw)
{
    // Numbers and Win 4 as published: one value per draw, leading zeros lost.
    const QByteArray numbers = "Draw Date,Midday Daily #,Midday Daily Sum,Evening Daily #,Evening Daily Sum,"
                               "Midday Win 4 #,Midday Win 4 Sum,Evening Win 4 #,Evening Win 4 Sum\n"
                               "09/29/2025,407,11,7,7,1234,10,0042,6\n"
                               "09/28/2025,,,555,15,,,9999,36\n";
    EXPECT_EQ(publishedDraws(numbers), (QStringList{QStringLiteral("Midday Daily"), QStringLiteral("Evening Daily"),
                                                    QStringLiteral("Midday Win 4"), QStringLiteral("Evening Win 4")}));
    TLottoInfo pick3 = lottoGame(3, 9);
    pick3.LowestNumber = 0;
    DrawingFileState &evening = create(QStringLiteral("NY3"), pick3);
    EXPECT_EQ(update(evening, numbers, QStringLiteral("evening daily")).imported, 2);
    EXPECT_EQ(test::drawingRows(*evening.table()),
              (QStringList{QStringLiteral("09/28/2025 5 5 5"), QStringLiteral("09/29/2025 0 0 7")}));
    DrawingFileState &midday = create(QStringLiteral("NYMD3"), pick3);
    EXPECT_EQ(update(midday, numbers, QStringLiteral("Midday Daily")).imported, 1) << "no midday draw on the 28th";

    struct Refusal {
        const char *draw;
        const char *message;
    };
    const Refusal refusals[] = {
        {"", "This file holds several draws a date (Midday Daily, Evening Daily, Midday Win 4, Evening Win 4); "
             "choose the draw this drawing file follows."},
        {"Night", "This file has no draw \"Night\"; its draws are Midday Daily, Evening Daily, Midday Win 4, "
                  "Evening Win 4."},
        {"Evening Win 4", "Line 2: expected 3 numbers, found 4."},
    };
    DrawingFileState &other = create(QStringLiteral("NYX3"), pick3);
    for (const Refusal &r : refusals) {
        try {
            update(other, numbers, QLatin1String(r.draw));
            ADD_FAILURE() << "accepted " << r.draw;
        } catch (const ImportError &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QLatin1String(r.message));
        }
    }
    EXPECT_EQ(other.table()->count(), 0);
}

TEST_F(Update, WebPagesAndFilesWithoutDatesAreRefusedByWhatTheyAre)
{
    DrawingFileState &file = create(QStringLiteral("539"), lottoGame(5, 39));
    struct Case {
        QByteArray text;
        const char *message;
    };
    const Case cases[] = {
        {"<!DOCTYPE html><html><head><title>404 Not Found</title></head><body>No such file</body></html>",
         "This is a web page (\"404 Not Found\"), not a file of drawings."},
        {"\xEF\xBB\xBF\n  <html>\n<body>Sign in</body></html>\n",
         "This is a web page or markup beginning \"<html>\", not a file of drawings."},
        {"Name,Value\n", "This file has no date column: its first line is \"Name,Value\"; no drawings were found."},
        {"Winning Numbers,Multiplier\n01 02 03 04 05,2\n",
         "Line 1: the header has a Winning Numbers column but no Draw Date column."},
    };
    for (const Case &c : cases) {
        try {
            importDrawingsCsvText(*file.table(), file.lottoInfo(), c.text);
            ADD_FAILURE() << "accepted " << c.text.constData();
        } catch (const ImportError &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QLatin1String(c.message));
        }
    }
    // A plain file with its header and no rows yet is still an empty file of drawings.
    EXPECT_EQ(importDrawingsCsvText(*file.table(), file.lottoInfo(), "date,n1,n2,n3,n4,n5\n").imported, 0);
}

TEST_F(Update, TheSourceIsKeptPerDataFolderAndCode)
{
    MemoryKeyValueStore store;
    const DrawingSource take5{QStringLiteral("https://data.ny.gov/api/views/dg63-4siq/rows.csv"),
                              QStringLiteral("Evening")};
    writeDrawingSource(store, QStringLiteral("/home/a/data"), QStringLiteral("ny539"), take5);
    EXPECT_EQ(readDrawingSource(store, QStringLiteral("/home/a/data/"), QStringLiteral("NY539")), take5);
    EXPECT_TRUE(readDrawingSource(store, QStringLiteral("/home/b/data"), QStringLiteral("NY539")).isEmpty());
    EXPECT_TRUE(readDrawingSource(store, QStringLiteral("/home/a/data"), QStringLiteral("NY538")).isEmpty());

    EXPECT_EQ(sourceAddressProblem(QStringLiteral("ftp://x.org/a.csv")),
              QStringLiteral("ftp://x.org/a.csv is neither a web address (http or https) nor a file."));
    EXPECT_EQ(sourceAddressProblem(QStringLiteral("  ")), QStringLiteral("Please enter a web address or choose a file."));
    EXPECT_EQ(sourceAddressProblem(QStringLiteral("/home/a/results.csv")), QString());
    EXPECT_EQ(sourceAddressProblem(QStringLiteral("C:\\results.csv")), QString());
}

// The starter histories' list of sources: each file that is there and has
// no source yet gets its own; a source already set stays.
TEST_F(Update, ListedSourcesAreTakenOnlyWhereNoneIsSet)
{
    create(QStringLiteral("PB545"), lottoGame(6, 69, 1, 26));
    create(QStringLiteral("575"), lottoGame(6, 70, 1, 25));
    const QString list = dir_.filePath(QStringLiteral("sources.csv"));
    test::writeFileBytes(list, "# code,address,draw\n"
                               "PB545,https://example.org/pb.csv\n"
                               "575,https://example.org/mm.csv\n"
                               "NY3,https://example.org/n.csv,Evening\n");
    MemoryKeyValueStore store;
    const DrawingSource own{QStringLiteral("/home/me/mm.csv"), {}};
    writeDrawingSource(store, dir_.path(), QStringLiteral("575"), own);
    adoptListedSources(store, dir_.path(), list);
    EXPECT_EQ(readDrawingSource(store, dir_.path(), QStringLiteral("PB545")),
              (DrawingSource{QStringLiteral("https://example.org/pb.csv"), {}}));
    EXPECT_EQ(readDrawingSource(store, dir_.path(), QStringLiteral("575")), own);
    EXPECT_TRUE(readDrawingSource(store, dir_.path(), QStringLiteral("NY3")).isEmpty()) << "no such file here";
}

TEST(KnownSources, OfferedForTheGamesTheyFit)
{
    const auto names = [](const TLottoInfo &info) {
        QStringList list;
        for (const KnownSource &s : knownSources(info)) {
            EXPECT_TRUE(s.address.startsWith(QLatin1String("https://data.ny.gov/api/views/"))) << s.address.toStdString();
            list << s.name.section(QLatin1Char(' '), 0, 1);
        }
        return list.join(u',');
    };
    TLottoInfo powerball = lottoGame(6, 69, 1, 26);
    powerball.GameType = 8;
    TLottoInfo cash4Life = lottoGame(6, 60, 1, 4);
    cash4Life.GameType = 15;
    TLottoInfo pick4 = lottoGame(4, 9);
    pick4.LowestNumber = 0;
    TLottoInfo pick10 = lottoGame(20, 80);
    pick10.GameType = 3;
    EXPECT_EQ(names(powerball), QStringLiteral("Powerball (New,Mega Millions,Cash4Life (New"));
    EXPECT_EQ(names(cash4Life), QStringLiteral("Cash4Life (New,Powerball (New,Mega Millions"));
    EXPECT_EQ(names(lottoGame(6, 70, 1, 25)), QStringLiteral("Mega Millions,Powerball (New,Cash4Life (New"));
    EXPECT_EQ(names(lottoGame(7, 59, 1)), QStringLiteral("New York"));
    EXPECT_EQ(names(lottoGame(5, 39)), QStringLiteral("Take 5"));
    EXPECT_EQ(names(pick4), QStringLiteral("Numbers and"));
    EXPECT_EQ(names(pick10), QStringLiteral("Pick 10"));
    EXPECT_EQ(names(lottoGame(6, 49)), QString());
}

// Every published layout gives the checked history over the dates both hold.
TEST_F(Update, PublishedFilesGiveTheCheckedHistories)
{
    if (!QDir(QStringLiteral(TALLYVANE_PUBLISHED_DATA_DIR)).exists()
        || !QDir(QStringLiteral(TALLYVANE_SHARED_DATA_DIR)).exists())
        GTEST_SKIP() << "no shared drawing data";
    struct Case {
        const char *published, *draw, *history;
        TLottoInfo game;
        int sharedAtLeast;
    };
    const Case cases[] = {
        {"ny_powerball_2026-07-11.csv", "", "us_powerball.csv", lottoGame(6, 69, 1, 42), 1960},
        {"ny_mega_millions_2026-07-10.csv", "", "us_mega_millions.csv", lottoGame(6, 75, 1, 52), 2518},
        {"ny_pick10_2025-03-13.csv", "", "ny_pick10.csv", lottoGame(20, 80), 13896},
        {"ny_take5_2025-03-13.csv", "Evening", "ny_take5_evening.csv", lottoGame(5, 39), 10185},
        {"ny_take5_2025-03-13.csv", "Midday", "ny_take5_midday.csv", lottoGame(5, 39), 1321},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.published);
        SCOPED_TRACE(c.draw);
        const QString code = QStringLiteral("G%1").arg(++n);
        DrawingFileState &fromPublished = create(code + u'P', c.game);
        update(fromPublished, publishedFile(c.published), QLatin1String(c.draw));
        DrawingFileState &fromHistory = create(code + u'H', c.game);
        importDrawingsCsv(*fromHistory.table(), fromHistory.lottoInfo(),
                          QStringLiteral(TALLYVANE_SHARED_DATA_DIR "/") + QLatin1String(c.history));
        const QStringList published = test::drawingRows(*fromPublished.table());
        const QStringList history = test::drawingRows(*fromHistory.table());
        const auto dates = [](const QStringList &rows) {
            QSet<QString> set;
            for (const QString &row : rows)
                set.insert(row.left(10));
            return set;
        };
        const QSet<QString> shared = dates(published) & dates(history);
        EXPECT_GE(shared.size(), c.sharedAtLeast);
        // The older part of the Powerball history is in drawn order, the
        // publisher's in ascending order: main numbers compare as sets.
        const auto onShared = [&](const QStringList &rows) {
            QStringList kept;
            for (const QString &row : rows) {
                if (!shared.contains(row.left(10)))
                    continue;
                QStringList values = row.split(u' ');
                std::sort(values.begin() + 1, values.begin() + 1 + c.game.regularCount());
                kept << values.join(u' ');
            }
            return kept;
        };
        EXPECT_EQ(onShared(published), onShared(history));
    }
}

TEST(SourceText, FilesAndWebAddressesAlike)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.csv"));
    test::writeFileBytes(path, "Draw Date,Winning Numbers\n");
    EXPECT_EQ(fetchSourceText(path).bytes, QByteArray("Draw Date,Winning Numbers\n"));
    EXPECT_EQ(fetchSourceText(QUrl::fromLocalFile(path).toString()).bytes, QByteArray("Draw Date,Winning Numbers\n"));
    EXPECT_TRUE(fetchSourceText(dir.filePath(QStringLiteral("none.csv"))).error.startsWith(QLatin1String("Could not read")));

    test::TestHttpServer server;
    server.file(QStringLiteral("/r.csv"), "x");
    EXPECT_EQ(fetchSourceText(server.url(QStringLiteral("/r.csv"))).bytes, QByteArray("x"));
}

} // namespace
} // namespace tallyvane
