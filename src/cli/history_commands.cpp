#include "cli/history_commands.h"

#include "history/drawing_list_report.h"
#include "history/drawing_search.h"
#include "lottery/drawing_file.h"
#include "lottery/drawing_import.h"
#include "lottery/drawing_source.h"
#include "lottery/source_fetch.h"
#include "lottery/drawing_state.h"
#include "lottery/game_catalog.h"
#include "platform/key_value_store.h"
#include "platform/xbase_date.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace tallyvane::cli {

void newFile(const Context &cx, const Arguments &a)
{
    if (!a.positionals().isEmpty())
        throw UsageError{QStringLiteral("new takes no file name: the game defines it.")};
    if (!a.has(QStringLiteral("game-type")))
        throw UsageError{QStringLiteral("new needs --game-type N.")};
    const int gameType = a.number(QStringLiteral("game-type"), 0);
    if (gameType < 0 || gameType >= kGameTypeCount)
        throw UsageError{QStringLiteral("The game type must be from 0 to %1.").arg(kGameTypeCount - 1)};

    // The values a new lottery info dialog starts with, then the game type's preset.
    TLottoInfo info;
    info.Description = QStringLiteral("Lotto");
    info.Country = kCountryUnitedStates;
    info.NumbersDrawn = 6;
    info.HighestNumber = 42;
    info.LowestNumber = 1;
    info.HighestBonus = 1;
    info.TicketsPerSlip = 5;
    info.RowsPerTicket = 10;
    info.ColumnsPerTicket = 5;
    info.HorizontalTickets = true;
    info.GameType = int16_t(gameType);
    const ControlLocks locks = applyGameTypePreset(gameType, info);

    auto refuseLocked = [&](const QString &option, bool locked) {
        if (a.has(option) && locked)
            throw UsageError{QStringLiteral("--%1 cannot be set: the game type fixes it.").arg(option)};
    };
    refuseLocked(QStringLiteral("description"), locks.Description);
    refuseLocked(QStringLiteral("country"), locks.Country);
    refuseLocked(QStringLiteral("state"), locks.State);
    refuseLocked(QStringLiteral("numbers"), locks.NumbersDrawn);
    refuseLocked(QStringLiteral("bonus"), locks.BonusNumbers);
    refuseLocked(QStringLiteral("highest"), locks.HighestNumber);
    refuseLocked(QStringLiteral("lowest"), locks.LowestNumber);
    refuseLocked(QStringLiteral("highest-bonus"), locks.HighestBonus);
    refuseLocked(QStringLiteral("days"), locks.DaysLocked);

    if (a.has(QStringLiteral("country"))) {
        const int country = countryIndex(a.text(QStringLiteral("country")));
        if (country < 0)
            throw UsageError{QStringLiteral("Unknown country %1; one of: %2.")
                                 .arg(a.text(QStringLiteral("country")), countryNames().join(QStringLiteral(", ")))};
        info.Country = int16_t(country);
    }
    if (a.has(QStringLiteral("state"))) {
        const int state = stateIndex(a.text(QStringLiteral("state")));
        if (state < 0)
            throw UsageError{QStringLiteral("Unknown state %1.").arg(a.text(QStringLiteral("state")))};
        info.State = int16_t(state);
        applyStateCommission(state, info);
    }
    auto setRanged = [&](const QString &option, int16_t &field, int lo, int hi) {
        if (!a.has(option))
            return;
        const int v = a.number(option, 0);
        if (v < lo || v > hi)
            throw UsageError{QStringLiteral("--%1 must be from %2 to %3.").arg(option).arg(lo).arg(hi)};
        field = int16_t(v);
    };
    setRanged(QStringLiteral("numbers"), info.NumbersDrawn, 3, 22);
    setRanged(QStringLiteral("bonus"), info.BonusNumbers, 0, 2);
    setRanged(QStringLiteral("highest"), info.HighestNumber, 0, 99);
    setRanged(QStringLiteral("lowest"), info.LowestNumber, 0, 1);
    setRanged(QStringLiteral("highest-bonus"), info.HighestBonus, 0, 99);
    if (a.has(QStringLiteral("description")))
        info.Description = a.text(QStringLiteral("description"));
    if (a.has(QStringLiteral("days"))) {
        static const QStringList dayNames = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                                             QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                                             QStringLiteral("Sat")};
        info.Days.fill(false);
        for (const QString &day : a.text(QStringLiteral("days")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int d = int(dayNames.indexOf(day.trimmed().left(3), 0));
            const int found = d >= 0 ? d : [&] {
                for (int i = 0; i < 7; ++i) {
                    if (dayNames[i].compare(day.trimmed().left(3), Qt::CaseInsensitive) == 0)
                        return i;
                }
                return -1;
            }();
            if (found < 0)
                throw UsageError{QStringLiteral("Unknown day %1; use Sun, Mon, Tue, Wed, Thu, Fri, Sat.").arg(day)};
            info.Days[size_t(found)] = true;
        }
    }
    if (info.BonusNumbers >= info.NumbersDrawn)
        throw UsageError{QStringLiteral("The bonus numbers must be fewer than the numbers drawn.")};

    const QString code = fileCode(info);
    if (code.isEmpty())
        throw CommandError{NoFileCodeMessage};

    if (info.Country == kCountryOther) {
        QSettingsKeyValueStore store(QStringLiteral("MainForm"), portableSettingsFile(cx.folders.home));
        rememberUserGame(store, info.Description.left(30), code);
    }

    DrawingFileState state(cx.folders.data);
    if (state.drawingFileExists(code) || existsInFolder(cx.folders.data, tableFileName(code))) {
        if (!a.flag(QStringLiteral("overwrite")))
            throw CommandError{QStringLiteral("A file already exists for this lottery (%1). "
                                              "Use --overwrite to erase it and start again.")
                                   .arg(code)};
        state.removeDrawingFile(code);
    }
    const auto created = state.createDrawingFile(code, info);
    if (!created.created)
        throw CommandError{created.reason.isEmpty() ? created.message : created.message + u' ' + created.reason};
    cx.out << code << Qt::endl;
}

