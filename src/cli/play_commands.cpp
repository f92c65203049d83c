#include "cli/play_commands.h"

#include "lottery/drawing_file.h"
#include "lottery/drawing_import.h"
#include "lottery/drawing_state.h"
#include "platform/file_writer.h"
#include "play/number_draws.h"
#include "play/random_tickets.h"
#include "play/smart_numbers.h"
#include "tickets/ticket_file.h"
#include "wheels/wheel_file.h"
#include "wheels/wheel_generator.h"
#include "wheels/wheel_odds.h"

namespace tallyvane::cli {

namespace {

// The game of wheel odds is given on the command line, so no other action takes it.
void refuseOddsOptions(const Arguments &a)
{
    for (const char16_t *name : {u"drawn", u"of"}) {
        const QString option = QString::fromUtf16(name);
        if (a.has(option))
            throw UsageError{QStringLiteral("Only wheel odds takes --%1.").arg(option)};
    }
}

void generateWheel(const Context &cx, const Arguments &a)
{
    if (a.positionals().size() != 1)
        throw UsageError{QStringLiteral("wheel generate takes no file; the wheel is written to --out FILE.")};
    refuseOddsOptions(a);
    const QStringList needed = {QStringLiteral("size"), QStringLiteral("numbers"), QStringLiteral("match"),
                                QStringLiteral("correct"), QStringLiteral("out")};
    for (const QString &name : needed) {
        if (!a.has(name))
            throw UsageError{QStringLiteral("wheel generate needs --%1.").arg(name)};
    }
    // Each range follows from the options before it, as in the Generate dialog.
    WheelRequest request;
    request.totalNumbers = numberInRange(a, QStringLiteral("numbers"), 1, 64, 0);
    request.numbersPerTicket = numberInRange(a, QStringLiteral("size"), 1, request.totalNumbers, 0);
    request.correct = numberInRange(a, QStringLiteral("correct"), 1, request.numbersPerTicket, 0);
    request.match = numberInRange(a, QStringLiteral("match"), 1, request.correct, 0);
    if (const QString problem = wheelRequestRangeProblem(request); !problem.isEmpty())
        throw UsageError{problem};
    GenerateOptions options;
    options.timeLimit = std::chrono::seconds(numberInRange(a, QStringLiteral("seconds"), 1, 86400, 10));
    options.seed = seedOption(a, 1);
    const QString out = a.text(QStringLiteral("out"));
    // A wheel that is too large, or a file that cannot be written, is said
    // before the search, which may run for hours.
    if (const QString problem = wheelRequestProblem(request); !problem.isEmpty())
        throw CommandError{problem};
    try {
        checkFileCanBeWritten(out);
    } catch (const FileWriteError &error) {
        throw CommandError{QString::fromUtf8(error.what())};
    }

    GeneratedWheel generated;
    try {
        generated = tallyvane::generateWheel(request, options);
    } catch (const WheelError &error) {
        throw CommandError{QString::fromUtf8(error.what())};
    }
    // Checked again here, apart from the search, so no file is written for a
    // wheel that does not give what it says.
    if (!wheelGives(generated.wheel, request.match, request.correct))
        throw CommandError{QStringLiteral("The generated wheel does not give its guarantee; nothing was written.")};
    try {
        writeWheelFile(out, generated.wheel);
    } catch (const std::exception &error) {
        throw CommandError{QString::fromUtf8(error.what())};
    }
    cx.out << QStringLiteral("%1 tickets").arg(generated.wheel.ticketCount);
    if (!request.isFull())
        cx.out << QStringLiteral(" (no wheel has fewer than %1)").arg(generated.lowerBound);
    cx.out << '\n' << guaranteeText(request.correct, request.match) << " (checked against every draw)\n";
    cx.out.flush();
}

// The largest range a game's numbers can span: 0 to 99.
constexpr int MostGameNumbers = 100;

OddsGame oddsGameOption(const Arguments &a)
{
    for (const char16_t *name : {u"drawn", u"of"}) {
        if (!a.has(QString::fromUtf16(name)))
            throw UsageError{QStringLiteral("wheel odds needs --%1.").arg(QString::fromUtf16(name))};
    }
    OddsGame game;
    game.of = numberInRange(a, QStringLiteral("of"), 1, MostGameNumbers, 0);
    game.drawn = numberInRange(a, QStringLiteral("drawn"), 1, game.of, 0);
    return game;
}

void odds(const Context &cx, const Wheel &wheel, const OddsGame &game)
{
    if (wheel.totalNumbers > game.of) {
        throw UsageError{QStringLiteral("This wheel plays %1 numbers; --of must be at least %1.")
                             .arg(wheel.totalNumbers)};
    }
    const WheelOdds found = wheelOdds(wheel, game);
    for (const QString &line : oddsLines(found))
        cx.out << line << '\n';
    cx.out.flush();
    if (!found.tooLarge.isEmpty())
        throw CommandError{found.tooLarge};
}

void verify(const Context &cx, const Wheel &wheel)
{
    const WheelGuarantees found = checkWheelGuarantees(wheel);
    for (const GuaranteeBounds &g : found.found) {
        cx.out << guaranteeText(g.correct, g.atLeast);
        if (!g.exact())
            cx.out << QStringLiteral(", perhaps up to %1: too large to check every draw").arg(g.atMost);
        cx.out << '\n';
    }
    if (found.found.isEmpty()) {
        cx.out << QStringLiteral("No ticket is sure to match when up to %1 numbers played are correct: "
                               "%2 of the %3 numbers played are on no ticket.\n")
                    .arg(std::min(wheel.numbersPerTicket, wheel.totalNumbers))
                    .arg(found.unheld)
                    .arg(wheel.totalNumbers);
    }
    cx.out.flush();
    QString claim = guaranteeText(wheel.correct, wheel.match);
    claim[0] = claim[0].toLower();
    if (found.claim == WheelGuarantees::Claim::Fails)
        throw CommandError{QStringLiteral("The wheel does not give its stated guarantee: %1.").arg(claim)};
    if (found.claim == WheelGuarantees::Claim::TooLarge)
        throw CommandError{QStringLiteral("The wheel's stated guarantee is too large to check every draw: %1.").arg(claim)};
}

} // namespace

void tickets(const Context &cx, const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 1)
        throw UsageError{QStringLiteral("tickets needs one ticket file.")};
    const QString path = Context::givenOrIn(cx.folders.home, p[0]);
    TicketFile file;
    try {
        file = readTicketFile(path);
    } catch (const TicketError &error) {
        throw CommandError{QString::fromUtf8(error.what())};
    }
    const TicketLayout layout = file.layout();
    const bool cards = layout.fieldWidth == 3;
    for (qsizetype i = 0; i < file.tickets.size(); ++i) {
        cx.out << ticketEntry(int(i) + 1, file.tickets[i], layout);
        if (!cards) {
            const TicketCounts counts = ticketCounts(file.tickets[i]);
            cx.out << QStringLiteral("  Sum: %1 Odd: %2 Even: %3").arg(counts.sum).arg(counts.odd).arg(counts.even);
        }
        cx.out << '\n';
    }
    cx.out.flush();
}

