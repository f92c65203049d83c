/*
 * Shows a wheel's odds in a game as a read-only dialog. It holds a heading for the wheel and game,
 * a note when the wheel's own odds were too large to count, a five-column table of match rows, and
 * buttons to close the dialog or open help. The table takes its rows from odds.random and fills
 * the wheel's two columns only where odds.wheel has a row, so those cells stay blank when
 * odds.wheel is empty. The table is sized so every column and row shows without scrolling.
 */
#include "wheels/wheel_odds_form.h"

#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "platform/window_placement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tallyvane {

namespace {

// Cells can be selected but not edited; numbers are right-aligned by default, and the match label
// passes left alignment.
QTableWidgetItem *cellItem(const QString &text, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment);
    return item;
}

} // namespace

TWheelOddsForm::TWheelOddsForm(const UiServices &services, const Wheel &wheel, const WheelOdds &odds, int helpTopic,
                               QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WheelOddsForm"));
    setWindowTitle(tr("Wheel Odds"));
    setFont(dialogFont());

    auto *game = new QLabel(tr("%1 tickets of %2 numbers over %3 numbers played, in a game drawing %4 of %5:")
                                .arg(odds.tickets)
                                .arg(wheel.numbersPerTicket)
                                .arg(wheel.totalNumbers)
                                .arg(odds.game.drawn)
                                .arg(odds.game.of),
                            this);
    game->setObjectName(QStringLiteral("OddsGame"));
    game->setWordWrap(true);

    // One row for each random-ticket entry: a wheel of 6 numbers per ticket gives six rows, from
    // "6 or more" down to "1 or more".
    auto *table = new QTableWidget(int(odds.random.size()), 5, this);
    table->setObjectName(QStringLiteral("OddsTable"));
    table->setHorizontalHeaderLabels(
        {tr("Match"), tr("This wheel"), tr("1 in"), tr("%1 random tickets").arg(odds.tickets), tr("1 in")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (qsizetype row = 0; row < odds.random.size(); ++row) {
        const MatchOdds &random = odds.random[row];
        table->setItem(int(row), 0, cellItem(tr("%1 or more").arg(random.match), Qt::AlignLeft | Qt::AlignVCenter));
        // Both lists run from the numbers per ticket down, so the same index means the same match.
        if (row < odds.wheel.size()) {
            table->setItem(int(row), 1, cellItem(percentText(odds.wheel[row].chance)));
            table->setItem(int(row), 2, cellItem(oneInText(odds.wheel[row].chance)));
        }
        table->setItem(int(row), 3, cellItem(percentText(random.chance)));
        table->setItem(int(row), 4, cellItem(oneInText(random.chance)));
    }
    // Columns are sized to their contents before the widths are summed below, and before the last
    // column is set to stretch.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    // Wide enough for every column without scrolling sideways.
    int width = table->frameWidth() * 2;
    for (int column = 0; column < table->columnCount(); ++column)
        width += table->columnWidth(column);
    table->setMinimumWidth(width + 24);
    // Every row in sight: keno's ten at most.
    table->resizeRowsToContents();
    // The header height plus the height of every row, so the fixed height shows all rows with no
    // vertical scroll bar.
    int height = table->frameWidth() * 2 + table->horizontalHeader()->sizeHint().height();
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    table->setFixedHeight(height + 2);

    auto *note = new QLabel(odds.tooLarge, this);
    note->setObjectName(QStringLiteral("TooLarge"));
    note->setWordWrap(true);
    // Hidden when the wheel's own odds were counted exactly.
    note->setVisible(!odds.tooLarge.isEmpty());

    auto *explained = new QLabel(tr("The chance that at least one ticket matches that many or more of the numbers "
                                    "drawn, exactly; beside it, the same for as many tickets each bought at random."),
                                 this);
    explained->setWordWrap(true);

    QPushButton *closeBtn = makeDialogButton(this, "CloseButton", tr("&Close"), true);
    QPushButton *helpBtn = makeDialogButton(this, "HelpBtn", tr("&Help"));
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::accept);
    // services is captured by copy; with no help service the button does nothing.
    connect(helpBtn, &QPushButton::clicked, this, [services, helpTopic] {
        if (services.help)
            services.help->showTopic(ProgramHelpFile, helpTopic);
    });

    auto *left = new QVBoxLayout;
    left->addWidget(game);
    left->addWidget(note);
    left->addWidget(table);
    left->addWidget(explained);
    auto *main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(buttonColumn({closeBtn, helpBtn}));

    setHelpTopic(this, helpTopic);
    installHelpKey(this, services.help);
    // Created with the form and services.settings, and keyed by the form's class name.
    new WindowPlacement(this, services.settings, QStringLiteral("TWheelOddsForm"));
}

} // namespace tallyvane
