#include "platform/graph_window_p.h"

#include <QBarSeries>
#include <QBarSet>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHash>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace tallyvane {

namespace {

// For series whose design colour is not valid: distinct, calm colours that
// stay apart on paper too.
const QList<QColor> &defaultPalette()
{
    static const QList<QColor> palette = {
        QColor(0x2f, 0x6d, 0xb5), QColor(0xd9, 0x82, 0x2b), QColor(0x3a, 0x9d, 0x5d), QColor(0xc2, 0x3b, 0x3b),
        QColor(0x7b, 0x5e, 0xa7), QColor(0x8c, 0x6d, 0x31), QColor(0xd1, 0x5f, 0xa6), QColor(0x5f, 0x8f, 0x9e),
        QColor(0xb5, 0xa6, 0x42), QColor(0x4d, 0x4d, 0x4d),
    };
    return palette;
}

// Hues spread by the golden angle, so that neighbours always differ however
// many there are.
QColor spreadColor(int index)
{
    return QColor::fromHsv(int(std::fmod(210.0 + index * 137.508, 360.0)), 150, 215);
}

QColor seriesColor(const GraphDesign &design, int series)
{
    const QColor color = design.series.at(series).color;
    if (color.isValid())
        return color;
    const QList<QColor> &palette = defaultPalette();
    return series < palette.size() ? palette.at(series) : spreadColor(series);
}

QString valueText(double value)
{
    return QLocale::system().toString(value, 'g', 12);
}

QFont chartFont(double points, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The value axis for values from `low` to `high`; see ValueScale.
ValueScale valueScale(double low, double high, bool integral)
{
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    if (high - low <= 0)
        high = low + 1;
    const double rough = (high - low) / 6;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10 * magnitude;
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * magnitude >= rough) {
            step = factor * magnitude;
            break;
        }
    }
    if (integral)
        step = std::max(step, 1.0); // counts have no fractions to mark
    ValueScale scale;
    scale.low = std::floor(low / step) * step;
    scale.high = std::ceil(high / step) * step;
    if (scale.high <= high && high > 0)
        scale.high += step; // room above the tallest bar
    scale.ticks = int(std::lround((scale.high - scale.low) / step)) + 1;
    const int decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
    scale.format = QStringLiteral("%.%1f").arg(decimals);
    return scale;
}

// A category axis keeps one label per text: repeated labels (and empty
// ones) are made distinct with zero-width spaces, which draw nothing.
constexpr QChar Invisible(0x200B);

// An axis gives each of its labels an equal share of its length, less this
// much on either side, and cuts a longer label down to "...".
constexpr double AxisLabelPadding = 4;

} // namespace

void GraphChart::build(QChart *chart, GraphView view, int first, int count, bool withTitle)
{
    chart_ = chart;
    view_ = view;
    first_ = first;
    count_ = count;
    categoryAxis_ = nullptr;
    chart->setTitle(withTitle ? design_.title : QString());
    chart->setTitleFont(chartFont(11, true));
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(6, 6, 6, 6));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    QLegend *legend = chart->legend();
    legend->setFont(chartFont(8));
    legend->setAlignment(seriesEnd() - seriesBegin() > LegendColumnAbove ? Qt::AlignRight : Qt::AlignBottom);
    legend->setVisible(view != GraphView::Pie && !design_.series.isEmpty());

    switch (view) {
    case GraphView::Bar:
    case GraphView::StackedBar:
    case GraphView::HorizontalBar:
        buildBars(chart, view);
        break;
    case GraphView::Line:
        buildLines(chart);
        break;
    case GraphView::Pie:
        buildPie(chart);
        break;
    }
    labelled_ = QSizeF();
    fitCategoryLabels();
}

QColor GraphChart::colorOf(int series) const
{
    return seriesColor(design_, series);
}

