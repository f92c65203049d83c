#include "cli/cli_support.h"

#include "lottery/drawing_state.h"
#include "platform/dbf_table.h"
#include "platform/file_writer.h"
#include "platform/graph_window.h"
#include "platform/report_painting.h"
#include "stats/graph_table.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <limits>

namespace tallyvane::cli {

const QString NoGraphMessage = QStringLiteral("No graph was drawn.");

Arguments::Arguments(const QStringList &args, const QStringList &valueOptions, const QStringList &flags)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a.startsWith(QStringLiteral("--"))) {
            const QString name = a.mid(2);
            if (flags.contains(name)) {
                flags_.insert(name);
            } else if (valueOptions.contains(name)) {
                if (i + 1 >= args.size())
                    throw UsageError{QStringLiteral("The option %1 needs a value.").arg(a)};
                options_.insert(name, args[++i]);
            } else {
                throw UsageError{QStringLiteral("Unknown option %1.").arg(a)};
            }
        } else {
            positionals_.append(a);
        }
    }
}

int Arguments::number(const QString &name, int fallback) const
{
    if (!has(name))
        return fallback;
    bool ok = false;
    const int n = options_.value(name).toInt(&ok);
    if (!ok)
        throw UsageError{QStringLiteral("The option --%1 needs a whole number.").arg(name)};
    return n;
}

int wholeNumber(const QString &text, const QString &what)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok)
        throw UsageError{QStringLiteral("%1 must be a whole number.").arg(what)};
    return n;
}

int numberInRange(const Arguments &a, const QString &name, int lowest, int highest, int fallback)
{
    if (!a.has(name))
        return fallback;
    bool ok = false;
    const int n = a.text(name).toInt(&ok);
    if (!ok || n < lowest || n > highest) {
        throw UsageError{
            QStringLiteral("--%1 must be a whole number from %2 to %3.").arg(name).arg(lowest).arg(highest)};
    }
    return n;
}

quint64 seedOption(const Arguments &a, quint64 fallback)
{
    if (!a.has(QStringLiteral("seed")))
        return fallback;
    bool ok = false;
    const quint64 seed = a.text(QStringLiteral("seed")).toULongLong(&ok);
    if (!ok) {
        throw UsageError{QStringLiteral("--seed must be a whole number from 0 to %1.")
                             .arg(std::numeric_limits<quint64>::max())};
    }
    return seed;
}

int hotCutoffOf(const Arguments &a)
{
    const int hot = a.number(QStringLiteral("hot"), 10);
    if (hot < 0 || hot > 999)
        throw UsageError{QStringLiteral("--hot must be from 0 to 999.")};
    return hot;
}

int bonusOptionOf(const Arguments &a)
{
    const int option = a.number(QStringLiteral("bonus"), 0);
    if (option < 0 || option > 2)
        throw UsageError{QStringLiteral("--bonus must be 0, 1 or 2.")};
    return option;
}

std::unique_ptr<DrawingFileState> Context::open(const QString &file) const
{
    QString dataDir = folders.data;
    QString name = file;
    if (file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\'))) {
        const QFileInfo info(QDir::fromNativeSeparators(file));
        dataDir = info.absolutePath();
        name = info.fileName();
    }
    // The extension added takes the case of the name given, so that of two
    // files differing only in case, the one spelt as given is opened.
    if (!name.endsWith(QStringLiteral(".DBF"), Qt::CaseInsensitive))
        name += name == name.toLower() && name != name.toUpper() ? QStringLiteral(".dbf") : QStringLiteral(".DBF");
    auto state = std::make_unique<DrawingFileState>(dataDir);
    const auto result = state->openDrawingFile(name, OpenPath::StartUp);
    if (!result.missingFile.isEmpty())
        throw CommandError{startUpMissingFileMessage(result.missingFile)};
    if (!result.opened)
        throw CommandError{result.error};
    return state;
}

QString Context::givenOrIn(const QString &folder, const QString &name)
{
    return QFileInfo::exists(name) ? name : pathInFolder(folder, name);
}

