#pragma once

// The inside of the graph window, shared by the files that implement it:
// graph_chart.cpp (the chart of a graph, and drawing it offscreen) and
// graph_window.cpp (the window, its toolbar and moving along the graph).

#include "platform/graph_window.h"

#include <QCategoryAxis>
#include <QChart>
#include <QImage>
#include <QSize>
#include <QSizeF>

#include <algorithm>
#include <functional>

class QLineSeries;
class QAbstractAxis;

namespace tallyvane {

// The value axis: round steps, from zero (or below it for negative values)
// to just above the largest value of all categories, so the scale stays put
// while the player moves along them.
struct ValueScale {
    double low = 0;
    double high = 1;
    int ticks = 2;
    QString format = QStringLiteral("%.0f");
};

// The chart of one graph: builds the series and axes for the categories
// shown and keeps the category labels readable at the plot's size.
class GraphChart {
public:
    GraphChart(const GraphDesign &design, const GraphData &data) : design_(design), data_(data) {}

    // Called with the tip for the value under the pointer, empty when it leaves.
    std::function<void(const QString &)> onHover;

    int total() const { return int(data_.categories.size()); }

    // The series the next build shows, first to last.
    QList<int> shownSeries() const
    {
        QList<int> shown;
        for (int series = seriesBegin(); series < seriesEnd(); ++series)
            shown.append(series);
        return shown;
    }
    // The colour series `series` is drawn in.
    QColor colorOf(int series) const;
    // More series than the chart's own legend shows in one column at the
    // window's usual size: the legend goes to the right (and the window
    // shows its own, scrolling, list instead).
    static constexpr int LegendColumnAbove = 6;

    // The series the next build shows: `count` from `first`; 0 shows all.
    void setSeries(int first, int count)
    {
        seriesFirst_ = first;
        seriesCount_ = count;
    }

    // Fills a new chart.
    void build(QChart *chart, GraphView view, int first, int count, bool withTitle = true);

    // Thins (and for long labels turns) the category labels so they do not
    // run into each other at the plot's present size.
    void fitCategoryLabels();

private:
    int seriesBegin() const { return seriesCount_ <= 0 ? 0 : seriesFirst_; }
    int seriesEnd() const
    {
        const int all = int(design_.series.size());
        return seriesCount_ <= 0 ? all : std::min(all, seriesFirst_ + seriesCount_);
    }

    // Which categories get a label: every one when they fit along `length`
    // with `needed` each, else every `step`-th, counted from the first of
    // all so that labels stay in place while the player moves along.
    int labelStep(double length, double needed) const;
    QList<double> shownValues(int series) const;
    ValueScale scaleFor(GraphView view) const;
    void addAxes(QChart *chart, QAbstractSeries *series, GraphView view);
    void buildBars(QChart *chart, GraphView view);
    void buildLines(QChart *chart);
    void buildPie(QChart *chart);
    bool onOwnAxis(int series) const { return design_.series.at(series).ownAxis; }
    // The line of `series` over the categories shown, one QLineSeries per
    // unbroken run of values (blank values leave a gap); the first run
    // carries the legend entry. Horizontal: values along x.
    QList<QLineSeries *> lineRuns(int series, bool horizontal);
    // Adds `runs` to the chart against `axes`, each series' later runs out
    // of the legend.
    void addRuns(QChart *chart, const QList<QLineSeries *> &runs, const QList<QAbstractAxis *> &axes);
    // The series drawn against their own axis, on the right (at the top
    // for horizontal bars).
    void addOwnAxisLines(QChart *chart, GraphView view);
    void hover(bool state, int series, int category);

    const GraphDesign &design_;
    const GraphData &data_;
    QChart *chart_ = nullptr;
    QCategoryAxis *categoryAxis_ = nullptr;
    GraphView view_ = GraphView::Bar;
    int first_ = 0;
    int count_ = 0;
    int seriesFirst_ = 0;
    int seriesCount_ = 0;
    QSizeF labelled_;
};

// The categories (or series) shown: the index of the first and how many.
struct ShownRange {
    int first = 0;
    int count = 0;
};

// `count` categories from `first`, brought into range; a count of 0 shows all.
ShownRange clampedRange(int total, int first, int count);

// The range a design opens with; its negative first category counts from the end.
ShownRange designRange(const GraphDesign &design, int total);

// The chart drawn offscreen at `logical` size (as the window would show it)
// into an image `scale` times as many pixels each way.
QImage renderChart(GraphChart &graph, GraphView view, int first, int count, QSize logical, double scale,
                   bool withTitle = true);

} // namespace tallyvane
