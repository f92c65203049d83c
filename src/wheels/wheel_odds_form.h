#pragma once

#include "platform/ui_services.h"
#include "wheels/wheel_odds.h"

#include <QDialog>

namespace tallyvane {

// The wheel editor's "Odds..." dialog: for the open game, the label
// `OddsGame` and the table `OddsTable`, one row per match from the numbers
// per ticket down to 1: the wheel's chance of that many or more as a
// percentage and as "1 in X", then the same for as many random tickets.
// A wheel too large to count shows why (`TooLarge`) and the random
// tickets only.
class TWheelOddsForm : public QDialog {
    Q_OBJECT

public:
    TWheelOddsForm(const UiServices &services, const Wheel &wheel, const WheelOdds &odds, int helpTopic,
                   QWidget *parent = nullptr);
};

} // namespace tallyvane
