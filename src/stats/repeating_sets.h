#pragma once

#include "lottery/lotto_info.h"
#include "platform/report_canvas.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace tallyvane {

class DbfTable;

// What one count of repeating pairs or triples is asked for.
struct RepeatSettings {
    int drawingCutoff = 50;
    bool includeBonus = false; // the bonus fields are counted too
    bool triples = false;      // triples instead of pairs
};

// Called every few thousand drawings with how many of `total` are counted;
// returning false stops the count.
using RepeatProgress = std::function<bool(qint64 done, qint64 total)>;

// The pairs (or triples) of numbers drawn together more than once within
// the newest drawings, by how often.
struct RepeatingSets {
    bool triples = false;
    // IncludeBonus is offered (games with bonus numbers, except Wild Card).
    bool includeBonusShown = false;
    int pickCount = 0;  // fields counted per drawing
    // The largest count reached by any combination, also one of a number
    // with itself or with a number outside the game's range.
    int maxCount = 0;
    // OccurencesList: "   " + count + 14 blanks + "(" + sets + ")", count
    // descending; pairs leave out counts without a set, triples keep them.
    QStringList occurrences;
    QString error;       // a counted field that is not a number: nothing is listed
    bool cancelled = false;

    // PairList for `count`: the sets drawn exactly that often, numbers from
    // LowestNumber to HighestNumber, ascending by first, second (third) number.
    QStringList lines(int count) const;
    // How many sets were drawn exactly `count` times (count >= 2).
    long long setsWithCount(int count) const;

    // Listed sets packed as (a << 16 | b << 8 | c), grouped by count: the
    // sets of count k are sets[first[k] .. first[k + 1]).
    std::vector<uint32_t> sets;
    std::vector<qint64> first;
};

// Counts every pair (or triple) of the sorted counted numbers of the newest
// `drawingCutoff` drawings of `table` (a drawing table in date order): one
// pass over the drawings into a table of 32-bit counters, then one pass
// over that table for the sets of each count.
RepeatingSets computeRepeatingSets(const DbfTable &table, const TLottoInfo &info, const RepeatSettings &settings,
                                   const RepeatProgress &progress = {});

// The count an occurrence entry stands for, read from its number (any
// number of digits); 0 for text without one.
int occurrenceCount(const QString &entry);

inline const QString RepeatingPairsReportName = QStringLiteral("Repeating Pairs");
inline const QString RepeatingTriplesReportName = QStringLiteral("Repeating Triples");

// The report of one count's list: the standard header with the drawing
// cutoff, the title with the count, the lines flowing down seven columns.
// `date` is the header date (today when null).
Report repeatingSetsReport(const TLottoInfo &info, const RepeatSettings &settings, int count,
                           const QStringList &lines, QDate date = {});

} // namespace tallyvane