void GraphChart::fitCategoryLabels()
{
    if (!categoryAxis_ || !chart_ || count_ == 0)
        return;
    const QSizeF plot = chart_->plotArea().size();
    if (plot == labelled_)
        return;
    labelled_ = plot;
    const QFontMetricsF metrics(categoryAxis_->labelsFont());
    double widest = 0;
    for (int i = first_; i < first_ + count_; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(data_.categories.at(i)));
    // A little over the text's own size, as the axis measures it.
    widest += 2;
    const double across = metrics.height() + 2;
    int angle = 0;
    int step = 1;
    if (plot.isEmpty()) {
        // Not laid out yet: every label, until there is a size to fit.
    } else if (view_ == GraphView::HorizontalBar) {
        step = labelStep(plot.height(), across);
    } else {
        step = labelStep(plot.width(), widest);
        // Long labels (dates) that do not fit stand on end; short ones
        // (numbers) are easier read upright, every few of them.
        if (step > 1 && widest > 3 * across) {
            angle = -90;
            step = labelStep(plot.width(), across);
        }
    }
    QStringList labels;
    QList<int> positions;
    QHash<QString, int> seen;
    for (int i = first_; i < first_ + count_; ++i) {
        if ((i + 1) % step != 0)
            continue;
        const QString &text = data_.categories.at(i);
        labels.append(text + QString(seen[text]++ + (text.isEmpty() ? 1 : 0), Invisible));
        positions.append(i - first_);
    }
    if (categoryAxis_->labelsAngle() != angle)
        categoryAxis_->setLabelsAngle(angle);
    if (categoryAxis_->categoriesLabels() == labels)
        return;
    for (const QString &old : categoryAxis_->categoriesLabels())
        categoryAxis_->remove(old);
    for (int k = 0; k < labels.size(); ++k)
        categoryAxis_->append(labels.at(k), positions.at(k));
}

int GraphChart::labelStep(double length, double needed) const
{
    for (int magnitude = 1;; magnitude *= 10) {
        for (const int factor : {1, 2, 5}) {
            const int step = factor * magnitude;
            int labels = 0;
            for (int i = first_; i < first_ + count_; ++i)
                labels += (i + 1) % step == 0 ? 1 : 0;
            if (labels == 0 || length / (labels + 1) - 2 * AxisLabelPadding >= needed)
                return step;
        }
    }
}

QList<double> GraphChart::shownValues(int series) const
{
    QList<double> values;
    for (int i = first_; i < first_ + count_; ++i)
        values.append(data_.values.at(series).at(i).value_or(0.0));
    return values;
}

ValueScale GraphChart::scaleFor(GraphView view) const
{
    double low = 0;
    double high = 0;
    bool integral = true;
    for (int i = 0; i < total(); ++i) {
        double positive = 0;
        double negative = 0;
        for (int series = seriesBegin(); series < seriesEnd(); ++series) {
            if (onOwnAxis(series))
                continue;
            const double value = data_.values.at(series).at(i).value_or(0.0);
            integral = integral && value == std::floor(value);
            if (view == GraphView::StackedBar) {
                (value >= 0 ? positive : negative) += value;
            } else {
                high = std::max(high, value);
                low = std::min(low, value);
            }
        }
        high = std::max(high, positive);
        low = std::min(low, negative);
    }
    return valueScale(low, high, integral);
}

