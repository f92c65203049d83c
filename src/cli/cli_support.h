#pragma once

#include "platform/program_folders.h"
#include "platform/report_canvas.h"

#include <QHash>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>

namespace tallyvane {

class DrawingFileState;
struct GraphDesign;

namespace cli {

// A usage error: exit status 2.
struct UsageError {
    QString message;
};
// A failure of the command: exit status 1.
struct CommandError {
    QString message;
};

// The arguments of one command: positionals and "--name value" options.
class Arguments {
public:
    Arguments(const QStringList &args, const QStringList &valueOptions, const QStringList &flags);

    const QStringList &positionals() const { return positionals_; }
    bool has(const QString &name) const { return options_.contains(name); }
    bool flag(const QString &name) const { return flags_.contains(name); }
    QString text(const QString &name) const { return options_.value(name); }
    // The option's whole number, or `fallback` when it is not given.
    int number(const QString &name, int fallback) const;

private:
    QStringList positionals_;
    QHash<QString, QString> options_;
    QSet<QString> flags_;
};

// `text` as a whole number; `what` names it in the usage error.
int wholeNumber(const QString &text, const QString &what);
// A whole-number option from `lowest` to `highest`, or `fallback` when it
// is not given; the message gives the range whatever was typed.
int numberInRange(const Arguments &a, const QString &name, int lowest, int highest, int fallback);
// --seed: any number the 64-bit seed of the random draws holds.
quint64 seedOption(const Arguments &a, quint64 fallback);
// --hot (0 to 999, default 10) and --bonus (0, 1 or 2, default 0).
int hotCutoffOf(const Arguments &a);
int bonusOptionOf(const Arguments &a);

// What every command works with: the program's folders and its output.
class Context {
public:
    Context(ProgramFolders folders, QTextStream &out, QTextStream &err)
        : folders(std::move(folders)), out(out), err(err)
    {
    }

    // Opens FILE as the program opens a file at start-up.
    std::unique_ptr<DrawingFileState> open(const QString &file) const;
    // A file named on the command line: the path when it exists, otherwise
    // the name in `folder`.
    static QString givenOrIn(const QString &folder, const QString &name);

    const ProgramFolders folders;
    QTextStream &out;
    QTextStream &err;
};

// A report or a graph is read from these files: writing it over one of them
// would destroy what it is made of (`what` names the output).
void refuseOverInputs(const DrawingFileState &state, const QString &output, const QString &what,
                      const QStringList &moreInputs = {});

// A graph is drawn only from the table this run wrote, never from an older one.
extern const QString NoGraphMessage;

// A report to write, with the drawing file it may still read while it is
// painted page by page.
struct MadeReport {
    Report report;
    std::unique_ptr<DrawingFileState> source;
};

// One report of `report NAME FILE... --pdf OUT.pdf`: the files it names
// (FILE, or FILE and TICKETS) and how it is made; `pdf` is the output, which
// may not be one of the files read.
struct ReportKind {
    QString name;
    int files = 1;
    std::function<MadeReport(const Context &, const QStringList &files, const Arguments &, const QString &pdf)> make;
};
void writeReport(const Context &cx, const Arguments &a, const QList<ReportKind> &kinds);

// One graph of `graph NAME FILE --png OUT.png`: its analysis run with the
// graph table written, and the design the picture is drawn with.
struct GraphKind {
    QString name;
    std::function<GraphDesign(const Context &, const QString &file, const Arguments &, const QString &png)> make;
};
void drawGraph(const Context &cx, const Arguments &a, const QList<GraphKind> &kinds);

} // namespace cli
} // namespace tallyvane
