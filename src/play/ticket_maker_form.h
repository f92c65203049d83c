#pragma once

// The base of the windows that make tickets (smart, random and favorite
// numbers). How a window uses it:
//   - derive from TicketMakerForm and pass its texts and help topics; the
//     constructor has built page 0 (`Tickets`, `Label3`, `NumberOfTickets`)
//     and page 1 (the wheel list) and the `PreviousBtn`, `NextBtn`, Close
//     and Help buttons;
//   - add the window's own pages with addPage() in its constructor; a page
//     of made tickets is a TicketsPage (one list, or two with `Sorted`);
//   - implement NextBtnClick() and PreviousBtnClick() with showPage(),
//     currentPage(), ownTicketsChosen(), ticketCount() and chosenWheel();
//   - take numbers from freshDraws() each time tickets are made;
//   - Save and Print call saveTickets() and printTickets() with the list,
//     numbers per ticket and report lines of whatever page they belong to;
//   - setUp() runs when the window first opens and on a click in
//     `WheelType`; override it to add to it (calling the base).

#include "lottery/lotto_info.h"
#include "platform/ui_services.h"
#include "play/number_draws.h"
#include "play/ticket_making.h"
#include "wheels/wheel_file.h"

#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListView;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace tallyvane {

class DrawingFileState;
class SpinEdit;
class TicketListModel;
class WheelListPanel;

// What differs between the windows on the shared pages.
struct TicketMakerTexts {
    QString objectName;     // "RandomForm1"
    QString caption;        // "Play Random Numbers"
    QString ownTicketsItem; // "Create your own random number tickets"
    QString countLabel;     // "How many random number tickets?"
    QString reportPrefix;   // "Random Number": the printed title starts with it
    int helpTopic = 0;
};

// Per-control help topics of the shared controls (0: the window's topic).
struct TicketMakerTopics {
    int tickets = 0;
    int numberOfTickets = 0;
    int previous = 0;
    int next = 0;
    int close = 0;
    int wheelList = 0;
    int wheelType = 0;
};

// A page of made tickets: "Tickets:", the list `TicketList` (and, when made
// with two lists, `TicketList2` with the same tickets sorted and the check
// box `Sorted` that chooses which one is shown), `SaveButton`, `PrintButton`,
// `BonusLabel`, and `Label4` "Prize Guarantee:" `Label5`, `Label6` "Numbers
// Played:" `Label7` for wheel tickets. The lists are model-based: 32,000
// tickets show at once.
class TicketsPage : public QWidget {
    Q_OBJECT

public:
    explicit TicketsPage(bool twoLists, QWidget *parent = nullptr);

    // The tickets, and for two lists the same sorted.
    void setTickets(QStringList entries, QStringList sorted = {});
    void clear() { setTickets({}, {}); }
    const QStringList &entries() const { return entries_; }
    const QStringList &sortedEntries() const { return sorted_; }
    // What Save and Print use: the list that is shown.
    const QStringList &shownEntries() const;
    bool sortedShown() const;
    // NY Lucky Day's tickets are listed in the order drawn only.
    void setSortedOffered(bool offered);

    // The note on the bonus column, hidden when empty; "" while hidden.
    void setBonusNote(const QString &text);
    QString bonusNote() const;
    // Label4 to Label7: shown with the texts for wheel tickets, hidden for own tickets.
    void showWheel(const QString &guarantee, const QString &played);
    void hideWheel();
    bool wheelShown() const;
    QString guarantee() const;
    QString played() const;
    // What Print prints of this page: the shown tickets with the page's
    // notes, as wheel tickets of `wheel` or, without one, as own tickets.
    MadeTicketsReport report(const Wheel *wheel) const;