void info(const Context &cx, const Arguments &a)
{
    if (a.positionals().size() != 1)
        throw UsageError{QStringLiteral("info needs one FILE.")};
    const auto state = cx.open(a.positionals()[0]);
    const TLottoInfo &i = state->lottoInfo();
    auto line = [&](const char *name, const QString &value) { cx.out << name << ": " << value << '\n'; };
    auto number = [&](const char *name, int value) { line(name, QString::number(value)); };
    auto boolean = [&](const char *name, bool value) { line(name, value ? QStringLiteral("True") : QStringLiteral("False")); };
    number("GameType", i.GameType);
    number("Country", i.Country);
    number("State", i.State);
    line("Description", i.Description);
    number("NumbersDrawn", i.NumbersDrawn);
    number("LowestNumber", i.LowestNumber);
    number("HighestNumber", i.HighestNumber);
    number("BonusNumbers", i.BonusNumbers);
    number("HighestBonus", i.HighestBonus);
    static const char *const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int d = 0; d < 7; ++d)
        boolean(days[d], i.Days[size_t(d)]);
    static const char *const matches[] = {"ZeroMatches", "OneMatch", "TwoMatches", "ThreeMatches",
                                          "FourMatches", "FiveMatches", "SixMatches"};
    for (int m = 0; m < 7; ++m)
        boolean(matches[m], i.Matches[size_t(m)]);
    boolean("AllowDuplicates", i.AllowDuplicates);
    number("TicketsPerSlip", i.TicketsPerSlip);
    number("RowsPerTicket", i.RowsPerTicket);
    number("ColumnsPerTicket", i.ColumnsPerTicket);
    boolean("HorizontalTickets", i.HorizontalTickets);
    line("CommissionName", i.CommissionName);
    line("CommissionAddress", i.CommissionAddress);
    line("CommissionCity", i.CommissionCity);
    line("CommissionState", i.CommissionState);
    line("CommissionZipCode", i.CommissionZipCode);
    line("CommissionPhone", i.CommissionPhone);
    line("CommissionFax", i.CommissionFax);
    line("CommissionEmail", i.CommissionEmail);
    line("CommissionWWW", i.CommissionWWW);
    number("Total Drawings", state->totalDrawings());
    number("Drawing Cutoff", state->drawingCutoff());
    line("Last Drawing", state->lastDrawingDate());
    cx.out.flush();
}