namespace {

// There is no Print Setup here: the paper is Letter unless --paper names another.
PageSetup pageSetup(const Arguments &a)
{
    const QString name = a.text(QStringLiteral("paper")).toLower();
    if (name.isEmpty() || name == u"letter")
        return PageSetup{LetterPaper};
    if (name == u"legal")
        return PageSetup{LegalPaper};
    if (name == u"a4")
        return PageSetup{A4Paper};
    throw UsageError{
        QStringLiteral("Unknown paper %1; use letter, legal or a4.").arg(a.text(QStringLiteral("paper")))};
}

// A path as the file system sees it, links followed, for telling whether two
// names are one file; a file that does not exist yet by its folder's real path.
QString resolvedPath(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QDir(info.absolutePath()).canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

} // namespace

// A report or a graph is read from these files: writing it over one of them
// would destroy what it is made of. Case is ignored, as some file systems do.
void refuseOverInputs(const DrawingFileState &state, const QString &output, const QString &what,
                      const QStringList &moreInputs)
{
    const QFileInfo table(state.table()->path());
    const QString resolvedOutput = resolvedPath(output);
    const QStringList inputs = QStringList{table.filePath(), DbfTable::indexPathFor(table.filePath()),
                                           companionPath(table.absolutePath(), table.completeBaseName(),
                                                         QStringLiteral(".INF"))} + moreInputs;
    for (const QString &input : inputs) {
        if (resolvedPath(input).compare(resolvedOutput, Qt::CaseInsensitive) == 0)
            throw CommandError{QStringLiteral("The %1 cannot be written over %2: the %1 is made from it.")
                                   .arg(what, QFileInfo(input).fileName())};
    }
}

void writeReport(const Context &cx, const Arguments &a, const QList<ReportKind> &kinds)
{
    QStringList names;
    for (const ReportKind &kind : kinds)
        names << kind.name;
    const QStringList &p = a.positionals();
    if (p.isEmpty())
        throw UsageError{QStringLiteral("report needs the name of a report: %1.").arg(names.join(u", "))};
    const qsizetype found = names.indexOf(p[0]);
    if (found < 0)
        throw UsageError{QStringLiteral("Unknown report %1; the reports are: %2.").arg(p[0], names.join(u", "))};
    const ReportKind &kind = kinds[found];
    if (p.size() != 1 + kind.files) {
        throw UsageError{kind.files == 1 ? QStringLiteral("report %1 needs one FILE.").arg(p[0])
                                         : QStringLiteral("report %1 needs FILE and TICKETS.").arg(p[0])};
    }
    if (!a.has(QStringLiteral("pdf")) || a.text(QStringLiteral("pdf")).isEmpty())
        throw UsageError{QStringLiteral("report %1 needs --pdf OUT.pdf.").arg(p[0])};
    const QString pdf = a.text(QStringLiteral("pdf"));
    const PageSetup page = pageSetup(a);
    const MadeReport made = kind.make(cx, p.mid(1), a, pdf);
    const ReportPaintResult result = writeReportPdf(made.report, pdf, page);
    if (!result.error.isEmpty())
        throw CommandError{result.error};
    cx.out << QStringLiteral("Wrote %1 page%2 to %3.")
                  .arg(result.pages)
                  .arg(result.pages == 1 ? QString() : QStringLiteral("s"), QDir::toNativeSeparators(pdf))
           << Qt::endl;
}

void drawGraph(const Context &cx, const Arguments &a, const QList<GraphKind> &kinds)
{
    QStringList names;
    for (const GraphKind &kind : kinds)
        names << kind.name;
    const QStringList &p = a.positionals();
    const qsizetype found = p.isEmpty() ? -1 : names.indexOf(p[0]);
    if (found < 0)
        throw UsageError{QStringLiteral("graph needs the name of a graph: %1.").arg(names.join(u", "))};
    if (p.size() != 2)
        throw UsageError{QStringLiteral("graph %1 needs one FILE.").arg(p[0])};
    const QString png = a.text(QStringLiteral("png"));
    if (png.isEmpty())
        throw UsageError{QStringLiteral("graph %1 needs --png OUT.png.").arg(p[0])};
    const QSize size(a.number(QStringLiteral("width"), 960), a.number(QStringLiteral("height"), 600));
    if (size.width() < 100 || size.height() < 100 || size.width() > 10000 || size.height() > 10000)
        throw UsageError{QStringLiteral("--width and --height must be from 100 to 10000.")};
    const GraphDesign design = kinds[found].make(cx, p[1], a, png);
    // The picture shows what the window would: the rows read back from TEMP.DBT.
    const GraphData data = readGraphTable(graphTablePath(cx.folders.home), design);
    const QImage image = renderGraph(design, data, size);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        throw CommandError{QStringLiteral("Could not draw the graph.")};
    writeFileAtomically(png, bytes);
    cx.out << QStringLiteral("Wrote the graph to %1.").arg(QDir::toNativeSeparators(png)) << Qt::endl;
}

} // namespace tallyvane::cli
