#include "stats/stats_form.h"

#include "lottery/drawing_state.h"
#include "platform/file_writer.h"
#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "stats/bonus_form.h"
#include "stats/frequency_graph.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallyvane {

namespace {

constexpr int StatsHelpTopic = 137;

QListWidget *makeList(QWidget *parent, const char *name, int characters, int helpTopic)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(false);
    list->setFont(font);
    const QFontMetrics metrics(font);
    list->setMinimumWidth(metrics.horizontalAdvance(QString(characters, u'0')) + 24);
    list->setMinimumHeight(metrics.lineSpacing() * 16);
    setHelpTopic(list, helpTopic);
    return list;
}


void fill(QListWidget *list, const QStringList &lines)
{
    list->clear();
    list->addItems(lines);
}

} // namespace

TStatsForm::TStatsForm(const UiServices &services, const DrawingFileState &state, TBonusForm *bonusForm,
                       QWidget *parent)
    : QDialog(parent), services_(services), state_(state), bonusForm_(bonusForm)
{
    setObjectName(QStringLiteral("StatsForm"));
    setWindowTitle(tr("Number Statistics Chart"));
    setFont(dialogFont());

    frequencyList_ = makeList(this, "FrequencyList", 23, 270);
    hitIndexList_ = makeList(this, "HitIndexList", 10, 271);
    hotList_ = makeList(this, "HotList", 9, 272);
    coldList_ = makeList(this, "ColdList", 10, 273);

    auto *lists = new QGridLayout;
    const std::pair<const char *, QString> titles[] = {
        {"Label1", tr("Frequency")}, {"Label2", tr("Hit Index")}, {"Label3", tr("Hot")}, {"Label4", tr("Cold")}};
    QListWidget *const columns[] = {frequencyList_, hitIndexList_, hotList_, coldList_};
    for (int c = 0; c < 4; ++c) {
        QLabel *title = makeLabel(this, titles[c].first, titles[c].second);
        title->setBuddy(columns[c]);
        lists->addWidget(title, 0, c);
        lists->addWidget(columns[c], 1, c);
    }
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 2);
    lists->setColumnStretch(2, 2);
    lists->setColumnStretch(3, 2);

    averageLabel_ = makeLabel(this, "AverageLabel", tr("Average # Draws:"));
    lists->addWidget(averageLabel_, 2, 0);
    auto *priorLegend = makeLabel(this, "Label5", tr("* = Prior") + u'\n' + tr("Drawing"));
    lists->addWidget(priorLegend, 2, 1, Qt::AlignTop);
    lists->addWidget(makeLabel(this, "Label6", tr("# = Due")), 2, 2, Qt::AlignTop);

    bonusLabel_ = makeLabel(this, "BonusLabel", tr("Click on the Bonus # Button to include or exclude Bonus numbers"));
    bonusLabel_->hide();
    useBonusLabel_ = makeLabel(this, "UseBonusLabel", QString());
    useBonusLabel_->hide();
    fairnessLabel_ = makeLabel(this, "FairnessLabel", QString());
    fairnessLabel_->setWordWrap(true);
    fairnessLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    bonusBtn_ = makeDialogButton(this, "BonusBtn", tr("&Bonus #"));
    bonusBtn_->hide();
    graphBtn_ = makeDialogButton(this, "GraphBtn", tr("&Graph"));
    QPushButton *printBtn = makeDialogButton(this, "PrintBtn", tr("&Print"));
    QPushButton *closeBtn = makeDialogButton(this, "CloseBtn", tr("&Close"), true);
    QPushButton *helpBtn = makeDialogButton(this, "HelpBtn", tr("&Help"));
    QVBoxLayout *buttons = buttonColumn({bonusBtn_, graphBtn_, printBtn, closeBtn, helpBtn});
    connect(bonusBtn_, &QPushButton::clicked, this, &TStatsForm::BonusBtnClick);
    connect(graphBtn_, &QPushButton::clicked, this, &TStatsForm::GraphBtnClick);
    connect(printBtn, &QPushButton::clicked, this, &TStatsForm::PrintBtnClick);
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(helpBtn, &QPushButton::clicked, this, &TStatsForm::HelpBtnClick);
    setHelpTopic(bonusBtn_, 274);
    setHelpTopic(graphBtn_, 275);
    setHelpTopic(printBtn, 276);
    setHelpTopic(closeBtn, 277);
    setHelpTopic(this, StatsHelpTopic);
    installHelpKey(this, services_.help);

    auto *left = new QVBoxLayout;
    left->addLayout(lists, 1);
    left->addWidget(bonusLabel_);
    left->addWidget(useBonusLabel_);
    left->addWidget(fairnessLabel_);
    auto *main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(buttons);
}

