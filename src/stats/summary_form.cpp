#include "stats/summary_form.h"

#include "lottery/drawing_state.h"
#include "platform/dbf_table_model.h"
#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "stats/bonus_form.h"
#include "stats/summary_graph.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QScreen>
#include <QVBoxLayout>

namespace tallyvane {

namespace {

constexpr int SummaryHelpTopic = 134;
constexpr int GridTopic = 260;

// The grid's column titles and display widths in characters, field by field
// of the graph table after DRAWDATE's.
struct GridColumn {
    QString title;
    int characters;
};

QList<GridColumn> gridColumns()
{
    QList<GridColumn> columns{{QStringLiteral("     Date"), 10}};
    for (int band = 0; band < SummaryBands; ++band)
        columns.append({summaryBandTitle(band), band == 0 ? 4 : 5});
    columns.append({QStringLiteral(" Hot"), 5});
    columns.append({QStringLiteral("Prior"), 3});
    columns.append({QStringLiteral("Cold"), 3});
    columns.append({QStringLiteral(" Due"), 5});
    columns.append({QStringLiteral(" Odd"), 5});
    columns.append({QStringLiteral("Even"), 3});
    columns.append({QStringLiteral("Sum"), 2});
    return columns;
}

QString trimmedNumber(QByteArrayView raw)
{
    return QString::fromLatin1(raw.data(), raw.size()).trimmed();
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, int helpTopic)
{
    QPushButton *button = makeDialogButton(parent, name, text);
    if (helpTopic > 0)
        setHelpTopic(button, helpTopic);
    return button;
}

// The average and percent cell under grid column `field`: the shown bands,
// then HOT .. SUM; -1 under Date and the hidden bands.
int averageCellOf(int field, int shownBands)
{
    if (field >= 1 && field <= shownBands)
        return field - 1;
    if (field > SummaryBands)
        return shownBands + field - SummaryBands - 1;
    return -1;
}

} // namespace

TSummaryForm::TSummaryForm(const UiServices &services, const DrawingFileState &state, TBonusForm *bonusForm,
                           int summaryDrawings, QWidget *parent)
    : QDialog(parent), services_(services), state_(state), bonusForm_(bonusForm), summaryDrawings_(summaryDrawings)
{
    setObjectName(QStringLiteral("SummaryForm"));
    setWindowTitle(QStringLiteral("Drawing Summary Chart (") + state_.lottoInfo().Description + u')');
    setFont(dialogFont());
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setTabKeyNavigation(false);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 4);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The averages below scroll with the table pixel for pixel; the table's
    // vertical scroll bar always takes its room, matched under it.
    grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHelpTopic(grid_, GridTopic);

