#include "platform/graph_window.h"

#include "platform/cp1252.h"
#include "platform/dbf_table.h"
#include "platform/report_canvas.h"
#include "platform/xbase_date.h"

#include <QAction>
#include <QActionGroup>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QCategoryAxis>
#include <QChartView>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QHash>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <functional>

namespace tallyvane {

GraphData readGraphTable(const QString &path, const GraphDesign &design)
{
    DbfTable table;
    table.open(path, DbfTable::OpenMode::Shared);
    table.setOrder(0);
    // The table is read back from the program folder, where anything may
    // have replaced it: its fields must be of the kinds the graph reads.
    const auto require = [&](const QString &name, const char *types, const QString &kind) {
        const int index = table.fieldIndex(name);
        QString wrong;
        if (index < 0)
            wrong = QStringLiteral("it has no field %1").arg(name);
        else if (!std::strchr(types, table.fields().at(index).type))
            wrong = QStringLiteral("its field %1 is not %2").arg(name, kind);
        if (!wrong.isEmpty()) {
            throw TableError(QStringLiteral("%1 is not a graph table: %2.")
                                 .arg(QDir::toNativeSeparators(path), wrong)
                                 .toStdString());
        }
        return index;
    };
    const int categoryField = design.categoryField.isEmpty()
                                  ? -1
                                  : require(design.categoryField, "CD", QStringLiteral("a text or date field"));
    const bool dates = categoryField >= 0 && table.fields().at(categoryField).type == 'D';
    QList<int> seriesFields;
    for (const GraphSeriesDesign &series : design.series)
        seriesFields.append(require(series.field, "NF", QStringLiteral("a number field")));

    GraphData data;
    const int records = table.count();
    data.categories.reserve(records);
    data.values.resize(seriesFields.size());
    for (QList<std::optional<double>> &values : data.values)
        values.reserve(records);
    for (int position = 1; position <= records; ++position) {
        if (categoryField < 0)
            data.categories.append(QString::number(position));
        else if (dates)
            data.categories.append(americanDateText(table.rawFieldAt(position, categoryField)));
        else
            data.categories.append(fromCp1252(table.rawFieldAt(position, categoryField)).trimmed());
        for (int series = 0; series < seriesFields.size(); ++series) {
            const QByteArrayView text = table.rawFieldAt(position, seriesFields.at(series)).trimmed();
            bool ok = false;
            const double value = text.isEmpty() ? 0.0 : text.toDouble(&ok);
            data.values[series].append(ok ? std::optional<double>(value) : std::nullopt);
        }
    }
    return data;
}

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

// The value axis: round steps, from zero (or below it for negative values)
// to just above the largest value of all categories, so the scale stays put
// while the player moves along them.
struct ValueScale {
    double low = 0;
    double high = 1;
    int ticks = 2;
    QString format = QStringLiteral("%.0f");
};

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

// The chart of one graph: builds the series and axes for the categories
// shown and keeps the category labels readable at the plot's size.
class GraphChart {
public:
    GraphChart(const GraphDesign &design, const GraphData &data) : design_(design), data_(data) {}

    // Called with the tip for the value under the pointer, empty when it leaves.
    std::function<void(const QString &)> onHover;

    int total() const { return int(data_.categories.size()); }

    // The series the next build shows: `count` from `first`; 0 shows all.
    void setSeries(int first, int count)
    {
        seriesFirst_ = first;
        seriesCount_ = count;
    }

    // Fills a new chart.
    void build(QChart *chart, GraphView view, int first, int count, bool withTitle = true)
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
        legend->setAlignment(seriesEnd() - seriesBegin() > 6 ? Qt::AlignRight : Qt::AlignBottom);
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

    // Thins (and for long labels turns) the category labels so they do not
    // run into each other at the plot's present size.
    void fitCategoryLabels()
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
    int labelStep(double length, double needed) const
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

