#pragma once

#include "platform/ui_services.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace tallyvane {

class DrawingFileHost;

// The Open Drawing File dialog: the player picks a game from the catalogue by
// state or country, or browses for a drawing table, and it becomes the open
// drawing file. Modal; made for one use.
class TOpenForm : public QDialog {
    Q_OBJECT

public:
    TOpenForm(const UiServices &services, DrawingFileHost &host, QWidget *parent = nullptr);

    // The ".DBF" name the selected lottery line opens ("" for a place without games).
    QString selectedTableName() const;

public slots:
    void FormActivate();
    void UnitedStatesClick();
    void StateListClick();
    void OKBtnClick();
    void BrowseButtonClick();
    void HelpBtnClick();

private:
    void fillStateList();
    void fillLotteryList();
    bool showingOther() const;
    void storeAutoload(const QString &name);

    UiServices services_;
    DrawingFileHost &host_;
    QListWidget *stateList_;
    QListWidget *lotteryList_;
    QCheckBox *unitedStates_;
    QCheckBox *autoload_;
    QPushButton *browseButton_;
    bool filling_ = false;
};

} // namespace tallyvane