    // The averages sit under the columns they belong to: the same columns,
    // widths and headings as the table above, scrolled along with it.
    averages_ = new QTableWidget(2, 1, this);
    averages_->setObjectName(QStringLiteral("StringGrid1"));
    averages_->verticalHeader()->hide();
    averages_->horizontalHeader()->setHighlightSections(false);
    averages_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    averages_->horizontalHeader()->setSectionsClickable(false);
    averages_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    averages_->setTabKeyNavigation(false);
    averages_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    averages_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    averages_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int rowHeight = QFontMetrics(font()).height() + 6;
    averages_->verticalHeader()->setDefaultSectionSize(rowHeight);
    averages_->setFixedHeight(2 * rowHeight + averages_->horizontalHeader()->sizeHint().height() +
                              2 * averages_->frameWidth());
    setHelpTopic(averages_, GridTopic);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, averages_->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, averages_,
            [this](int column, int, int width) { averages_->setColumnWidth(column, width); });

    bonusLabel_ = new QLabel(QStringLiteral("Click on the Bonus # Button to include or exclude Bonus numbers"), this);
    bonusLabel_->setObjectName(QStringLiteral("BonusLabel"));
    bonusLabel_->hide();
    useBonusLabel_ = new QLabel(this);
    useBonusLabel_->setObjectName(QStringLiteral("UseBonusLabel"));
    useBonusLabel_->hide();

    bonusBtn_ = makeButton(this, "BonusBtn", QStringLiteral("&Bonus #"), 261);
    bonusBtn_->hide();
    graphBtn_ = makeButton(this, "GraphBtn", QStringLiteral("&Graph"), 262);
    QPushButton *printBtn = makeButton(this, "PrintBtn", QStringLiteral("&Print"), 263);
    QPushButton *closeBtn = makeButton(this, "CloseBtn", QStringLiteral("&Close"), 264);
    closeBtn->setAutoDefault(true);
    closeBtn->setDefault(true);
    QPushButton *helpBtn = makeButton(this, "HelpBtn", QStringLiteral("&Help"), 0);
    connect(bonusBtn_, &QPushButton::clicked, this, &TSummaryForm::BonusBtnClick);
    connect(graphBtn_, &QPushButton::clicked, this, &TSummaryForm::GraphBtnClick);
    connect(printBtn, &QPushButton::clicked, this, &TSummaryForm::PrintBtnClick);
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(helpBtn, &QPushButton::clicked, this, &TSummaryForm::HelpBtnClick);
    setHelpTopic(this, SummaryHelpTopic);
    installHelpKey(this, services_.help);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bonusBtn_);
    buttons->addStretch();
    for (QPushButton *button : {graphBtn_, printBtn, closeBtn, helpBtn})
        buttons->addWidget(button);
    auto *labels = new QVBoxLayout;
    labels->addWidget(bonusLabel_);
    labels->addWidget(useBonusLabel_);
    auto *main = new QVBoxLayout(this);
    main->addWidget(grid_, 1);
    auto *averagesRow = new QHBoxLayout;
    averagesRow->setSpacing(0);
    averagesRow->addWidget(averages_, 1);
    averagesRow->addSpacing(grid_->verticalScrollBar()->sizeHint().width());
    main->addLayout(averagesRow);
    main->addLayout(labels);
    main->addLayout(buttons);

    FormCreate();
    resize(openingWidth(), 460);
}

int TSummaryForm::openingWidth() const
{
    // Wide enough for every column of the game, within the screen.
    int width = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < grid_->horizontalHeader()->count(); ++column)
        if (!grid_->isColumnHidden(column))
            width += grid_->columnWidth(column);
    const QMargins margins = layout()->contentsMargins();
    width += margins.left() + margins.right();
    const QScreen *screen = this->screen();
    const int available = screen ? screen->availableGeometry().width() - 40 : width;
    return std::clamp(std::max(width, sizeHint().width()), 320, std::max(320, available));
}

TSummaryForm::~TSummaryForm()
{
    closeTable();
}

SummarySettings TSummaryForm::settings() const
{
    SummarySettings settings;
    settings.summaryDrawings = summaryDrawings_;
    settings.drawingCutoff = state_.drawingCutoff();
    settings.hotNumberCutoff = state_.hotNumberCutoff();
    settings.bonusOption = bonusForm_ ? bonusForm_->option() : 0;
    return settings;
}

void TSummaryForm::closeTable()
{
    grid_->setModel(nullptr);
    delete model_;
    model_ = nullptr;
    table_.discard();
}

