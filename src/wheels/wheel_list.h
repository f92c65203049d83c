#pragma once

#include "lottery/lotto_info.h"
#include "wheels/wheel_file.h"

#include <QWidget>

class QGroupBox;
class QListWidget;
class QRadioButton;

namespace tallyvane {

// The wheel choice of the playing windows: the radio group `WheelType`
// (Full, Abbreviated) and the list `WheelList` of the open game's wheels of
// that type in the wheels folder, by description, the first selected. Games
// offered one type only have it fixed and the group disabled.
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

signals:
    // The list was filled again; `any` as hasWheels().
    void wheelsListed(bool any);

private:
    void fill();

    QString folder_;
    QString gameCode_;
    QList<WheelListing> wheels_;
    QGroupBox *typeGroup_;
    QRadioButton *full_;
    QRadioButton *abbreviated_;
    QListWidget *list_;
};

} // namespace tallyvane
