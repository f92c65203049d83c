#include "lottery/drawing_file.h"

#include "lottery/game_catalog.h"
#include "platform/program_folders.h"

#include <QFile>
#include <QFileInfo>

namespace tallyvane {

TLottoInfo withinRanges(TLottoInfo info)
{
    auto clamp = [](int16_t &v, int lo, int hi) { v = int16_t(std::clamp<int>(v, lo, hi)); };
    clamp(info.NumbersDrawn, 3, MaxDrawingFields);
    clamp(info.BonusNumbers, 0, std::min<int>(2, info.NumbersDrawn - 1));
    clamp(info.HighestNumber, 0, 99);
    clamp(info.LowestNumber, 0, 1);
    clamp(info.HighestBonus, 0, 99);
    clamp(info.TicketsPerSlip, 0, 10);
    clamp(info.RowsPerTicket, 0, 20);
    clamp(info.ColumnsPerTicket, 0, 25);
    auto cut = [](QString &s, int capacity) { s.truncate(capacity); };
    cut(info.Description, 30);
    cut(info.CommissionName, 40);
    cut(info.CommissionAddress, 30);
    cut(info.CommissionCity, 25);
    cut(info.CommissionState, 2);
    cut(info.CommissionZipCode, 10);
    cut(info.CommissionPhone, 12);
    cut(info.CommissionFax, 12);
    cut(info.CommissionEmail, 40);
    cut(info.CommissionWWW, 40);
    return info;
}

QString lottoInfoRangeProblem(const TLottoInfo &info)
{
    const struct {
        const char *name;
        int value, lo, hi;
    } ranges[] = {
        {"GameType", info.GameType, 0, kGameTypeCount - 1},
        {"Country", info.Country, 0, int(countryNames().size()) - 1},
        {"State", info.State, 0, int(stateAbbreviations().size()) - 1},
        {"NumbersDrawn", info.NumbersDrawn, 3, MaxDrawingFields},
        {"BonusNumbers", info.BonusNumbers, 0, std::clamp<int>(info.NumbersDrawn - 1, 0, 2)},
        {"LowestNumber", info.LowestNumber, 0, 1},
        {"HighestNumber", info.HighestNumber, 0, 99},
        {"HighestBonus", info.HighestBonus, 0, 99},
        {"TicketsPerSlip", info.TicketsPerSlip, 0, 10},
        {"RowsPerTicket", info.RowsPerTicket, 0, 20},
        {"ColumnsPerTicket", info.ColumnsPerTicket, 0, 25},
    };
    for (const auto &r : ranges) {
        if (r.value < r.lo || r.value > r.hi)
            return QStringLiteral("%1 is %2, where it must be from %3 to %4")
                .arg(QLatin1String(r.name))
                .arg(r.value)
                .arg(r.lo)
                .arg(r.hi);
    }
    return {};
}

QString drawingTableProblem(const DbfTable &table, const QString &tableName, const TLottoInfo &info)
{
    const QList<DbfField> &fields = table.fields();
    if (fields.isEmpty() || fields[0].name != DrawDateField)
        return QStringLiteral("its first field is %1, not the drawing date %2")
            .arg(fields.isEmpty() ? QStringLiteral("missing") : fields[0].name, DrawDateField);
    if (fields[0].type != 'D' || fields[0].width != 8)
        return QStringLiteral("%1 is a field of type %2 and width %3, not a date field")
            .arg(DrawDateField, QString(QLatin1Char(fields[0].type)))
            .arg(fields[0].width);
    for (int i = 1; i < fields.size(); ++i) {
        const DbfField &f = fields[i];
        if (f.name != drawingFieldName(i))
            return i > MaxDrawingFields ? QStringLiteral("it has more than %1 number fields").arg(MaxDrawingFields)
                                        : QStringLiteral("its field %1 is %2 where %3 should be")
                                              .arg(i + 1)
                                              .arg(f.name, drawingFieldName(i));
        if (f.type != 'C' || f.width < 1 || f.width > 3)
            return QStringLiteral("%1 is a field of type %2 and width %3; drawing numbers take text fields of width 1 to 3")
                .arg(f.name, QString(QLatin1Char(f.type)))
                .arg(f.width);
    }
    const int numbers = int(fields.size()) - 1;
    std::optional<KickerTable> kicker;
    for (const char *game : {"NJ646", "OH647", "VA644"}) {
        const auto k = kickerTableFor(QLatin1String(game));
        if (k && k->tableName.compare(tableName, Qt::CaseInsensitive) == 0)
            kicker = k;
    }
    if (kicker) {
        if (numbers != kicker->fields)
            return QStringLiteral("it has %1 number fields where a kicker table has %2").arg(numbers).arg(kicker->fields);
        for (int i = 1; i < fields.size(); ++i) {
            if (fields[i].width != 1)
                return QStringLiteral("%1 is %2 characters wide where a kicker digit takes 1")
                    .arg(fields[i].name)
                    .arg(fields[i].width);
        }
        return {};
    }
    if (numbers < 3)
        return QStringLiteral("it has %1 number fields where a game draws 3 to %2").arg(numbers).arg(MaxDrawingFields);
    if (numbers != info.NumbersDrawn)
        return QStringLiteral("it has %1 number fields where its lottery info draws %2 numbers")
            .arg(numbers)
            .arg(info.NumbersDrawn);
    return {};
}

QString notADrawingFileMessage(const QString &tableName, const QString &problem)
{
    return QStringLiteral("%1 is not a drawing file of this game: %2.").arg(tableName, problem);
}

QDate nextDrawingDate(const TLottoInfo &info, const QDate &last)
{
    if (!last.isValid())
        return {};
    for (int i = 1; i <= 7; ++i) {
        const QDate day = last.addDays(i);
        // Days[] starts on Sunday; dayOfWeek() is 1 = Monday .. 7 = Sunday.
        if (info.Days[size_t(day.dayOfWeek() % 7)])
            return day;
    }
    return {};
}

QString drawingFieldName(int field)
{
    return QStringLiteral("P%1").arg(field);
}

QList<int> drawingFieldIndexes(const DbfTable &table)
{
    QList<int> indexes;
    for (int i = 1; i <= MaxDrawingFields; ++i) {
        const int index = table.fieldIndex(drawingFieldName(i));
        if (index < 0)
            break;
        indexes.append(index);
    }
    return indexes;
}

int drawingFieldWidth(const QString &code, int gameType, int numbersDrawn, int field)
{
    const bool cardGame = code == u"DEQ" || code == u"WAD";
    if (field <= 4) {
        static const QStringList fourNumberGames = {
            QStringLiteral("NYL"), QStringLiteral("FL432"), QStringLiteral("KY465"), QStringLiteral("RI450"),
            QStringLiteral("C4L499"), QStringLiteral("TX499"), QStringLiteral("NJZ"), QStringLiteral("WA499"),
        };
        if (numbersDrawn > 4 || fourNumberGames.contains(code))
            return cardGame ? 3 : 2;
        // The remaining games of at most four numbers are the digit games.
        return code == u"CAD" ? 3 : 1;
    }
    if (field == 5)
        return cardGame ? 3 : 2;
    if (field == 7)
        return gameType == kGameTypeWildCard ? 3 : 2;
    return 2;
}

QList<DbfField> drawingTableFields(const QString &code, const TLottoInfo &info)
{
    QList<DbfField> fields;
    fields.append({DrawDateField, 'D', 8, 0, 0});
    const int n = std::clamp<int>(info.NumbersDrawn, 0, MaxDrawingFields);
    for (int i = 1; i <= n; ++i)
        fields.append({drawingFieldName(i), 'C', drawingFieldWidth(code, info.GameType, n, i), 0, 0});
    return fields;
}

std::optional<KickerTable> kickerTableFor(const QString &code)
{
    if (code == u"NJ646")
        return KickerTable{QStringLiteral("NJK.DBF"), 5};
    if (code == u"OH647")
        return KickerTable{QStringLiteral("OHK.DBF"), 6};
    if (code == u"VA644")
        return KickerTable{QStringLiteral("VAK.DBF"), 6};
    return std::nullopt;
}

namespace {

void createTableWithIndex(const QString &dataDir, const QString &tableName, const QList<DbfField> &fields)
{
    // Old files of another spelling ("pb545.dbf") would shadow the new ones
    // in case-insensitive lookups, so the new table takes their place.
    const QString existing = pathInFolder(dataDir, tableName);
    const QString path = dataDir + QLatin1Char('/') + bareFileName(tableName);
    if (existing != path)
        QFile::remove(existing);
    const QString existingIndex = DbfTable::indexPathFor(path);
    if (QFileInfo(existingIndex).fileName() != QFileInfo(path).completeBaseName() + QStringLiteral(".NSX"))
        QFile::remove(existingIndex);
    DbfTable::create(path, fields);
    DbfTable::createIndex(path, DateTag, DrawDateField);
}

} // namespace

void CreateDrawingTable(const QString &dataDir, const QString &code, const TLottoInfo &info)
{
    createTableWithIndex(dataDir, tableFileName(code), drawingTableFields(code, info));
}

void CreateKickerTable(const QString &dataDir, const KickerTable &kicker)
{
    QList<DbfField> fields;
    fields.append({DrawDateField, 'D', 8, 0, 0});
    for (int i = 1; i <= kicker.fields; ++i)
        fields.append({drawingFieldName(i), 'C', 1, 0, 0});
    createTableWithIndex(dataDir, kicker.tableName, fields);
}

QString fileCodeOf(const QString &tableName)
{
    return tableName.left(qMax(0, tableName.size() - 4));
}

QString missingDrawingFile(const QString &dataDir, const QString &tableName, OpenPath path)
{
    const QString base = fileCodeOf(tableName);
    QStringList names;
    if (path != OpenPath::Browse)
        names << tableName;
    names << base + QStringLiteral(".NSX") << base + QStringLiteral(".INF");
    for (const QString &name : names) {
        if (!existsInFolder(dataDir, name))
            return name;
    }
    return {};
}

QString startUpMissingFileMessage(const QString &missingName)
{
    return QStringLiteral("Could not find the file %1.").arg(missingName);
}

DeleteOutcome DeleteDrawingFile(const QString &chosenTablePath, const QString &dataDir)
{
    const QString fileName = QFileInfo(chosenTablePath).fileName();
    const QString base = fileCodeOf(fileName);
    const QStringList paths = {
        chosenTablePath,
        companionPath(dataDir, base, QStringLiteral(".INF")),
        companionPath(dataDir, base, QStringLiteral(".NSX")),
    };
    for (const QString &path : paths) {
        if (path.isEmpty() || !QFile::remove(path))
            return {false, QStringLiteral("The file could not be deleted.")};
    }
    return {true, QStringLiteral("%1 has been deleted.").arg(fileName)};
}

} // namespace tallyvane