void list(const Context &cx, const Arguments &a)
{
    if (a.positionals().size() != 1)
        throw UsageError{QStringLiteral("list needs one FILE.")};
    const auto state = cx.open(a.positionals()[0]);
    DbfTable &table = *state->table();
    const int total = table.count();
    const int from = std::max(1, a.number(QStringLiteral("from"), 1));
    const int to = std::min(total, a.number(QStringLiteral("to"), total));
    const int dateField = table.fieldIndex(DrawDateField);
    const QList<int> numberFields = drawingFieldIndexes(table);
    QString line;
    for (int n = from; n <= to; ++n) {
        table.goToPosition(n);
        line = QStringLiteral("%1)  ").arg(n, 5, 10, QLatin1Char('0'));
        line += americanDateText(table.rawField(dateField));
        line += QStringLiteral("  ");
        for (int f : numberFields) {
            line += table.fieldText(f);
            line += QLatin1Char(' ');
        }
        cx.out << line << '\n';
    }
    cx.out.flush();
}

void add(const Context &cx, const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() < 2)
        throw UsageError{QStringLiteral("add needs FILE DATE N1 N2 ...")};
    const auto state = cx.open(p[0]);
    const TLottoInfo &info = state->lottoInfo();
    const QDate date = parseDate(p[1]);
    if (!date.isValid())
        throw CommandError{QStringLiteral("Please enter a valid date.")};
    const int values = int(p.size()) - 2;
    if (values != info.NumbersDrawn)
        throw UsageError{QStringLiteral("This game draws %1 numbers; %2 were given.").arg(info.NumbersDrawn).arg(values)};
    DbfTable &table = *state->table();
    // The table cuts text to the field width, so "123" would be stored as "12":
    // every value is checked before the drawing is begun.
    QStringList texts;
    for (int i = 1; i <= values; ++i) {
        const QString field = drawingFieldName(i);
        const int width = table.fieldWidth(field);
        texts.append(storedNumberText(p[i + 1], width));
        if (texts.back().size() > width)
            throw CommandError{QStringLiteral("%1 does not fit the field %2 (%3 characters).")
                                   .arg(p[i + 1], field)
                                   .arg(width)};
    }
    table.appendBlank();
    table.setDate(DrawDateField, date);
    for (int i = 1; i <= values; ++i)
        table.setFieldText(drawingFieldName(i), texts[i - 1]);
    table.post();
    const int number = table.position();
    state->updateStatusPanels();
    cx.out << QStringLiteral("Added drawing %1 of %2.").arg(number).arg(state->totalDrawings()) << Qt::endl;
}

void remove(const Context &cx, const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 2)
        throw UsageError{QStringLiteral("delete needs FILE NUMBER.")};
    const auto state = cx.open(p[0]);
    const int number = wholeNumber(p[1], QStringLiteral("The drawing number"));
    DbfTable &table = *state->table();
    if (number < 1 || number > table.count())
        throw CommandError{QStringLiteral("There is no drawing %1; the file holds %2.").arg(number).arg(table.count())};
    table.goToPosition(number);
    table.removeCurrent();
    state->updateStatusPanels();
    cx.out << QStringLiteral("Deleted drawing %1; %2 drawings remain.").arg(number).arg(state->totalDrawings())
         << Qt::endl;
}