void wheel(const Context &cx, const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() >= 1 && p[0] == u"generate") {
        generateWheel(cx, a);
        return;
    }
    for (const char16_t *name : {u"size", u"numbers", u"match", u"correct", u"seconds", u"seed", u"out"}) {
        const QString option = QString::fromUtf16(name);
        if (a.has(option))
            throw UsageError{QStringLiteral("Only wheel generate takes --%1.").arg(option)};
    }
    const QStringList actions = {QStringLiteral("describe"), QStringLiteral("apply"), QStringLiteral("verify"),
                                 QStringLiteral("odds")};
    if (p.size() < 2 || !actions.contains(p[0]))
        throw UsageError{QStringLiteral("wheel needs describe, apply, verify or odds and a WHEEL file, or generate.")};
    if (p[0] != u"apply" && p.size() != 2)
        throw UsageError{QStringLiteral("wheel %1 takes one WHEEL file.").arg(p[0])};
    OddsGame game;
    if (p[0] == u"odds")
        game = oddsGameOption(a);
    else
        refuseOddsOptions(a);
    const QString path = Context::givenOrIn(cx.folders.wheels, p[1]);
    Wheel wheel;
    try {
        wheel = readWheelFile(path);
    } catch (const WheelError &error) {
        throw CommandError{QString::fromUtf8(error.what())};
    }
    if (p[0] == u"describe") {
        cx.out << wheelDescription(wheel, path) << '\n';
    } else if (p[0] == u"verify") {
        verify(cx, wheel);
        return;
    } else if (p[0] == u"odds") {
        odds(cx, wheel, game);
        return;
    } else {
        QStringList played;
        for (qsizetype i = 2; i < p.size(); ++i)
            played << storedNumberText(p[i].trimmed(), 2);
        if (played.size() != wheel.totalNumbers) {
            throw UsageError{QStringLiteral("This wheel plays %1 numbers; %2 were given.")
                                 .arg(wheel.totalNumbers)
                                 .arg(played.size())};
        }
        int number = 0;
        for (const QStringList &ticket : applyWheel(wheel, played)) {
            QString line = QStringLiteral("%1. ").arg(++number, 5, 10, QLatin1Char('0'));
            for (const QString &n : ticket)
                line += n + u' ';
            cx.out << line << '\n';
        }
    }
    cx.out.flush();
}

