#include "trends/trend_form.h"

#include "lottery/drawing_state.h"
#include "platform/form_parts.h"
#include "platform/graph_window.h"
#include "platform/help_context.h"
#include "platform/window_placement.h"
#include "stats/bonus_form.h"
#include "trends/trend_graphs.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tallyvane {

namespace {

constexpr int ColumnWidth = 19;
constexpr int RowHeight = 18;
constexpr int WideItemWidth = 30;
// Room beside a cell's text for the grid lines.
constexpr int CellMargin = 4;
constexpr int SkipHelpTopic = 139;
constexpr int SequenceHelpTopic = 136;

// The cells hold two or three characters in columns 19 pixels wide: drawn
// centred without the usual text margins, they stay whole instead of "...".
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        QStyle *style = item.widget ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
        painter->save();
        painter->setFont(item.font);
        painter->setPen(item.palette.color(item.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                : QPalette::Text));
        painter->drawText(item.rect, Qt::AlignCenter, text);
        painter->restore();
    }
};

} // namespace

TTrendForm::TTrendForm(const UiServices &services, const DrawingFileState &state, TBonusForm *bonusForm,
                       const QString &caption, const char *labelName, const QString &labelText, int helpTopic,
                       QWidget *parent)
    : QDialog(parent), services_(services), state_(state), bonusForm_(bonusForm), caption_(caption),
      helpTopic_(helpTopic)
{
    setWindowTitle(caption_);
    setFont(dialogFont());

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("SkipHit"));
    grid_->setColumnCount(TrendColumns);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setTabKeyNavigation(false);
    grid_->setWordWrap(false);
    QFont cellFont = dialogFont();
    cellFont.setBold(false);
    grid_->setFont(cellFont);
    grid_->setItemDelegate(new CellDelegate(grid_));
    grid_->horizontalHeader()->setMinimumSectionSize(ColumnWidth);
    grid_->horizontalHeader()->setDefaultSectionSize(ColumnWidth);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->verticalHeader()->setMinimumSectionSize(RowHeight);
    grid_->verticalHeader()->setDefaultSectionSize(RowHeight);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setHighlightSections(false);
    grid_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);

    auto *title = makeLabel(this, labelName, labelText);
    title->setBuddy(grid_);
    bonusLabel_ = makeLabel(this, "BonusLabel", tr("Click on the Bonus # Button to include or exclude Bonus numbers"));
    bonusLabel_->hide();
    useBonusLabel_ = makeLabel(this, "UseBonusLabel", QString());
    useBonusLabel_->hide();

    bonusBtn_ = makeDialogButton(this, "BonusBtn", tr("&Bonus #"));
    bonusBtn_->hide();
    graphBtn_ = makeDialogButton(this, "GraphBtn", tr("&Graph"));
    QPushButton *printBtn = makeDialogButton(this, "PrintBtn", tr("&Print"));
    QPushButton *closeBtn = makeDialogButton(this, "CloseBtn", tr("&Close"), true);
    QPushButton *helpBtn = makeDialogButton(this, "HelpBtn", tr("&Help"));
    QVBoxLayout *buttons = buttonColumn({bonusBtn_, graphBtn_, printBtn, closeBtn, helpBtn});
    connect(bonusBtn_, &QPushButton::clicked, this, &TTrendForm::BonusBtnClick);
    connect(graphBtn_, &QPushButton::clicked, this, &TTrendForm::GraphBtnClick);
    connect(printBtn, &QPushButton::clicked, this, &TTrendForm::PrintBtnClick);
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(helpBtn, &QPushButton::clicked, this, &TTrendForm::HelpBtnClick);
    setHelpTopic(this, helpTopic_);
    installHelpKey(this, services_.help);

    auto *left = new QVBoxLayout;
    left->addWidget(title);
    left->addWidget(grid_, 1);
    left->addWidget(bonusLabel_);
    left->addWidget(useBonusLabel_);
    auto *main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(buttons);
}

TrendSettings TTrendForm::settings() const
{
    TrendSettings settings;
    settings.drawingCutoff = state_.drawingCutoff();
    settings.bonusOption = bonusForm_ ? bonusForm_->option() : 0;
    return settings;
}

void TTrendForm::FormCreate()
{
    new WindowPlacement(this, services_.settings, QLatin1Char('T') + objectName());
    opened_ = run();
    grid_->setFocus();
}

void TTrendForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TTrendForm::FormActivate()
{
    setWindowTitle(caption_ + QStringLiteral(" (") + state_.lottoInfo().Description + u')');
}

bool TTrendForm::run()
{
    const DbfTable *table = state_.table();
    if (!table)
        return false;
    const WaitCursor wait;
    chart_ = compute(*table, state_.lottoInfo(), settings());
    graphBtn_->setEnabled(false);
    display();
    if (!chart_.error.isEmpty()) {
        if (services_.dialogs)
            services_.dialogs->error(this, chart_.error);
        return false;
    }
    try {
        writeGraphTable(graphTablePath(services_.folders.home), chart_.graph);
        graphBtn_->setEnabled(true);
    } catch (const std::exception &) {
        if (services_.dialogs)
            services_.dialogs->information(this, GraphTableMessage);
        return false;
    }
    return true;
}