namespace {

// Imports `csv` (text read from `name`) into the open file, with the game's
// range widened only under --widen-range.
ImportSummary importInto(DrawingFileState &state, const Arguments &a, const QString &name, QByteArrayView csv,
                         const ImportOptions &options)
{
    const bool widenAllowed = a.flag(QStringLiteral("widen-range"));
    QString refusal;
    std::optional<TLottoInfo> beforeWidening;
    const WidenRange widen = [&](const RangeGrowth &growth) {
        if (!widenAllowed) {
            refusal = growth.refusal;
            return false;
        }
        beforeWidening = state.lottoInfo();
        state.storeLottoInfo(widenedInfo(state.lottoInfo(), growth));
        return true;
    };
    try {
        const ImportSummary summary = importDrawingsCsvText(*state.table(), state.lottoInfo(), csv, {}, widen, options);
        if (summary.declined)
            throw CommandError{name + QStringLiteral(": ") + refusal
                               + QStringLiteral(" Use --widen-range to raise the game's highest numbers to fit the file.")};
        return summary;
    } catch (const ImportError &e) {
        throw CommandError{name + QStringLiteral(": ") + QString::fromUtf8(e.what())};
    } catch (const TableError &) {
        // No drawing needs the wider range now.
        if (beforeWidening) {
            try {
                state.storeLottoInfo(*beforeWidening);
            } catch (const std::exception &) {
            }
        }
        throw;
    }
}

} // namespace

void import(const Context &cx, const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 2)
        throw UsageError{QStringLiteral("import needs FILE CSV.")};
    const auto state = cx.open(p[0]);
    QByteArray csv;
    try {
        csv = readCsvFile(p[1]);
    } catch (const ImportError &e) {
        throw CommandError{QString::fromUtf8(e.what())};
    }
    ImportOptions options;
    options.draw = a.text(QStringLiteral("draw"));
    const ImportSummary summary = importInto(*state, a, QFileInfo(p[1]).fileName(), csv, options);
    cx.out << importSummaryText(summary) << Qt::endl;
}

void update(const Context &cx, const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 1)
        throw UsageError{QStringLiteral("update needs one FILE.")};
    const auto state = cx.open(p[0]);
    const QString code = QFileInfo(state->lotteryFileName()).completeBaseName();
    QSettingsKeyValueStore store(QString(), portableSettingsFile(cx.folders.home));
    DrawingSource source = readDrawingSource(store, state->dataDir(), code);
    const bool newSource = a.has(QStringLiteral("source"));
    if (newSource) {
        source.address = a.text(QStringLiteral("source")).trimmed();
        const QString problem = sourceAddressProblem(source.address);
        if (!problem.isEmpty())
            throw UsageError{problem};
        // A file path is kept whole, so the next update finds it from anywhere.
        if (!isWebAddress(source.address) && !QUrl(source.address).isLocalFile())
            source.address = QFileInfo(source.address).absoluteFilePath();
        source.draw.clear();
    }
    if (a.has(QStringLiteral("draw")))
        source.draw = a.text(QStringLiteral("draw")).trimmed();
    if (source.isEmpty())
        throw CommandError{QStringLiteral("%1 has no source yet; name one with --source URL or --source PATH.").arg(code)};
    // The source named is kept even when this update fails (a server down
    // for the night); the draw once it is known to be one of the source's.
    if (newSource)
        writeDrawingSource(store, state->dataDir(), code, source);

    const SourceText text = fetchSourceText(source.address);
    if (!text.ok())
        throw CommandError{text.error + QStringLiteral(" The drawing file is unchanged.")};
    // The draw of a several-draw file: the one named, matched as the file
    // spells it, or the refusal naming the draws found.
    const QStringList draws = publishedDraws(text.bytes);
    if (!draws.isEmpty()) {
        const auto found = std::find_if(draws.begin(), draws.end(), [&](const QString &d) {
            return d.compare(source.draw, Qt::CaseInsensitive) == 0;
        });
        if (found == draws.end()) {
            const QString names = draws.join(QStringLiteral(", "));
            throw CommandError{source.draw.isEmpty()
                                   ? QStringLiteral("The source holds several draws a date: %1. Name the one this "
                                                    "drawing file follows with --draw NAME.")
                                         .arg(names)
                                   : QStringLiteral("The source has no draw \"%1\"; its draws: %2. Name one with "
                                                    "--draw NAME.")
                                         .arg(source.draw, names)};
        }
        source.draw = *found;
    } else {
        source.draw.clear();
    }
    ImportOptions options;
    options.draw = source.draw;
    options.skipKnownDates = true;
    const QString name = isWebAddress(source.address) ? source.address : QFileInfo(source.address).fileName();
    if (newSource || a.has(QStringLiteral("draw")))
        writeDrawingSource(store, state->dataDir(), code, source);
    const ImportSummary summary = importInto(*state, a, name, text.bytes, options);
    state->updateStatusPanels();
    cx.out << updateCommandSummaryText(summary) << Qt::endl;
}