void GraphChart::addAxes(QChart *chart, QAbstractSeries *series, GraphView view)
{
    // Category k sits at k on a value scale, its label under it, so that
    // labels can be left out and the rest keep their full width.
    categoryAxis_ = new QCategoryAxis;
    categoryAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    categoryAxis_->setRange(-0.5, std::max(count_, 1) - 0.5);
    categoryAxis_->setStartValue(-0.5);
    categoryAxis_->setTitleText(design_.xTitle);
    categoryAxis_->setTitleFont(chartFont(9, true));
    categoryAxis_->setLabelsFont(chartFont(8));
    categoryAxis_->setGridLineVisible(false);
    auto *valueAxis = new QValueAxis;
    const ValueScale scale = scaleFor(view);
    valueAxis->setRange(scale.low, scale.high);
    valueAxis->setTickCount(scale.ticks);
    valueAxis->setLabelFormat(scale.format);
    valueAxis->setTitleText(design_.yTitle);
    valueAxis->setTitleFont(chartFont(9, true));
    valueAxis->setLabelsFont(chartFont(8));
    const bool horizontal = view == GraphView::HorizontalBar;
    // Horizontal bars read top down, first category at the top.
    categoryAxis_->setReverse(horizontal);
    chart->addAxis(categoryAxis_, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(valueAxis, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    if (series) {
        series->attachAxis(categoryAxis_);
        series->attachAxis(valueAxis);
    }
}

void GraphChart::buildBars(QChart *chart, GraphView view)
{
    // Series side by side give each category one slot per series; where a
    // category has a value in one series only, stacking them draws one whole
    // bar in that series' colour instead of a sliver beside empty slots.
    const bool stacked = view == GraphView::StackedBar || design_.oneSeriesPerCategory;
    QAbstractBarSeries *bars = nullptr;
    if (view == GraphView::HorizontalBar)
        bars = stacked ? static_cast<QAbstractBarSeries *>(new QHorizontalStackedBarSeries)
                       : new QHorizontalBarSeries;
    else if (stacked)
        bars = new QStackedBarSeries;
    else
        bars = new QBarSeries;
    bars->setBarWidth(stacked ? 0.7 : 0.8);
    for (int series = seriesBegin(); series < seriesEnd(); ++series) {
        if (onOwnAxis(series))
            continue;
        auto *set = new QBarSet(design_.series.at(series).label);
        const QColor color = seriesColor(design_, series);
        set->setColor(color);
        set->setBorderColor(color.darker(130));
        set->append(shownValues(series));
        QObject::connect(set, &QBarSet::hovered, set, [this, series](bool status, int index) {
            hover(status, series, first_ + index);
        });
        bars->append(set);
    }
    chart->addSeries(bars);
    addAxes(chart, bars, view);
    addOwnAxisLines(chart, view);
}

QList<QLineSeries *> GraphChart::lineRuns(int series, bool horizontal)
{
    const QColor color = seriesColor(design_, series);
    const auto newRun = [&] {
        auto *run = new QLineSeries;
        run->setName(design_.series.at(series).label);
        run->setPen(QPen(color, 2));
        return run;
    };
    QList<QLineSeries *> runs;
    QLineSeries *run = nullptr;
    for (int i = first_; i < first_ + count_; ++i) {
        const std::optional<double> value = data_.values.at(series).at(i);
        if (!value) {
            run = nullptr;
            continue;
        }
        if (!run) {
            run = newRun();
            run->setPointsVisible(true);
            QObject::connect(run, &QLineSeries::hovered, run, [this, series, horizontal](const QPointF &point, bool state) {
                hover(state, series, first_ + int(std::lround(horizontal ? point.y() : point.x())));
            });
            runs.append(run);
        }
        if (horizontal)
            run->append(*value, i - first_);
        else
            run->append(i - first_, *value);
    }
    // A series blank throughout still has its place in the legend.
    if (runs.isEmpty())
        runs.append(newRun());
    return runs;
}

void GraphChart::addRuns(QChart *chart, const QList<QLineSeries *> &runs, const QList<QAbstractAxis *> &axes)
{
    for (int i = 0; i < runs.size(); ++i) {
        chart->addSeries(runs.at(i));
        for (QAbstractAxis *axis : axes)
            runs.at(i)->attachAxis(axis);
        if (i > 0) {
            for (QLegendMarker *marker : chart->legend()->markers(runs.at(i)))
                marker->setVisible(false);
        }
    }
}

void GraphChart::buildLines(QChart *chart)
{
    addAxes(chart, nullptr, GraphView::Line);
    const QList<QAbstractAxis *> axes = chart->axes();
    for (int series = seriesBegin(); series < seriesEnd(); ++series)
        if (!onOwnAxis(series))
            addRuns(chart, lineRuns(series, false), axes);
    addOwnAxisLines(chart, GraphView::Line);
}

void GraphChart::addOwnAxisLines(QChart *chart, GraphView view)
{
    QList<int> own;
    for (int series = seriesBegin(); series < seriesEnd(); ++series)
        if (onOwnAxis(series))
            own.append(series);
    if (own.isEmpty() || !categoryAxis_)
        return;
    // Scaled over every category, like the main axis, so that it stays put
    // while the player moves along.
    double low = 0;
    double high = 0;
    bool integral = true;
    QStringList titles;
    for (int series : own) {
        titles.append(design_.series.at(series).label);
        for (const std::optional<double> &value : data_.values.at(series)) {
            if (!value)
                continue;
            low = std::min(low, *value);
            high = std::max(high, *value);
            integral = integral && *value == std::floor(*value);
        }
    }
    const ValueScale scale = valueScale(low, high, integral);
    auto *axis = new QValueAxis;
    axis->setRange(scale.low, scale.high);
    axis->setTickCount(scale.ticks);
    axis->setLabelFormat(scale.format);
    axis->setTitleText(titles.join(QStringLiteral(", ")));
    axis->setTitleFont(chartFont(9, true));
    axis->setLabelsFont(chartFont(8));
    // Its own grid would cross the main one at other heights.
    axis->setGridLineVisible(false);
    const bool horizontal = view == GraphView::HorizontalBar;
    chart->addAxis(axis, horizontal ? Qt::AlignTop : Qt::AlignRight);
    for (int series : own)
        addRuns(chart, lineRuns(series, horizontal), {categoryAxis_, axis});
}

void GraphChart::buildPie(QChart *chart)
{
    auto *pie = new QPieSeries;
    pie->setPieSize(0.68);
    double total = 0;
    QList<double> sums;
    for (int i = first_; i < first_ + count_; ++i) {
        double sum = 0;
        for (int series = seriesBegin(); series < seriesEnd(); ++series)
            if (!onOwnAxis(series))
                sum += data_.values.at(series).at(i).value_or(0.0);
        sums.append(sum);
        total += std::max(sum, 0.0);
    }
    for (int k = 0; k < count_; ++k) {
        const int category = first_ + k;
        // A pie has no room for negative parts.
        auto *slice = pie->append(data_.categories.at(category), std::max(sums.at(k), 0.0));
        // Slices are categories, not series.
        slice->setColor(spreadColor(category));
        slice->setBorderColor(Qt::white);
        slice->setLabelFont(chartFont(8));
        // Labels of slivers would only pile up on each other.
        const double sum = sums.at(k);
        const QString &label = data_.categories.at(category);
        slice->setLabelVisible(total > 0 && sum / total >= 0.012 && !label.isEmpty());
        QObject::connect(slice, &QPieSlice::hovered, slice, [this, slice, label, sum](bool state) {
            slice->setExploded(state);
            if (onHover)
                onHover(state ? QStringLiteral("%1: %2").arg(label, valueText(sum)) : QString());
        });
    }
    chart->addSeries(pie);
}

void GraphChart::hover(bool state, int series, int category)
{
    if (!onHover)
        return;
    if (!state || category < 0 || category >= total()) {
        onHover(QString());
        return;
    }
    const std::optional<double> value = data_.values.at(series).at(category);
    QString text = design_.series.at(series).label;
    if (!data_.categories.at(category).isEmpty())
        text += QLatin1Char(' ') + data_.categories.at(category);
    text += QStringLiteral(": ") + (value ? valueText(*value) : QStringLiteral("blank"));
    onHover(text);
}

namespace {

// Lets a chart that is not on screen lay itself out: axes, legend and the
// category labels, which depend on each other's room.
void settle(QChart *chart, GraphChart &graph)
{
    for (int round = 0; round < 4; ++round) {
        chart->layout()->invalidate();
        chart->layout()->activate();
        graph.fitCategoryLabels();
    }
}

} // namespace

QImage renderChart(GraphChart &graph, GraphView view, int first, int count, QSize logical, double scale,
                   bool withTitle)
{
    QGraphicsScene scene;
    auto *chart = new QChart;
    scene.addItem(chart);
    chart->resize(QSizeF(logical));
    graph.build(chart, view, first, count, withTitle);
    settle(chart, graph);
    const QSize pixels(qRound(logical.width() * scale), qRound(logical.height() * scale));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)), QRectF(QPointF(0, 0), QSizeF(logical)));
    painter.end();
    return image;
}

ShownRange clampedRange(int total, int first, int count)
{
    ShownRange range;
    range.count = count <= 0 || count > total ? total : count;
    range.first = std::clamp(first, 0, total - range.count);
    return range;
}

ShownRange designRange(const GraphDesign &design, int total)
{
    const int first = design.firstCategory < 0 ? total + design.firstCategory : design.firstCategory;
    return clampedRange(total, first, design.categoriesShown);
}

QImage renderGraph(const GraphDesign &design, const GraphData &data, QSize size, GraphView view)
{
    GraphChart graph(design, data);
    const ShownRange range = designRange(design, int(data.categories.size()));
    const ShownRange series = clampedRange(int(design.series.size()), 0, design.seriesShown);
    graph.setSeries(series.first, series.count);
    return renderChart(graph, view, range.first, range.count, size, 1.0);
}

QImage renderGraph(const GraphDesign &design, const GraphData &data, QSize size)
{
    return renderGraph(design, data, size, design.view);
}

} // namespace tallyvane
