#include "platform/graph_window_p.h"

#include "platform/dbf_table.h"
#include "platform/help_context.h"
#include "platform/report_canvas.h"

#include <QAction>
#include <QActionGroup>
#include <QBuffer>
#include <QChartView>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace tallyvane {

namespace {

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
    // A value's tip shows after the pointer has rested on it for a second,
    // and stays three seconds.
    static constexpr int TipDelayMs = 1000;
    static constexpr int TipShownMs = 3000;
    QTimer *tipDelay = nullptr;
    QString pendingTip;
    // Many series (25 skip counts) do not fit the chart's legend at the
    // window's size: the window lists them beside the chart, scrolling.
    QListWidget *legendList = nullptr;

    // A new chart each time: charts do not let go of the drawing of axes
    // removed from them.
    void rebuild()
    {
        QChart *old = chartView->chart();
        auto *chart = new QChart;
        QObject::connect(chart, &QChart::plotAreaChanged, window, [this] { graph->fitCategoryLabels(); });
        graph->setSeries(seriesRange.first, seriesRange.count);
        graph->build(chart, view, range.first, range.count);
        const QList<int> shown = graph->shownSeries();
        const bool listed = view != GraphView::Pie && shown.size() > GraphChart::LegendColumnAbove;
        if (listed) {
            chart->legend()->hide();
            legendList->clear();
            for (int series : shown) {
                QPixmap swatch(12, 12);
                swatch.fill(graph->colorOf(series));
                legendList->addItem(new QListWidgetItem(QIcon(swatch), design.series.at(series).label));
            }
        }
        legendList->setVisible(listed);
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
        legendList = new QListWidget(window);
        legendList->setObjectName(QStringLiteral("GraphLegend"));
        legendList->setAccessibleName(QStringLiteral("Legend"));
        legendList->setSelectionMode(QAbstractItemView::NoSelection);
        legendList->setFocusPolicy(Qt::NoFocus);
        legendList->setFrameShape(QFrame::NoFrame);
        QFont legendFont = legendList->font();
        legendFont.setPointSizeF(8);
        legendList->setFont(legendFont);
        legendList->setFixedWidth(QFontMetrics(legendFont).horizontalAdvance(QStringLiteral("Drawing 25")) + 44);
        legendList->hide();
        auto *chartRow = new QHBoxLayout;
        chartRow->setSpacing(0);
        chartRow->addWidget(chartView, 1);
        chartRow->addWidget(legendList);
        layout->addLayout(chartRow, 1);

        graph = std::make_unique<GraphChart>(design, data);
        tipDelay = new QTimer(window);
        tipDelay->setSingleShot(true);
        tipDelay->setInterval(TipDelayMs);
        QObject::connect(tipDelay, &QTimer::timeout, window, [this] {
            QToolTip::showText(QCursor::pos(), pendingTip, chartView, {}, TipShownMs);
        });
        // Leaving a value cancels a tip still waiting; one already shown
        // stays its three seconds, so it can be read.
        graph->onHover = [this](const QString &tip) {
            pendingTip = tip;
            if (tip.isEmpty())
                tipDelay->stop();
            else
                tipDelay->start();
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
    setHelpTopic(this, design.helpTopic);
    if (services.help)
        installHelpKey(this, services.help);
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
    if (size.isEmpty()) {
        // The window's picture, with the room its series list takes beside
        // the chart, and tall enough for the chart's own legend to name
        // every series.
        size = d->chartView->size();
        if (d->legendList->isVisible()) {
            size.rwidth() += d->legendList->width();
            size.setHeight(std::max(size.height(), d->legendList->count() * 22 + 110));
        }
    }
    return d->render(size, 1.0, true);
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

} // namespace tallyvane
