#pragma once

#include "lottery/lotto_info.h"
#include "wheels/wheel_file.h"
#include "wheels/wheel_odds.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace tallyvane {

// The wheel choice of the playing windows: the radio group `WheelType`
// (Full, Abbreviated) and the list `WheelList` of the open game's wheels of
// that type in the wheels folder, by description, the first selected. Games
// offered one type only have it fixed and the group disabled. Below the
// list, the label `WheelOdds` gives the chance of the selected wheel's
// guarantee prize in the game (some ticket matching the guarantee's match
// or more), where the game has odds.
class WheelListPanel : public QWidget {
    Q_OBJECT

public:
    explicit WheelListPanel(QWidget *parent = nullptr);

    // Lists the wheels of `info`'s game in `wheelsFolder`.
    void setGame(const TLottoInfo &info, const QString &wheelsFolder);

    bool fullWheels() const;
    // True when the list holds a wheel; a playing window without one offers
    // only the player's own tickets.
    bool hasWheels() const;
    // The chosen wheel's path, "" when none.
    QString selectedPath() const;

    // The steps the odds label's count may take: the list answers at once.
    static constexpr double MostOddsSteps = 3e8;

signals:
    // The list was filled again; `any` as hasWheels().
    void wheelsListed(bool any);

private:
    void fill();
    void showOdds();

    QString folder_;
    QString gameCode_;
    QList<WheelListing> wheels_;
    OddsGameOf game_;
    QGroupBox *typeGroup_;
    QRadioButton *full_;
    QRadioButton *abbreviated_;
    QListWidget *list_;
    QLabel *odds_;
};

} // namespace tallyvane