void smart(const Context &cx, const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 1)
        throw UsageError{QStringLiteral("smart needs one FILE.")};
    const int made = int(a.has(QStringLiteral("recommend"))) + int(a.has(QStringLiteral("tickets"))) +
                     int(a.has(QStringLiteral("wheel")));
    if (made > 1)
        throw UsageError{QStringLiteral("smart takes one of --recommend, --tickets and --wheel.")};
    if (a.has(QStringLiteral("seed")) && !a.has(QStringLiteral("tickets")))
        throw UsageError{QStringLiteral("--seed goes with --tickets.")};

    const auto state = cx.open(p[0]);
    const int total = state->totalDrawings();
    SmartSettings settings;
    settings.drawingCutoff = a.number(QStringLiteral("cutoff"), std::min(total, 50));
    settings.hotNumberCutoff = hotCutoffOf(a);
    if (settings.drawingCutoff < 0 || settings.drawingCutoff > total)
        throw UsageError{QStringLiteral("--cutoff must be from 0 to %1.").arg(total)};
    const TLottoInfo &info = state->lottoInfo();
    const SmartAnalysis analysis = analyseSmartNumbers(*state->table(), info, settings);
    if (!analysis.error.isEmpty())
        throw CommandError{analysis.error};

    const auto printEntries = [&cx](const SmartTickets &tickets) {
        if (!tickets.error.isEmpty())
            throw CommandError{tickets.error};
        for (const QString &entry : tickets.entries)
            cx.out << entry << '\n';
    };

    if (a.has(QStringLiteral("recommend"))) {
        const int numbers = a.number(QStringLiteral("recommend"), 0);
        if (numbers < 1 || numbers > 99)
            throw UsageError{QStringLiteral("--recommend must be from 1 to 99.")};
        const CategoryCounts boxes = ownTicketRecommendation(analysis, numbers);
        cx.out << boxes[0] << ' ' << boxes[1] << ' ' << boxes[2] << ' ' << boxes[3] << '\n';
    } else if (a.has(QStringLiteral("tickets"))) {
        const int count = a.number(QStringLiteral("tickets"), 0);
        if (count < 1 || count > 32000)
            throw UsageError{QStringLiteral("--tickets must be from 1 to 32000.")};
        const quint64 seed = seedOption(a, NumberDraws::clockSeed());
        const int numbers = ownTicketNumbers(info);
        const CategoryCounts boxes = ownTicketRecommendation(analysis, numbers);
        const QString refused = smartTotalMessage(boxes[0] + boxes[1] + boxes[2] + boxes[3], numbers, false);
        if (!refused.isEmpty())
            throw CommandError{refused};
        NumberDraws draws(seed);
        printEntries(makeOwnTickets(analysis, info, boxes, count, analysis.bonusSuggestion, draws));
    } else if (a.has(QStringLiteral("wheel"))) {
        const QString name = a.text(QStringLiteral("wheel"));
        const QString path = Context::givenOrIn(cx.folders.wheels, name);
        Wheel wheel;
        try {
            wheel = readWheelFile(path);
        } catch (const WheelError &error) {
            throw CommandError{QString::fromUtf8(error.what())};
        }
        CategoryCounts boxes = wheelRecommendation(analysis, info, wheel.totalNumbers);
        // As the window's boxes: never more than a category has.
        for (int c = 0; c < SmartCategories; ++c)
            boxes[size_t(c)] = std::min(boxes[size_t(c)], analysis.available[size_t(c)]);
        const QString refused = smartTotalMessage(boxes[0] + boxes[1] + boxes[2] + boxes[3], wheel.totalNumbers, true);
        if (!refused.isEmpty())
            throw CommandError{refused};
        printEntries(makeWheelTickets(analysis, info, boxes, wheel, analysis.bonusSuggestion));
    } else {
        cx.out << "[Shares]\n";
        for (int c = 0; c < SmartCategories; ++c)
            cx.out << categoryName(c) << ' ' << QString::number(analysis.shares[size_t(c)], 'f', 6) << '\n';
        for (int c = 0; c < SmartCategories; ++c) {
            cx.out << '[' << categoryName(c) << "]\n";
            for (const QString &number : analysis.lists[size_t(c)])
                cx.out << number << '\n';
        }
        cx.out << "[Bonus]\n";
        if (smartBonusColumn(info))
            cx.out << analysis.bonusSuggestion << '\n';
    }
    cx.out.flush();
}