void simulate(const Context &cx, const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 1)
        throw UsageError{QStringLiteral("simulate needs one FILE.")};
    if (!a.has(QStringLiteral("drawings")))
        throw UsageError{QStringLiteral("simulate needs --drawings N.")};
    const int count = a.number(QStringLiteral("drawings"), 0);
    if (count < 1)
        throw UsageError{QStringLiteral("--drawings must be at least 1.")};
    const quint64 seed = seedOption(a, 1);
    const auto state = cx.open(p[0]);
    QDate start;
    if (a.has(QStringLiteral("start"))) {
        start = parseDate(a.text(QStringLiteral("start")));
        if (!start.isValid())
            throw UsageError{QStringLiteral("--start must be a date (YYYY-MM-DD).")};
    } else if (!state->lastDrawingDate().isEmpty()) {
        start = parseDate(state->lastDrawingDate()).addDays(1);
    } else {
        start = QDate(1990, 1, 1);
    }
    simulateDrawings(*state->table(), state->lottoInfo(), count, seed, start);
    state->updateStatusPanels();
    cx.out << QStringLiteral("Added %1 simulated drawings; the file holds %2.").arg(count).arg(state->totalDrawings())
         << Qt::endl;
}

void search(const Context &cx, const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() < 2)
        throw UsageError{QStringLiteral("search needs a FILE and at least one number.")};
    if (p.size() - 1 > SearchNumberBoxes)
        throw UsageError{QStringLiteral("search takes at most %1 numbers.").arg(SearchNumberBoxes)};
    const auto state = cx.open(p[0]);
    DrawingSearch search;
    for (qsizetype i = 1; i < p.size(); ++i) {
        // As the search window keeps a typed number: a lone digit of a
        // two-character game gets its leading zero.
        search.numbers << storedNumberText(searchNumberOf(p[i]), state->table()->fieldWidth(drawingFieldName(1)));
    }
    search.minimumHits = a.number(QStringLiteral("minimum"), 3);
    search.includeBonus = a.flag(QStringLiteral("include-bonus"));
    search.range = DrawingRange{a.number(QStringLiteral("from"), 1), a.number(QStringLiteral("to"), state->totalDrawings())};
    for (const QString &line : searchDrawings(*state->table(), state->lottoInfo(), search))
        cx.out << line << '\n';
    cx.out.flush();
}

QList<ReportKind> historyReports()
{
    return {
        {QStringLiteral("drawings"), 1,
         [](const Context &cx, const QStringList &files, const Arguments &a, const QString &pdf) {
             const int from = a.number(QStringLiteral("from"), 1);
             auto state = cx.open(files[0]);
             refuseOverInputs(*state, pdf, QStringLiteral("report"));
             const int to = a.number(QStringLiteral("to"), state->totalDrawings());
             // The report reads the drawings from the open table as it is painted.
             Report report = drawingListReport(*state, DrawingRange{from, to});
             return MadeReport{std::move(report), std::move(state)};
         }},
    };
}

} // namespace tallyvane::cli