StatsSettings TStatsForm::settings() const
{
    StatsSettings settings;
    settings.drawingCutoff = state_.drawingCutoff();
    settings.hotNumberCutoff = state_.hotNumberCutoff();
    settings.bonusOption = bonusForm_ ? bonusForm_->option() : 0;
    return settings;
}

void TStatsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (stale_)
        FormActivate();
}

void TStatsForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isVisible())
        return;
    // Every return to the window recomputes: the bonus option or the
    // drawings may have changed while another window had the focus.
    if (!isActiveWindow())
        stale_ = true;
    else if (stale_)
        FormActivate();
}

void TStatsForm::FormActivate()
{
    stale_ = false;
    const DbfTable *table = state_.table();
    if (!table)
        return;
    const WaitCursor wait;
    NumberStatistics stats = computeNumberStatistics(*table, state_.lottoInfo(), settings());
    graphBtn_->setEnabled(false);
    try {
        writeGraphTable(graphTablePath(services_.folders.home), stats.graph);
        graphBtn_->setEnabled(true);
    } catch (const std::exception &) {
        // The lists are still shown; the graph then has nothing to draw.
        if (!graphTableMessageShown_ && services_.dialogs) {
            graphTableMessageShown_ = true;
            services_.dialogs->information(this, GraphTableMessage);
        }
    }
    display(stats);
    stats_ = std::move(stats);
}

void TStatsForm::display(const NumberStatistics &stats)
{
    bonusBtn_->setVisible(stats.bonusControls);
    bonusLabel_->setVisible(stats.bonusControls);
    useBonusLabel_->setVisible(stats.bonusControls);
    if (!stats.useBonusText.isEmpty())
        useBonusLabel_->setText(stats.useBonusText);
    fill(frequencyList_, stats.frequencyLines);
    fill(hitIndexList_, stats.hitIndexLines);
    fill(hotList_, stats.hotLines);
    fill(coldList_, stats.coldLines);
    if (!stats.error.isEmpty()) {
        averageLabel_->setText(tr("Average # Draws:"));
        fairnessLabel_->setText(stats.error);
    } else {
        averageLabel_->setText(stats.averageText);
        fairnessLabel_->setText(stats.fairnessLine);
    }
}

void TStatsForm::BonusBtnClick()
{
    if (!bonusForm_)
        return;
    bonusForm_->exec();
    FormActivate();
}

void TStatsForm::GraphBtnClick()
{
    if (!graphBtn_->isEnabled())
        return;
    TGraphWindow graph(services_, frequencyGraphDesign(state_.lottoInfo(), settings().bonusOption),
                       graphTablePath(services_.folders.home), this);
    graph.exec();
}

void TStatsForm::PrintBtnClick()
{
    if (services_.reports)
        services_.reports->run(this, numberStatisticsReport(state_.lottoInfo(), settings(), stats_));
}

void TStatsForm::HelpBtnClick()
{
    if (services_.help)
        services_.help->showTopic(ProgramHelpFile, StatsHelpTopic);
}

} // namespace tallyvane