void TTrendForm::display()
{
    bonusBtn_->setVisible(chart_.bonusControls);
    bonusLabel_->setVisible(chart_.bonusControls);
    useBonusLabel_->setVisible(chart_.bonusControls);
    if (!chart_.useBonusText.isEmpty())
        useBonusLabel_->setText(chart_.useBonusText);

    grid_->clearContents();
    grid_->setRowCount(int(chart_.rowItems.size()));
    grid_->setHorizontalHeaderLabels(chart_.headers);
    grid_->setVerticalHeaderLabels(chart_.rowItems);
    // Columns as narrow as the chart's, wider where a long cutoff's counts need it.
    const QFontMetrics metrics(grid_->font());
    QList<int> widths(TrendColumns, ColumnWidth);
    widths.last() = std::max(widths.last(), lastColumnWidth());
    for (int k = 0; k < TrendColumns; ++k)
        widths[k] = std::max(widths[k], metrics.horizontalAdvance(chart_.headers.value(k)) + CellMargin);
    for (int row = 0; row < chart_.cells.size(); ++row) {
        const QStringList &cells = chart_.cells[row];
        for (int k = 0; k < TrendColumns && k < cells.size(); ++k) {
            if (cells[k].isEmpty())
                continue;
            auto *item = new QTableWidgetItem(cells[k]);
            item->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(row, k, item);
            widths[k] = std::max(widths[k], metrics.horizontalAdvance(cells[k]) + CellMargin);
        }
    }
    for (int k = 0; k < TrendColumns; ++k)
        grid_->setColumnWidth(k, widths[k]);
    const int itemWidth = chart_.wideItems ? WideItemWidth : ColumnWidth;
    grid_->verticalHeader()->setMinimumWidth(itemWidth);

    // All 25 columns in sight (the newest drawing of the hit sequence is the
    // last): the window grows beyond its 560 pixels when the grid needs it.
    int needed = std::max(itemWidth, grid_->verticalHeader()->sizeHint().width()) + 2 * grid_->frameWidth() +
                 grid_->verticalScrollBar()->sizeHint().width();
    for (int width : widths)
        needed += width;
    grid_->setMinimumWidth(needed);
    layout()->activate();
    setFixedSize(std::max(560, minimumSizeHint().width()), 305);
}

void TTrendForm::BonusBtnClick()
{
    if (!bonusForm_)
        return;
    bonusForm_->exec();
    run();
}

void TTrendForm::GraphBtnClick()
{
    if (!graphBtn_->isEnabled())
        return;
    TGraphWindow graph(services_, graphDesign(state_.lottoInfo(), settings().bonusOption),
                       graphTablePath(services_.folders.home), this);
    graph.exec();
}

void TTrendForm::PrintBtnClick()
{
    if (services_.reports)
        services_.reports->run(this, report(state_.lottoInfo(), settings(), chart_));
}

void TTrendForm::HelpBtnClick()
{
    if (services_.help)
        services_.help->showTopic(ProgramHelpFile, helpTopic_);
}

TSkipForm::TSkipForm(const UiServices &services, const DrawingFileState &state, TBonusForm *bonusForm,
                     QWidget *parent)
    : TTrendForm(services, state, bonusForm, tr("Skip and Hit Chart"), "Label1", tr("Number of Skips"),
                 SkipHelpTopic, parent)
{
    setObjectName(QStringLiteral("SkipForm"));
    FormCreate();
}

TrendChart TSkipForm::compute(const DbfTable &table, const TLottoInfo &info, const TrendSettings &settings) const
{
    return computeSkipAndHit(table, info, settings);
}

Report TSkipForm::report(const TLottoInfo &info, const TrendSettings &settings, const TrendChart &chart) const
{
    return skipAndHitReport(info, settings, chart);
}

GraphDesign TSkipForm::graphDesign(const TLottoInfo &info, int bonusOption) const
{
    return skipAndHitGraphDesign(info, bonusOption);
}

TSequenceForm::TSequenceForm(const UiServices &services, const DrawingFileState &state, TBonusForm *bonusForm,
                             QWidget *parent)
    : TTrendForm(services, state, bonusForm, tr("Hit Sequence Chart"), "Label1", HitSequenceLegend,
                 SequenceHelpTopic, parent)
{
    setObjectName(QStringLiteral("SequenceForm"));
    FormCreate();
}

TrendChart TSequenceForm::compute(const DbfTable &table, const TLottoInfo &info,
                                  const TrendSettings &settings) const
{
    return computeHitSequence(table, info, settings);
}

Report TSequenceForm::report(const TLottoInfo &info, const TrendSettings &settings, const TrendChart &chart) const
{
    return hitSequenceReport(info, settings, chart);
}

GraphDesign TSequenceForm::graphDesign(const TLottoInfo &info, int bonusOption) const
{
    return hitSequenceGraphDesign(info, bonusOption);
}

} // namespace tallyvane
