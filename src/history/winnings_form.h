#pragma once

#include "platform/ui_services.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;

namespace tallyvane {

class DbfTable;
class DbfTableModel;

// Edit > Winnings: the player's ledger of one winnings file, entry by entry,
// with the totals won and lost. Works on the open winnings table the
// command hands it (opened before, closed after the window).
//
// The fields show the current entry; what is typed stays in them until the
// entry is stored: by Save, by moving to another entry in the list, by Add
// or Print (both leave the entry like a move), or on closing when the player
// agrees. Storing checks the date and the amounts first and keeps the entry
// pending when they are refused.
class TWinningsForm : public QDialog {
    Q_OBJECT

public:
    // `path` names the file in the report title.
    TWinningsForm(const UiServices &services, DbfTable &table, const QString &path, QWidget *parent = nullptr);
    ~TWinningsForm() override;

    // Closing with a pending new or changed entry asks whether to store it.
    void done(int result) override;

public slots:
    void FormActivate();
    void AddButtonClick();
    void SaveButtonClick();
    void AbortButtonClick();
    void DeleteButtonClick();
    void SpeedButton1Click();
    void WonEditChange();
    void LostEditChange();
    void PrintButtonClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // How a pending entry that the player did not change is treated.
    enum class Leaving {
        Store,  // Save and closing: a new entry is stored even so
        Move,   // moves, Add and Print: it is discarded
    };
    // Stores a pending new or changed entry after checking its date and
    // amounts; false (with the reason shown) when it was refused or the
    // table failed, and the entry is then still pending.
    bool storeEntry(Leaving leaving);
    // Something typed that is not stored yet.
    bool fieldsChanged() const;
    bool hasEntry() const;
    // The fields from the current entry, or blank for a new one.
    void showEntry();
    // The list read anew and its selection on the current entry.
    void followCurrent();
    void gridRowChosen(const QModelIndex &current);
    QString dateEditText() const;
    void showTotals();
    void tableFailed(const char *message);

    UiServices services_;
    DbfTable &table_;
    QString path_;
    DbfTableModel *model_ = nullptr;
    QLineEdit *dateEdit_ = nullptr;
    QLineEdit *commentEdit_ = nullptr;
    QLineEdit *wonEdit_ = nullptr;
    QLineEdit *lostEdit_ = nullptr;
    QTableView *grid_ = nullptr;
    QLabel *wonLabel_ = nullptr;
    QLabel *lostLabel_ = nullptr;
    QPushButton *addButton_ = nullptr;
    bool syncing_ = false;
    bool activated_ = false;
};

} // namespace tallyvane
