/*
 * Builds the panel where a playing window picks a wheel, and keeps its list in step with the open
 * game and the chosen wheel type. setGame stores the folder, the game code and the odds game,
 * fixes the radio buttons when the game offers only one type, and then calls fill. fill rebuilds
 * wheels_ from the readable files of the chosen type and selects the first row. Each change of row
 * calls showOdds, which reads the selected file again and writes the chance of its guarantee prize
 * into the label. Row i of the list and wheels_[i] are the same wheel, and selectedPath relies on
 * that.
 */
#include "wheels/wheel_list.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tallyvane {

WheelListPanel::WheelListPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WheelListPanel"));
    typeGroup_ = new QGroupBox(tr("Wheel Type:"), this);
    typeGroup_->setObjectName(QStringLiteral("WheelType"));
    full_ = new QRadioButton(tr("&Full"), typeGroup_);
    full_->setObjectName(QStringLiteral("WheelTypeFull"));
    abbreviated_ = new QRadioButton(tr("&Abbreviated"), typeGroup_);
    abbreviated_->setObjectName(QStringLiteral("WheelTypeAbbreviated"));
    abbreviated_->setChecked(true);
    auto *types = new QHBoxLayout(typeGroup_);
    types->addWidget(full_);
    types->addWidget(abbreviated_);
    types->addStretch();

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("WheelList"));
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    odds_ = new QLabel(this);
    odds_->setObjectName(QStringLiteral("WheelOdds"));
    odds_->setWordWrap(true);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(typeGroup_);
    main->addWidget(list_, 1);
    main->addWidget(odds_);

    // Only full_ is watched: both buttons belong to one group box, so picking either one toggles
    // full_, and a single refill follows.
    connect(full_, &QRadioButton::toggled, this, [this] { fill(); });
    connect(list_, &QListWidget::currentRowChanged, this, [this] { showOdds(); });
}

void WheelListPanel::setGame(const TLottoInfo &info, const QString &wheelsFolder)
{
    folder_ = wheelsFolder;
    gameCode_ = wheelGameCode(info);
    game_ = oddsGameOf(info);
    const WheelTypes types = wheelTypesFor(info);
    typeGroup_->setEnabled(types == WheelTypes::Both);
    // Signals are blocked so that setting the type here does not run fill through the toggled
    // signal before the code and game are stored; fill then runs once below.
    const QSignalBlocker blockFull(full_);
    const QSignalBlocker blockAbbreviated(abbreviated_);
    if (types == WheelTypes::FullOnly)
        full_->setChecked(true);
    else if (types == WheelTypes::AbbreviatedOnly)
        abbreviated_->setChecked(true);
    fill();
}

void WheelListPanel::fill()
{
    wheels_.clear();
    list_->clear();
    // With no game code the list stays empty, and wheelsListed reports false.
    if (!gameCode_.isEmpty()) {
        const QStringList names = wheelFiles(folder_, wheelExtension(fullWheels(), gameCode_));
        // Only wheels that can be applied are offered for playing.
        for (const WheelListing &wheel : describeWheelFiles(folder_, names)) {
            if (wheel.readable)
                wheels_.append(wheel);
        }
    }
    {
        // One count for the row finally selected, not one per row added.
        const QSignalBlocker quiet(list_);
        for (const WheelListing &wheel : std::as_const(wheels_))
            list_->addItem(wheel.description);
        if (!wheels_.isEmpty())
            list_->setCurrentRow(0);
    }
    // Called directly, because the row was set while the list's signals were blocked.
    showOdds();
    emit wheelsListed(hasWheels());
}

void WheelListPanel::showOdds()
{
    QString text;
    const QString path = selectedPath();
    if (game_.game && !path.isEmpty()) {
        try {
            const Wheel wheel = readWheelFile(path);
            const int match = wheel.match;
            if (const QString problem = oddsGameProblem(wheel, *game_.game); !problem.isEmpty()) {
                text = problem;
            } else if (match >= 1 && match <= wheel.numbersPerTicket) {
                // Inside the class, MostOddsSteps is the panel's own smaller bound (3e8 steps), so
                // a large wheel soon gives tooLarge and does not hold up the list.
                const WheelOdds odds = wheelOdds(wheel, *game_.game, MostOddsSteps);
                const QString what = tr("Chance of the guarantee's prize, %1 or more matching:").arg(match);
                if (!odds.tooLarge.isEmpty()) {
                    text = what + tr(" too many draws to count at once.");
                } else {
                    // Rows run from the numbers per ticket down.
                    const long double chance = odds.wheel[wheel.numbersPerTicket - match].chance;
                    // A chance of 0 reads " never", with no "1 in" in front of it.
                    text = what + (chance > 0 ? QStringLiteral(" 1 in ") + oneInText(chance) : tr(" never"));
                }
            }
        } catch (const WheelError &error) {
            // Changed since it was listed: the list shows it when filled again.
            text = QString::fromUtf8(error.what());
        }
    }
    odds_->setText(text);
    // An empty text hides the label, so no blank line is left when the game has no odds, nothing
    // is selected, or the match has no row.
    odds_->setVisible(!text.isEmpty());
}

bool WheelListPanel::fullWheels() const
{
    return full_->isChecked();
}

bool WheelListPanel::hasWheels() const
{
    return !wheels_.isEmpty();
}

QString WheelListPanel::selectedPath() const
{
    const int row = list_->currentRow();
    // Row -1, which means nothing is selected, or a row past wheels_ gives the empty path.
    return row >= 0 && row < wheels_.size() ? wheels_[row].path : QString();
}

} // namespace tallyvane