    QList<double> shownValues(int series) const
    {
        QList<double> values;
        for (int i = first_; i < first_ + count_; ++i)
            values.append(data_.values.at(series).at(i).value_or(0.0));
        return values;
    }

    ValueScale scaleFor(GraphView view) const
    {
        double low = 0;
        double high = 0;
        bool integral = true;
        for (int i = 0; i < total(); ++i) {
            double positive = 0;
            double negative = 0;
            for (int series = seriesBegin(); series < seriesEnd(); ++series) {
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

    void addAxes(QChart *chart, QAbstractSeries *series, GraphView view)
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

    void buildBars(QChart *chart, GraphView view)
    {
        QAbstractBarSeries *bars = nullptr;
        if (view == GraphView::StackedBar)
            bars = new QStackedBarSeries;
        else if (view == GraphView::HorizontalBar)
            bars = new QHorizontalBarSeries;
        else
            bars = new QBarSeries;
        bars->setBarWidth(view == GraphView::StackedBar ? 0.7 : 0.8);
        for (int series = seriesBegin(); series < seriesEnd(); ++series) {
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
    }

    void buildLines(QChart *chart)
    {
        // Blank values leave a gap: each unbroken run is a series of its own,
        // and only the first of them appears in the legend.
        QList<QLineSeries *> lines;
        QList<bool> firstRun;
        for (int series = seriesBegin(); series < seriesEnd(); ++series) {
            const QColor color = seriesColor(design_, series);
            QLineSeries *run = nullptr;
            bool any = false;
            for (int i = first_; i <= first_ + count_; ++i) {
                const bool blank = i == first_ + count_ || !data_.values.at(series).at(i).has_value();
                if (blank) {
                    run = nullptr;
                    continue;
                }
                if (!run) {
                    run = new QLineSeries;
                    run->setName(design_.series.at(series).label);
                    run->setPen(QPen(color, 2));
                    run->setPointsVisible(true);
                    QObject::connect(run, &QLineSeries::hovered, run, [this, series](const QPointF &point, bool state) {
                        hover(state, series, first_ + int(std::lround(point.x())));
                    });
                    lines.append(run);
                    firstRun.append(!any);
                    any = true;
                }
                run->append(i - first_, *data_.values.at(series).at(i));
            }
            if (!any) {
                // A series blank throughout still has its place in the legend.
                auto *empty = new QLineSeries;
                empty->setName(design_.series.at(series).label);
                empty->setPen(QPen(color, 2));
                lines.append(empty);
                firstRun.append(true);
            }
        }
        addAxes(chart, nullptr, GraphView::Line);
        const QList<QAbstractAxis *> axes = chart->axes();
        for (int i = 0; i < lines.size(); ++i) {
            chart->addSeries(lines.at(i));
            for (QAbstractAxis *axis : axes)
                lines.at(i)->attachAxis(axis);
            if (!firstRun.at(i)) {
                for (QLegendMarker *marker : chart->legend()->markers(lines.at(i)))
                    marker->setVisible(false);
            }
        }
    }

    void buildPie(QChart *chart)
    {
        auto *pie = new QPieSeries;
        pie->setPieSize(0.68);
        double total = 0;
        QList<double> sums;
        for (int i = first_; i < first_ + count_; ++i) {
            double sum = 0;
            for (int series = seriesBegin(); series < seriesEnd(); ++series)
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

    void hover(bool state, int series, int category)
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

// The chart drawn offscreen at `logical` size (as the window would show it)
// into an image `scale` times as many pixels each way.
QImage renderChart(GraphChart &graph, GraphView view, int first, int count, QSize logical, double scale,
                   bool withTitle = true)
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

struct ShownRange {
    int first = 0;
    int count = 0;
};

// `count` categories from `first`, brought into range; a count of 0 shows all.
ShownRange clampedRange(int total, int first, int count)
{
    ShownRange range;
    range.count = count <= 0 || count > total ? total : count;
    range.first = std::clamp(first, 0, total - range.count);
    return range;
}

// The range a design opens with; its negative first category counts from the end.
ShownRange designRange(const GraphDesign &design, int total)
{
    const int first = design.firstCategory < 0 ? total + design.firstCategory : design.firstCategory;
    return clampedRange(total, first, design.categoriesShown);
}

// Toolbar pictures, drawn here so the window needs no picture files.
enum class Glyph {
    Copy, Print, First, Previous, Next, Last, ShowAll, Fewer, More, Bar, Line, Stacked, HorizontalBar, Pie
};

void drawGlyph(QPainter &p, Glyph glyph)
{
    // On a 16 x 16 grid.
    const QColor ink(0x30, 0x30, 0x30);
    const QColor blue(0x2f, 0x6d, 0xb5);
    const QColor orange(0xd9, 0x82, 0x2b);
    const QColor green(0x3a, 0x9d, 0x5d);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.2));
    const auto triangle = [&](double tipX, double baseX) {
        QPainterPath path;
        path.moveTo(tipX, 8);
        path.lineTo(baseX, 3);
        path.lineTo(baseX, 13);
        path.closeSubpath();
        p.fillPath(path, blue);
    };
    switch (glyph) {
    case Glyph::Copy:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.5, 8, 9));
        p.drawRect(QRectF(5.5, 5.5, 8, 9));
        break;
    case Glyph::Print:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(0xc8, 0xc8, 0xc8));
        p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    case Glyph::First:
        p.fillRect(QRectF(3, 3, 2, 10), blue);
        triangle(5, 12);
        break;
    case Glyph::Previous:
        triangle(4, 11);
        break;
    case Glyph::Next:
        triangle(12, 5);
        break;
    case Glyph::Last:
        triangle(11, 4);
        p.fillRect(QRectF(11, 3, 2, 10), blue);
        break;
    case Glyph::ShowAll:
        p.setPen(QPen(blue, 1.6));
        p.drawLine(QPointF(2, 8), QPointF(14, 8));
        p.drawPolyline(QList<QPointF>{{5, 5}, {2, 8}, {5, 11}});
        p.drawPolyline(QList<QPointF>{{11, 5}, {14, 8}, {11, 11}});
        p.setPen(QPen(ink, 1.2));
        p.drawLine(QPointF(1, 2), QPointF(1, 14));
        p.drawLine(QPointF(15, 2), QPointF(15, 14));
        break;
    case Glyph::Fewer:
    case Glyph::More:
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
        p.setPen(QPen(ink, 2));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
        p.setPen(QPen(blue, 1.6));
        p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
        if (glyph == Glyph::More)
            p.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
        break;
    case Glyph::Bar:
        p.fillRect(QRectF(2, 7, 3, 8), blue);
        p.fillRect(QRectF(6.5, 2, 3, 13), orange);
        p.fillRect(QRectF(11, 5, 3, 10), green);
        break;
    case Glyph::Line:
        p.setPen(QPen(blue, 1.8));
        p.drawPolyline(QList<QPointF>{{1.5, 12}, {5.5, 6}, {9.5, 9}, {14.5, 2.5}});
        p.setPen(QPen(ink, 1));
        p.drawLine(QPointF(1, 15), QPointF(15, 15));
        break;
    case Glyph::Stacked:
        for (int column = 0; column < 3; ++column) {
            const double x = 2 + column * 4.5;
            const double low[] = {6, 4, 5};
            const double high[] = {4, 6, 3};
            p.fillRect(QRectF(x, 15 - low[column], 3, low[column]), blue);
            p.fillRect(QRectF(x, 15 - low[column] - high[column], 3, high[column]), orange);
        }
        break;
    case Glyph::HorizontalBar:
        p.fillRect(QRectF(1, 2, 8, 3), blue);
        p.fillRect(QRectF(1, 6.5, 13, 3), orange);
        p.fillRect(QRectF(1, 11, 10, 3), green);
        break;
    case Glyph::Pie:
        p.setPen(QPen(Qt::white, 0.8));
        p.setBrush(blue);
        p.drawPie(QRectF(1, 1, 14, 14), 90 * 16, 200 * 16);
        p.setBrush(orange);
        p.drawPie(QRectF(1, 1, 14, 14), 290 * 16, 110 * 16);
        p.setBrush(green);
        p.drawPie(QRectF(1, 1, 14, 14), 40 * 16, 50 * 16);
        break;
    }
}

QIcon glyphIcon(Glyph glyph)
{
    QIcon icon;
    for (const int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.scale(size / 16.0, size / 16.0);
        drawGlyph(painter, glyph);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The generic hint of a button whose hint the design leaves empty.
QString hintOr(const QString &hint, const QString &generic)
{
    return hint.isEmpty() ? generic : hint;
}

constexpr double PrintDpi = 150;
constexpr double ScreenDpi = 96;

} // namespace

struct TGraphWindow::Impl {
    TGraphWindow *window = nullptr;
    UiServices services;
    GraphDesign design;
    GraphData data;
    GraphView view = GraphView::Bar;
    ShownRange range;
    ShownRange seriesRange;
    std::unique_ptr<GraphChart> graph;
    QChartView *chartView = nullptr;
    QHash<QString, QAction *> actions;
    QHash<int, QAction *> viewActions;

    // A new chart each time: charts do not let go of the drawing of axes
    // removed from them.
    void rebuild()
    {
        QChart *old = chartView->chart();
        auto *chart = new QChart;
        QObject::connect(chart, &QChart::plotAreaChanged, window, [this] { graph->fitCategoryLabels(); });
        graph->setSeries(seriesRange.first, seriesRange.count);
        graph->build(chart, view, range.first, range.count);
        chartView->setChart(chart);
        delete old;
        updateActions();
    }

    void show(ShownRange shown)
    {
        shown = clampedRange(int(data.categories.size()), shown.first, shown.count);
        if (shown.first == range.first && shown.count == range.count)
            return;
        range = shown;
        rebuild();
    }

    void showSeries(ShownRange shown)
    {
        shown = clampedRange(int(design.series.size()), shown.first, shown.count);
        if (shown.first == seriesRange.first && shown.count == seriesRange.count)
            return;
        seriesRange = shown;
        rebuild();
    }

    void updateActions()
    {
        const int total = int(data.categories.size());
        const bool atStart = range.first == 0;
        const bool atEnd = range.first + range.count >= total;
        actions.value(QStringLiteral("FirstBtn"))->setEnabled(!atStart);
        actions.value(QStringLiteral("PrevBtn"))->setEnabled(!atStart);
        actions.value(QStringLiteral("NextBtn"))->setEnabled(!atEnd);
        actions.value(QStringLiteral("LastBtn"))->setEnabled(!atEnd);
        actions.value(QStringLiteral("ShowAllBtn"))->setEnabled(range.count < total);
        actions.value(QStringLiteral("MoreBtn"))->setEnabled(range.count < total);
        actions.value(QStringLiteral("FewerBtn"))->setEnabled(range.count > 1);
        const int series = int(design.series.size());
        const bool atFirstSeries = seriesRange.first == 0;
        const bool atLastSeries = seriesRange.first + seriesRange.count >= series;
        actions.value(QStringLiteral("FirstSeriesBtn"))->setEnabled(!atFirstSeries);
        actions.value(QStringLiteral("PrevSeriesBtn"))->setEnabled(!atFirstSeries);
        actions.value(QStringLiteral("NextSeriesBtn"))->setEnabled(!atLastSeries);
        actions.value(QStringLiteral("LastSeriesBtn"))->setEnabled(!atLastSeries);
        actions.value(QStringLiteral("FewerSeriesBtn"))->setEnabled(seriesRange.count > 1);
        actions.value(QStringLiteral("MoreSeriesBtn"))->setEnabled(seriesRange.count < series);
        viewActions.value(int(view))->setChecked(true);
    }

    QAction *addAction(QToolBar *bar, const char *name, Glyph glyph, const QString &hint, const QString &generic,
                       std::function<void()> slot, const QList<QKeySequence> &keys = {})
    {
        const QString text = hintOr(hint, generic);
        auto *action = new QAction(glyphIcon(glyph), text, window);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(text);
        action->setStatusTip(text);
        action->setShortcuts(keys);
        QObject::connect(action, &QAction::triggered, window, std::move(slot));
        bar->addAction(action);
        if (QWidget *button = bar->widgetForAction(action))
            button->setObjectName(QLatin1String(name));
        actions.insert(QLatin1String(name), action);
        return action;
    }

    void setUp()
    {
        window->setObjectName(design.objectName);
        window->setWindowTitle(design.caption);
        window->setWindowFlag(Qt::WindowMaximizeButtonHint);
        window->resize(640, 440);
        window->setMinimumSize(320, 240);

        auto *layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *bar = new QToolBar(window);
        bar->setObjectName(QStringLiteral("GraphToolBar"));
        bar->setIconSize(QSize(16, 16));
        layout->addWidget(bar);

        const GraphHints &hints = design.hints;
        const GraphHints generic;
        addAction(bar, "CopyBtn", Glyph::Copy, hints.copy, generic.copy, [this] { window->copyToClipboard(); },
                  {QKeySequence::Copy});
        addAction(bar, "PrintBtn", Glyph::Print, hints.print, generic.print, [this] { window->printGraph(); },
                  {QKeySequence::Print});
        bar->addSeparator();
        addAction(bar, "FirstBtn", Glyph::First, hints.first, generic.first, [this] { window->moveFirst(); },
                  {Qt::Key_Home});
        addAction(bar, "PrevBtn", Glyph::Previous, hints.previous, generic.previous,
                  [this] { window->movePrevious(); }, {Qt::Key_Left});
        addAction(bar, "NextBtn", Glyph::Next, hints.next, generic.next, [this] { window->moveNext(); },
                  {Qt::Key_Right});
        addAction(bar, "LastBtn", Glyph::Last, hints.last, generic.last, [this] { window->moveLast(); },
                  {Qt::Key_End});
        bar->addSeparator();
        QAction *all = addAction(bar, "ShowAllBtn", Glyph::ShowAll, hints.showAll, QString(),
                                 [this] { window->showAll(); });
        all->setVisible(!hints.showAll.isEmpty());
        addAction(bar, "FewerBtn", Glyph::Fewer, hints.fewer, generic.fewer, [this] { window->showFewer(); },
                  {Qt::Key_Minus, QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)});
        addAction(bar, "MoreBtn", Glyph::More, hints.more, generic.more, [this] { window->showMore(); },
                  {Qt::Key_Plus, Qt::Key_Equal, QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)});
        bar->addSeparator();

        // Along the series, for designs with many of them; hidden otherwise.
        const struct {
            const char *name;
            Glyph glyph;
            QString hint;
            void (TGraphWindow::*slot)();
            QKeySequence key;
        } seriesButtons[] = {
            {"FirstSeriesBtn", Glyph::First, hints.firstSeries, &TGraphWindow::moveFirstSeries,
             QKeySequence(Qt::ControlModifier | Qt::Key_Home)},
            {"PrevSeriesBtn", Glyph::Previous, hints.previousSeries, &TGraphWindow::movePreviousSeries,
             QKeySequence(Qt::ControlModifier | Qt::Key_Left)},
            {"NextSeriesBtn", Glyph::Next, hints.nextSeries, &TGraphWindow::moveNextSeries,
             QKeySequence(Qt::ControlModifier | Qt::Key_Right)},
            {"LastSeriesBtn", Glyph::Last, hints.lastSeries, &TGraphWindow::moveLastSeries,
             QKeySequence(Qt::ControlModifier | Qt::Key_End)},
            {"FewerSeriesBtn", Glyph::Fewer, hints.fewerSeries, &TGraphWindow::showFewerSeries,
             QKeySequence(Qt::ControlModifier | Qt::Key_Minus)},
            {"MoreSeriesBtn", Glyph::More, hints.moreSeries, &TGraphWindow::showMoreSeries,
             QKeySequence(Qt::ControlModifier | Qt::Key_Plus)},
        };
        bool anySeriesButton = false;
        for (const auto &entry : seriesButtons) {
            const auto slot = entry.slot;
            QAction *action = addAction(bar, entry.name, entry.glyph, entry.hint, QString(),
                                        [this, slot] { (window->*slot)(); }, {entry.key});
            action->setVisible(!entry.hint.isEmpty());
            anySeriesButton = anySeriesButton || !entry.hint.isEmpty();
        }
        if (anySeriesButton)
            bar->addSeparator();

        auto *group = new QActionGroup(window);
        const struct {
            const char *name;
            Glyph glyph;
            QString hint;
            QString generic;
            GraphView view;
        } views[] = {
            {"BarBtn", Glyph::Bar, hints.bar, generic.bar, GraphView::Bar},
            {"LineBtn", Glyph::Line, hints.line, generic.line, GraphView::Line},
            {"StackedBtn", Glyph::Stacked, hints.stacked, generic.stacked, GraphView::StackedBar},
            {"HorizBarBtn", Glyph::HorizontalBar, hints.horizontalBar, generic.horizontalBar, GraphView::HorizontalBar},
            {"PieBtn", Glyph::Pie, hints.pie, generic.pie, GraphView::Pie},
        };
        for (const auto &entry : views) {
            const GraphView shown = entry.view;
            QAction *action = addAction(bar, entry.name, entry.glyph, entry.hint, entry.generic,
                                        [this, shown] { window->setView(shown); });
            action->setCheckable(true);
            group->addAction(action);
            viewActions.insert(int(entry.view), action);
        }

        chartView = new QChartView(window);
        chartView->setObjectName(QStringLiteral("GraphWindow1"));
        chartView->setRenderHint(QPainter::Antialiasing);
        chartView->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(chartView, 1);

        graph = std::make_unique<GraphChart>(design, data);
        graph->onHover = [this](const QString &tip) {
            if (tip.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(QCursor::pos(), tip, chartView);
        };
        range = designRange(design, int(data.categories.size()));
        seriesRange = clampedRange(int(design.series.size()), 0, design.seriesShown);
        rebuild();
        chartView->setFocus();
    }

    QImage render(QSize size, double scale, bool withTitle) const
    {
        GraphChart offscreen(design, data);
        offscreen.setSeries(seriesRange.first, seriesRange.count);
        return renderChart(offscreen, view, range.first, range.count, size, scale, withTitle);
    }
};

namespace {

// The rows of the table, or none after saying why they cannot be read.
GraphData readOrSay(const UiServices &services, const GraphDesign &design, const QString &tablePath, QWidget *parent)
{
    try {
        return readGraphTable(tablePath, design);
    } catch (const TableError &error) {
        if (services.dialogs)
            services.dialogs->error(parent, QString::fromUtf8(error.what()));
    }
    return {};
}

} // namespace

TGraphWindow::TGraphWindow(const UiServices &services, const GraphDesign &design, const QString &tablePath,
                           QWidget *parent)
    : TGraphWindow(services, design, readOrSay(services, design, tablePath, parent), parent)
{
}

TGraphWindow::TGraphWindow(const UiServices &services, const GraphDesign &design, const GraphData &data,
                           QWidget *parent)
    : QDialog(parent), d(std::make_unique<Impl>())
{
    d->window = this;
    d->services = services;
    d->design = design;
    d->view = design.view;
    d->data = data;
    d->setUp();
}

TGraphWindow::~TGraphWindow() = default;

const GraphData &TGraphWindow::data() const
{
    return d->data;
}

GraphView TGraphWindow::view() const
{
    return d->view;
}

void TGraphWindow::setView(GraphView view)
{
    if (view == d->view) {
        d->viewActions.value(int(view))->setChecked(true);
        return;
    }
    d->view = view;
    d->rebuild();
}

int TGraphWindow::firstShown() const
{
    return d->range.first;
}

int TGraphWindow::shownCount() const
{
    return d->range.count;
}

QImage TGraphWindow::picture(QSize size) const
{
    return d->render(size.isEmpty() ? d->chartView->size() : size, 1.0, true);
}

void TGraphWindow::copyToClipboard()
{
    QGuiApplication::clipboard()->setImage(picture());
}

void TGraphWindow::printGraph()
{
    if (!d->services.reports)
        return;
    Report report;
    report.name = d->design.caption;
    report.orientation = ReportOrientation::Landscape;
    report.body = [this](ReportCanvas &canvas) {
        canvas.setFont(QStringLiteral("Times New Roman"), 14);
        canvas.setBold(true);
        canvas.printCenter(canvas.pageWidth() / 2, d->design.title);
        canvas.newLine();
        canvas.setBold(false);
        // The picture fills the rest of the printing area; the chart is laid
        // out as on a screen of that size in inches, then drawn finer.
        const double top = canvas.yPos() + 0.1;
        const double width = canvas.rightMargin() - canvas.leftMargin();
        const double height = canvas.sectionBottom() - top;
        if (height <= 0 || width <= 0)
            return;
        const QSize logical(qRound(width * ScreenDpi), qRound(height * ScreenDpi));
        const QImage image = d->render(logical, PrintDpi / ScreenDpi, false);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        canvas.printPicture(canvas.leftMargin(), top, width, height, png);
    };
    d->services.reports->run(this, report);
}

void TGraphWindow::moveFirst()
{
    d->show({0, d->range.count});
}

void TGraphWindow::movePrevious()
{
    d->show({d->range.first - 1, d->range.count});
}

void TGraphWindow::moveNext()
{
    d->show({d->range.first + 1, d->range.count});
}

void TGraphWindow::moveLast()
{
    d->show({int(d->data.categories.size()) - d->range.count, d->range.count});
}

void TGraphWindow::showAll()
{
    d->show({0, 0});
}

void TGraphWindow::showFewer()
{
    d->show({d->range.first, std::max(1, d->range.count - 1)});
}

void TGraphWindow::showMore()
{
    // Grows at the end; at the last category it grows towards the front.
    const int count = d->range.count + 1;
    const int total = int(d->data.categories.size());
    d->show({std::min(d->range.first, std::max(0, total - count)), count});
}

int TGraphWindow::firstSeriesShown() const
{
    return d->seriesRange.first;
}

int TGraphWindow::seriesShownCount() const
{
    return d->seriesRange.count;
}

void TGraphWindow::moveFirstSeries()
{
    d->showSeries({0, d->seriesRange.count});
}

void TGraphWindow::movePreviousSeries()
{
    d->showSeries({d->seriesRange.first - 1, d->seriesRange.count});
}

void TGraphWindow::moveNextSeries()
{
    d->showSeries({d->seriesRange.first + 1, d->seriesRange.count});
}

void TGraphWindow::moveLastSeries()
{
    d->showSeries({int(d->design.series.size()) - d->seriesRange.count, d->seriesRange.count});
}

void TGraphWindow::showFewerSeries()
{
    d->showSeries({d->seriesRange.first, std::max(1, d->seriesRange.count - 1)});
}

void TGraphWindow::showMoreSeries()
{
    const int count = d->seriesRange.count + 1;
    const int total = int(d->design.series.size());
    d->showSeries({std::min(d->seriesRange.first, std::max(0, total - count)), count});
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
