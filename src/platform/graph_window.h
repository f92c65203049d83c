#pragma once

#include "platform/ui_services.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tallyvane {

// One series of a graph: the numeric field of the graph table it is read
// from, the name in the legend and its colour.
struct GraphSeriesDesign {
    QString field;
    QString label;
    QColor color;
    // Values of another size than the rest (a sum of 200 beside counts of
    // 0 to 6): drawn as a line against a value axis of their own, on the
    // right, so that neither squashes the other. Left out of the pie.
    bool ownAxis = false;
};

// The toolbar's hints. Those left empty keep their button's generic hint;
// an empty showAll hides that button.
struct GraphHints {
    QString copy = QStringLiteral("Copy To Clipboard");
    QString print = QStringLiteral("Print Graph");
    QString first = QStringLiteral("Move To First Number");
    QString previous = QStringLiteral("Move To Prev Number");
    QString next = QStringLiteral("Move To Next Number");
    QString last = QStringLiteral("Move To Last Number");
    QString showAll;
    QString fewer = QStringLiteral("Display Fewer Categories");
    QString more = QStringLiteral("Display More Categories");
    QString bar = QStringLiteral("Display Bar Graph");
    QString line = QStringLiteral("Display Line Graph");
    QString stacked = QStringLiteral("Display Stacked Graph");
    QString horizontalBar = QStringLiteral("Display Horiz Bar Graph");
    QString pie = QStringLiteral("Display Pie Graph");
    // Moving along the series and showing fewer or more of them at once:
    // these buttons are there only for a design that names them.
    QString firstSeries;
    QString previousSeries;
    QString nextSeries;
    QString lastSeries;
    QString fewerSeries;
    QString moreSeries;
};

enum class GraphView { Bar, Line, StackedBar, HorizontalBar, Pie };

// Everything that makes one analysis' graph window what it is. The four
// graph windows of the program are this one window with different designs.
struct GraphDesign {
    QString objectName;   // of the window, e.g. "GraphForm"
    QString caption;      // window title, e.g. "Frequency Graph"
    QString title;        // the graph's title above the plot
    QString xTitle;       // category axis title
    QString yTitle;       // value axis title
    // The field whose text names each category (trimmed; a date field as
    // mm/dd/yyyy). Empty: categories are numbered 1, 2, ...
    QString categoryField;
    QList<GraphSeriesDesign> series;
    // How many categories are shown at once; 0 or more than there are: all.
    int categoriesShown = 0;
    // The first category shown (0-based); negative counts from the end
    // (-10: the tenth-last). Brought into range.
    int firstCategory = 0;
    // How many series are shown at once, from the first; 0: all.
    int seriesShown = 0;
    // The view the window opens with.
    GraphView view = GraphView::Bar;
    GraphHints hints;
    // Each category has a value in one series at most (a number is hot, or
    // cold, ...): the bar views draw one whole bar per category.
    bool oneSeriesPerCategory = false;
    // The help topic F1 opens in the window (0: the help's contents).
    int helpTopic = 0;
};

// The rows of a graph table: one category per record in physical order, and
// per series one value per category (nullopt where the field is blank).
struct GraphData {
    QStringList categories;
    QList<QList<std::optional<double>>> values; // [series][category]
};

// Reads the graph table at `path` (an xBase table) through the table layer.
// Throws TableError naming the file when it cannot be read or a field of the
// design is missing.
GraphData readGraphTable(const QString &path, const GraphDesign &design);

// The graph window: a chart of the graph table with a toolbar (copy to the
// clipboard, print through the report seam, move along the categories, show
// fewer or more at once, change the view); the value under the pointer shows
// as a tip. Resizable, with a maximize box.
class TGraphWindow : public QDialog {
    Q_OBJECT

public:
    // Reads the table at `tablePath`; when that fails the window says why
    // through the dialogs seam and shows an empty graph.
    TGraphWindow(const UiServices &services, const GraphDesign &design, const QString &tablePath,
                 QWidget *parent = nullptr);
    TGraphWindow(const UiServices &services, const GraphDesign &design, const GraphData &data,
                 QWidget *parent = nullptr);
    ~TGraphWindow() override;

    const GraphData &data() const;
    GraphView view() const;
    void setView(GraphView view);
    // The categories now shown: the index of the first and how many.
    int firstShown() const;
    int shownCount() const;
    // The series now shown: the index of the first and how many.
    int firstSeriesShown() const;
    int seriesShownCount() const;

    // The chart as a picture of `size` pixels (the window's own size when empty).
    QImage picture(QSize size = {}) const;

public slots:
    void copyToClipboard();
    void printGraph();
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();
    void showAll();
    void showFewer();
    void showMore();
    void moveFirstSeries();
    void movePreviousSeries();
    void moveNextSeries();
    void moveLastSeries();
    void showFewerSeries();
    void showMoreSeries();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Renders the graph of `data` offscreen, as the window shows it in `view`,
// for the command-line tool. Needs a QApplication.
QImage renderGraph(const GraphDesign &design, const GraphData &data, QSize size, GraphView view);
// The same in the design's own view.
QImage renderGraph(const GraphDesign &design, const GraphData &data, QSize size);

} // namespace tallyvane
