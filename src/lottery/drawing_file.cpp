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
        pathInFolder(dataDir, base + QStringLiteral(".inf")),
        pathInFolder(dataDir, base + QStringLiteral(".nsx")),
    };
    for (const QString &path : paths) {
        if (path.isEmpty() || !QFile::remove(path))
            return {false, QStringLiteral("The file could not be deleted.")};
    }
    return {true, QStringLiteral("%1 has been deleted.").arg(fileName)};
}

} // namespace tallyvane