    QPushButton *saveButton() const { return save_; }
    QPushButton *printButton() const { return print_; }
    QListView *ticketList() const { return list_; }
    QListView *ticketList2() const { return list2_; }
    void setHelpTopics(int lists, int save, int print);

public slots:
    void SortedClick();

private:
    QStringList entries_;
    QStringList sorted_;
    bool sortedOffered_ = true;
    TicketListModel *model_;
    TicketListModel *model2_ = nullptr;
    QListView *list_;
    QListView *list2_ = nullptr;
    QCheckBox *sortedBox_ = nullptr;
    QPushButton *save_;
    QPushButton *print_;
    QLabel *bonusLabel_;
    QLabel *label4_, *label5_, *label6_, *label7_;
};

class TicketMakerForm : public QDialog {
    Q_OBJECT

public:
    TicketMakerForm(const UiServices &services, const DrawingFileState &drawings, const TicketMakerTexts &texts,
                    const TicketMakerTopics &topics, QWidget *parent = nullptr);

    // Where the seeds of freshDraws() come from: the clock, or a test's.
    void setSeedSource(std::function<std::uint64_t()> seeds) { seeds_ = std::move(seeds); }

    int currentPage() const;
    QString savedName() const { return savedName_; }

signals:
    // The player answered Yes to filtering the saved tickets: the path of
    // the file the ticket editor opens.
    void ticketFileChosen(const QString &path);

public slots:
    virtual void NextBtnClick() = 0;
    virtual void PreviousBtnClick() = 0;
    void TicketsClick();
    void HelpBtnClick();

protected:
    // Pages: the caption above them, PreviousBtn enabled everywhere but on
    // page 0, Enter pressing the page's default button (NextBtn unless set).
    int addPage(const QString &caption, QWidget *page, QPushButton *defaultButton = nullptr);
    void showPage(int index);
    void setNextEnabled(bool enabled);
    void setPreviousEnabled(bool enabled);

    bool ownTicketsChosen() const;
    // NumberOfTickets, brought into its range.
    int ticketCount() const;
    void focusTicketCount();
    // The wheel chosen on page 1, read from its file; throws WheelError,
    // after which the window says why and makes no tickets.
    QString chosenWheelPath() const;
    Wheel chosenWheel() const;

    // A fresh generator for each making of tickets.
    NumberDraws freshDraws() const { return NumberDraws(seeds_()); }

    // BonusLabel of the tickets pages, NumberOfTickets = 1, the wheel list
    // of the game's wheels (the wheel type rule); without a wheel of the
    // chosen type only own tickets are offered (`Tickets` hidden).
    virtual void setUp();

    // Save: the save dialog, the ticket file of `entries`, then the question
    // whether to filter them, Yes opening the ticket editor on the file.
    // False when cancelled or not written (the error shown).
    bool saveTickets(const QStringList &entries, int numbersPerTicket);
    // Print: the report of `input` with the window's title prefix, the game
    // and the saved name filled in.
    void printTickets(MadeTicketsReport input);
    // Shows a failure of a command (a wheel that cannot be read).
    void showError(const QString &text);

    // Opens the ticket editor on a saved file (a test may replace it).
    virtual void editTickets(const QString &path);

    const UiServices &services() const { return services_; }
    const TLottoInfo &lottoInfo() const { return info_; }
    const DrawingFileState &drawings() const { return drawings_; }
    WheelListPanel *wheelPanel() const { return wheelPanel_; }
    SpinEdit *numberOfTickets() const { return numberOfTickets_; }
    QPushButton *nextButton() const { return nextBtn_; }
    QPushButton *previousButton() const { return previousBtn_; }

    void showEvent(QShowEvent *event) override;

private:
    UiServices services_;
    const DrawingFileState &drawings_;
    TLottoInfo info_;
    TicketMakerTexts texts_;
    std::function<std::uint64_t()> seeds_;
    QString savedName_;
    bool setUpDone_ = false;

    QLabel *pageCaption_;
    QStackedWidget *pages_;
    QStringList captions_;
    QList<QPushButton *> defaultButtons_;
    QGroupBox *tickets_;
    QRadioButton *ownItem_;
    QRadioButton *wheelItem_;
    QLabel *label3_;
    SpinEdit *numberOfTickets_;
    WheelListPanel *wheelPanel_;
    QPushButton *previousBtn_;
    QPushButton *nextBtn_;
};

} // namespace tallyvane
