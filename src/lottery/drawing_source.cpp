#include "lottery/drawing_source.h"

#include "platform/xbase_date.h"

#include "lottery/drawing_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace tallyvane {

namespace {

const QString SourcesGroup = QStringLiteral("DrawingSources");
// The game types whose drawings are five numbers and a ball of their own drum.
constexpr int PowerballGameType = 8;
constexpr int Cash4LifeGameType = 15;

// One key per drawing file: its data folder and code, percent-encoded so
// the settings store does not read the folder's slashes as groups.
QString sourceKey(const QString &dataFolder, const QString &code, const char *what)
{
    const QString file = QDir::cleanPath(QDir(dataFolder).absolutePath()) + u'/' + code.toUpper();
    return SourcesGroup + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(file)) + u'/' + QLatin1String(what);
}

QString nyOpenData(const char *id)
{
    return QStringLiteral("https://data.ny.gov/api/views/%1/rows.csv?accessType=DOWNLOAD").arg(QLatin1String(id));
}

} // namespace

DrawingSource readDrawingSource(const KeyValueStore &store, const QString &dataFolder, const QString &code)
{
    return {store.value(sourceKey(dataFolder, code, "Address")), store.value(sourceKey(dataFolder, code, "Draw"))};
}

void writeDrawingSource(KeyValueStore &store, const QString &dataFolder, const QString &code,
                        const DrawingSource &source)
{
    store.setValue(sourceKey(dataFolder, code, "Address"), source.address.trimmed());
    store.setValue(sourceKey(dataFolder, code, "Draw"), source.draw.trimmed());
}

void adoptListedSources(KeyValueStore &store, const QString &dataFolder, const QString &listFile)
{
    QFile list(listFile);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine(4096)).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList parts = line.split(u',');
        if (parts.size() < 2)
            continue;
        const QString code = parts[0].trimmed();
        if (!QFileInfo::exists(QDir(dataFolder).filePath(tableFileName(code)))
            || !readDrawingSource(store, dataFolder, code).isEmpty())
            continue;
        writeDrawingSource(store, dataFolder, code, {parts[1].trimmed(), parts.value(2).trimmed()});
    }
}

bool isWebAddress(const QString &address)
{
    const QString scheme = QUrl(address.trimmed()).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString sourceAddressProblem(const QString &address)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return QStringLiteral("Please enter a web address or choose a file.");
    if (isWebAddress(text)) {
        if (QUrl(text, QUrl::StrictMode).host().isEmpty())
            return QStringLiteral("%1 is not a valid web address.").arg(text);
        return {};
    }
    // A scheme of more than one letter (a drive letter is one) that is not the web's.
    const QString scheme = QUrl(text).scheme();
    if (scheme.size() > 1 && scheme.compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("%1 is neither a web address (http or https) nor a file.").arg(text);
    return {};
}

QList<KnownSource> knownSources(const TLottoInfo &info)
{
    const KnownSource powerball{QStringLiteral("Powerball (New York open data)"), nyOpenData("d6yy-54nr")};
    const KnownSource megaMillions{QStringLiteral("Mega Millions (New York open data)"), nyOpenData("5xaw-6ayf")};
    const KnownSource cash4Life{QStringLiteral("Cash4Life (New York open data)"), nyOpenData("kwxv-fwze")};
    const KnownSource nyLotto{QStringLiteral("New York Lotto (New York open data)"), nyOpenData("6nbc-h7bj")};
    const KnownSource take5{QStringLiteral("Take 5 (New York open data)"), nyOpenData("dg63-4siq")};
    const KnownSource numbers{QStringLiteral("Numbers and Win 4 (New York open data)"), nyOpenData("hsys-3def")};
    const KnownSource pick10{QStringLiteral("Pick 10 (New York open data)"), nyOpenData("bycu-cw7c")};

    const int drawn = info.NumbersDrawn, bonus = info.BonusNumbers;
    const bool digits = info.LowestNumber == 0 && info.HighestNumber == 9;
    if (digits)
        return drawn == 3 || drawn == 4 ? QList<KnownSource>{numbers} : QList<KnownSource>{};
    if (drawn == 6 && bonus == 1) {
        // 5 numbers and a ball from a drum of its own: the game type says which first.
        if (info.GameType == Cash4LifeGameType)
            return {cash4Life, powerball, megaMillions};
        if (info.GameType == PowerballGameType)
            return {powerball, megaMillions, cash4Life};
        return {megaMillions, powerball, cash4Life};
    }
    if (drawn == 7 && bonus == 1)
        return {nyLotto};
    if (drawn == 5 && bonus == 0)
        return {take5};
    if (drawn == 20 && bonus == 0)
        return {pick10};
    return {};
}

QString updateSummaryText(const ImportSummary &summary)
{
    if (summary.imported == 0)
        return QStringLiteral("The drawing file is up to date.");
    const QString count = summary.imported == 1 ? QStringLiteral("Added 1 drawing")
                                                : QStringLiteral("Added %1 drawings").arg(summary.imported);
    return QStringLiteral("%1 (newest %2).").arg(count, americanDateText(summary.newest));
}

QString updateCommandSummaryText(const ImportSummary &summary)
{
    return QStringLiteral("Added %1 drawing%2, skipped %3 already present.")
        .arg(summary.imported)
        .arg(summary.imported == 1 ? QString() : QStringLiteral("s"))
        .arg(summary.skipped);
}

} // namespace tallyvane