void random(const Context &cx, const Arguments &a)
{
    const QStringList &p = a.positionals();
    if (p.size() != 1)
        throw UsageError{QStringLiteral("random needs one FILE.")};
    if (a.has(QStringLiteral("tickets")) == a.has(QStringLiteral("wheel")))
        throw UsageError{QStringLiteral("random needs either --tickets N or --wheel WHEEL.")};
    const quint64 seed = seedOption(a, NumberDraws::clockSeed());
    int count = 0;
    if (a.has(QStringLiteral("tickets"))) {
        count = a.number(QStringLiteral("tickets"), 0);
        if (count < 1 || count > 32000)
            throw UsageError{QStringLiteral("--tickets must be from 1 to 32000.")};
    }
    const auto state = cx.open(p[0]);
    NumberDraws draws(seed);
    if (count > 0) {
        for (const QString &entry : randomTicketEntries(state->lottoInfo(), count, draws))
            cx.out << entry << '\n';
    } else {
        const QString name = a.text(QStringLiteral("wheel"));
        const QString path = Context::givenOrIn(cx.folders.wheels, name);
        RandomWheelTickets made;
        try {
            made = randomWheelTickets(state->lottoInfo(), readWheelFile(path), draws);
        } catch (const WheelError &error) {
            throw CommandError{QString::fromUtf8(error.what())};
        }
        cx.out << "[Played]\n" << made.playedText << "\n[Tickets]\n";
        for (const QString &entry : made.entries)
            cx.out << entry << '\n';
    }
    cx.out.flush();
}

} // namespace tallyvane::cli