void TSummaryForm::FormCreate()
{
    const DbfTable *drawings = state_.table();
    if (!drawings)
        return;
    const WaitCursor wait;
    closeTable();
    summary_ = computeDrawingSummary(*drawings, state_.lottoInfo(), settings());

    const QString path = graphTablePath(services_.folders.home);
    bool written = false;
    try {
        writeSummaryGraphTable(path, summary_);
        table_.open(path);
        written = true;
    } catch (const std::exception &) {
        table_.discard();
    }
    graphBtn_->setEnabled(written);

    bonusBtn_->setVisible(summary_.bonusControls);
    bonusLabel_->setVisible(summary_.bonusControls);
    useBonusLabel_->setVisible(summary_.bonusControls);
    useBonusLabel_->setText(summary_.useBonusText);

    // One grid column per field of the graph table; the bands above the
    // game's highest number are hidden.
    const QList<GridColumn> titles = gridColumns();
    QList<DbfTableModel::Column> columns;
    for (int field = 0; field < titles.size(); ++field) {
        DbfTableModel::Column column;
        column.field = field;
        column.title = titles[field].title;
        column.display = field == 0 ? &DbfTableModel::dateDisplay : &trimmedNumber;
        column.alignment = Qt::AlignCenter;
        columns.append(column);
    }
    model_ = new DbfTableModel(&table_, columns, this);
    grid_->setModel(model_);
    const QFontMetrics metrics(grid_->font());
    // The averages below share the columns: a column is as wide as its
    // average and percent too ("145.3" under Sum).
    const auto averagesOf = [this](int field) {
        const int cell = averageCellOf(field, summary_.shownBands);
        return cell < 0 ? 0
                        : int(std::max(summary_.averageCells.value(cell).trimmed().size(),
                                       summary_.percentCells.value(cell).trimmed().size()));
    };
    for (int field = 0; field < titles.size(); ++field) {
        const GridColumn &c = titles[field];
        const int characters =
            std::max({c.characters, int(c.title.trimmed().size()), field == 0 ? 8 : averagesOf(field)});
        grid_->setColumnWidth(field, metrics.horizontalAdvance(QString(characters, u'0')) + 14);
        const bool band = field >= 1 && field <= SummaryBands;
        grid_->setColumnHidden(field, band && field > summary_.shownBands);
    }
    showAverages();
    // The table stays on the newest drawing, the last one written.
    if (model_->rowCount() > 0) {
        grid_->selectRow(model_->rowCount() - 1);
        grid_->scrollToBottom();
    }

    if (!summary_.error.isEmpty() && services_.dialogs)
        services_.dialogs->error(this, summary_.error);
    else if (!written && services_.dialogs)
        services_.dialogs->information(this, GraphTableMessage);
}

void TSummaryForm::showAverages()
{
    // Column for column the table's: the title under Date, each shown band's
    // value under its band, then HOT .. SUM.
    const QList<GridColumn> titles = gridColumns();
    const int columns = int(titles.size());
    averages_->clear();
    averages_->setColumnCount(columns);
    QStringList headings;
    for (const GridColumn &column : titles)
        headings << column.title.trimmed();
    averages_->setHorizontalHeaderLabels(headings);
    const QStringList rowTitles{QStringLiteral("Average:"), QStringLiteral("Percent:")};
    const QStringList *cells[] = {&summary_.averageCells, &summary_.percentCells};
    for (int column = 0; column < columns; ++column) {
        averages_->setColumnWidth(column, grid_->columnWidth(column));
        averages_->setColumnHidden(column, grid_->isColumnHidden(column));
    }
    for (int row = 0; row < 2; ++row) {
        averages_->setItem(row, 0, new QTableWidgetItem(rowTitles[row]));
        for (int column = 1; column < columns; ++column) {
            const int cell = averageCellOf(column, summary_.shownBands);
            if (cell < 0)
                continue;
            auto *item = new QTableWidgetItem(cells[row]->value(cell).trimmed());
            item->setTextAlignment(Qt::AlignCenter);
            averages_->setItem(row, column, item);
        }
    }
    averages_->horizontalScrollBar()->setValue(grid_->horizontalScrollBar()->value());
}

void TSummaryForm::BonusBtnClick()
{
    if (!bonusForm_)
        return;
    bonusForm_->exec();
    FormCreate();
}

void TSummaryForm::GraphBtnClick()
{
    if (!graphBtn_->isEnabled())
        return;
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1;
    {
        TGraphWindow graph(services_, summaryGraphDesign(state_.lottoInfo(), summary_.shownBands),
                           graphTablePath(services_.folders.home), this);
        graph.exec();
    }
    if (row >= 0 && model_ && row < model_->rowCount())
        grid_->selectRow(row);
}

void TSummaryForm::PrintBtnClick()
{
    if (services_.reports)
        services_.reports->run(this, drawingSummaryReport(state_.lottoInfo(), settings(), summary_));
}

void TSummaryForm::HelpBtnClick()
{
    if (services_.help)
        services_.help->showTopic(ProgramHelpFile, SummaryHelpTopic);
}

void TSummaryForm::done(int result)
{
    closeTable();
    QDialog::done(result);
}

} // namespace tallyvane
