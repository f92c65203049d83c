#include "play/favorite_form.h"

#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "tickets/ticket_list_model.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tallyvane {

namespace {

const TicketMakerTexts FavoriteTexts{
    QStringLiteral("FavForm"),
    QStringLiteral("Play Favorite Numbers"),
    QStringLiteral("Create your own favorite number tickets"),
    QStringLiteral("How many favorite number tickets?"),
    QStringLiteral("Favorite Number"),
    141,
};

const TicketMakerTopics FavoriteTopics{313, 314, 315, 316, 317, 318, 319};
constexpr int FavoritesTopic = 320;
constexpr int FavTopic = 321;
constexpr int ListsTopic = 322;
constexpr int SaveTopic = 323;
constexpr int PrintTopic = 324;
constexpr int FavBoxes = 10;

QLineEdit *makeBox(QWidget *parent, const QString &name, int topic)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(3);
    const QFontMetrics metrics(box->font());
    box->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("WWW")) + 14);
    setHelpTopic(box, topic);
    box->hide();
    return box;
}

} // namespace

TFavForm::TFavForm(const UiServices &services, const DrawingFileState &drawings, QWidget *parent)
    : TicketMakerForm(services, drawings, FavoriteTexts, FavoriteTopics, parent), layout_(favoriteLayout(lottoInfo()))
{
    favoritesPage_ = addPage(tr("Enter Favorite Numbers"), makeFavoritesPage());
    ticketsPage_ = new TicketsPage(false);
    ticketsPage_->setHelpTopics(ListsTopic, SaveTopic, PrintTopic);
    connect(ticketsPage_->saveButton(), &QPushButton::clicked, this, &TFavForm::SaveButtonClick);
    connect(ticketsPage_->printButton(), &QPushButton::clicked, this, &TFavForm::PrintButtonClick);
    ticketsPageIndex_ = addPage(tr("Tickets"), ticketsPage_, ticketsPage_->saveButton());
    QWidget *own = makeOwnTicketsPage();
    ownPage_ = addPage(tr("Enter Favorite Tickets"), own, saveButton2_);

    // FormCreate: the note on the own tickets' last column.
    const QString note = favoriteTicketsNote(lottoInfo());
    label12_->setText(note);
    label12_->setVisible(!note.isEmpty());
}

QWidget *TFavForm::makeFavoritesPage()
{
    auto *page = new QWidget;
    label9_ = makeLabel(page, "Label9");
    auto *grid = new QGridLayout;
    for (int i = 0; i < MostFavorites; ++i) {
        QLineEdit *edit = makeBox(page, QStringLiteral("Edit%1").arg(i + 1), FavoritesTopic);
        grid->addWidget(edit, i / 10, i % 10);
        edits_.append(edit);
    }
    grid->setColumnStretch(10, 1);
    label10_ = makeLabel(page, "Label10", tr("Enter a favorite number for the bonus number:"));
    bonusText_ = makeBox(page, QStringLiteral("BonusText"), FavoritesTopic);
    label10_->hide();
    label10_->setBuddy(bonusText_);
    auto *bonusRow = new QHBoxLayout;
    bonusRow->addWidget(label10_);
    bonusRow->addWidget(bonusText_);
    bonusRow->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(label9_);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addLayout(bonusRow);
    layout->addStretch();
    return page;
}

QWidget *TFavForm::makeOwnTicketsPage()
{
    auto *page = new QWidget;
    label8_ = makeLabel(page, "Label8");
    label11_ = makeLabel(page, "Label11");
    label12_ = makeLabel(page, "Label12");
    label12_->hide();
    ownModel_ = new TicketListModel(&ownTickets_, this);
    ticketList2_ = new QListView(page);
    ticketList2_->setObjectName(QStringLiteral("TicketList2"));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(false);
    ticketList2_->setFont(font);
    ticketList2_->setUniformItemSizes(true);
    ticketList2_->setLayoutMode(QListView::Batched);
    ticketList2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ticketList2_->setSelectionMode(QAbstractItemView::SingleSelection);
    ticketList2_->setModel(ownModel_);
    ticketList2_->setMinimumWidth(QFontMetrics(font).horizontalAdvance(QString(42, u'0')) + 30);
    setHelpTopic(ticketList2_, ListsTopic);
    connect(ticketList2_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!syncing_)
            TicketList2Click();
    });

    auto *boxes = new QHBoxLayout;
    for (int k = 0; k < FavBoxes; ++k) {
        // The bonus box stands a little apart from the regular numbers.
        if (layout_.bonusBox && k == layout_.bonusBox - 1)
            boxes->addSpacing(12);
        QLineEdit *fav = makeBox(page, QStringLiteral("Fav%1").arg(k + 1), FavTopic);
        fav->installEventFilter(this);
        boxes->addWidget(fav);
        favs_.append(fav);
    }
    boxes->addStretch();

    saveButton2_ = makeDialogButton(page, "SaveButton2", tr("&Save"));
    printButton2_ = makeDialogButton(page, "PrintButton2", tr("&Print"));
    setHelpTopic(saveButton2_, SaveTopic);
    setHelpTopic(printButton2_, PrintTopic);
    saveButton2_->installEventFilter(this);
    connect(saveButton2_, &QPushButton::clicked, this, &TFavForm::SaveButton2Click);
    connect(printButton2_, &QPushButton::clicked, this, &TFavForm::PrintButton2Click);

    // Tab runs through the boxes to Save, which moves on to the next ticket.
    QWidget *previous = ticketList2_;
    for (QLineEdit *fav : std::as_const(favs_)) {
        setTabOrder(previous, fav);
        previous = fav;
    }
    setTabOrder(previous, saveButton2_);
    setTabOrder(saveButton2_, printButton2_);

    auto *side = new QVBoxLayout;
    side->addWidget(saveButton2_);
    side->addWidget(printButton2_);
    side->addStretch();
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(ticketList2_, 1);
    listRow->addLayout(side);
    auto *layout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    top->addWidget(label8_);
    top->addSpacing(24);
    top->addWidget(label11_);
    top->addStretch();
    layout->addLayout(top);
    layout->addLayout(boxes);
    layout->addWidget(label12_);
    layout->addLayout(listRow, 1);
    return page;
}

void TFavForm::NextBtnClick()
{
    const int page = currentPage();
    if (page == 0) {
        if (ownTicketsChosen()) {
            prepareOwnTickets();
        } else {
            showPage(1);
        }
    } else if (page == 1) {
        prepareFavorites();
    } else if (page == favoritesPage_) {
        makeWheelTickets();
    }
}

void TFavForm::PreviousBtnClick()
{
    const int page = currentPage();
    if (page == 1) {
        showPage(0);
        setNextEnabled(true);
    } else if (page == favoritesPage_) {
        emptyFavorites();
        showPage(1);
    } else if (page == ticketsPageIndex_) {
        showPage(favoritesPage_);
        setNextEnabled(true);
    } else if (page == ownPage_) {
        showPage(0);
        setNextEnabled(true);
        focusTicketCount();
    }
}

void TFavForm::prepareOwnTickets()
{
    for (int k = 0; k < FavBoxes; ++k) {
        favs_[k]->setVisible(k < layout_.boxes);
        favs_[k]->clear();
    }
    const int count = ticketCount();
    label8_->setText(QStringLiteral("%1 Tickets").arg(count));
    ownTickets_ = emptyFavoriteTickets(count);
    ownModel_->reset();
    selectTicket(0, false);
    showPage(ownPage_);
    setNextEnabled(false);
    favs_[0]->setFocus();
}

void TFavForm::selectTicket(int index, bool focus)
{
    current_ = index;
    {
        const QSignalBlocker block(ticketList2_->selectionModel());
        syncing_ = true;
        ticketList2_->setCurrentIndex(ownModel_->index(index, 0));
        syncing_ = false;
    }
    ticketList2_->scrollTo(ownModel_->index(index, 0));
    loadCurrent();
    if (focus)
        favs_[0]->setFocus();
}

void TFavForm::loadCurrent()
{
    label11_->setText(QStringLiteral("Ticket %1").arg(current_ + 1));
    const QStringList boxes = favoriteBoxesOfEntry(ownTickets_.value(current_), layout_);
    for (int k = 0; k < layout_.boxes; ++k)
        favs_[k]->setText(boxes.value(k));
    refusedBox_ = nullptr;
}

void TFavForm::TicketList2Click()
{
    const int row = ticketList2_->currentIndex().row();
    if (row < 0)
        return;
    current_ = row;
    loadCurrent();
    favs_[0]->setFocus();
}

void TFavForm::Fav1Exit()
{
    if (current_ < 0 || current_ >= ownTickets_.size())
        return;
    QStringList boxes;
    for (int k = 0; k < layout_.boxes; ++k)
        boxes.append(favs_[k]->text());
    int refused = -1;
    const std::optional<FavoriteEdit> edit = editFavoriteEntry(ownTickets_[current_], boxes, layout_, &refused);
    if (!edit) {
        refusedBox_ = favs_[refused];
        if (services().dialogs)
            services().dialogs->information(this, QStringLiteral("Please enter a number."));
        // Back to the box once the focus change that left it is over.
        QLineEdit *box = refusedBox_;
        QTimer::singleShot(0, box, [box] {
            box->setFocus();
            box->selectAll();
        });
        return;
    }
    refusedBox_ = nullptr;
    for (int k = 0; k < layout_.boxes; ++k) {
        if (favs_[k]->text() != edit->boxes[k])
            favs_[k]->setText(edit->boxes[k]);
    }
    ownTickets_[current_] = edit->entry;
    ownModel_->rowChanged(current_);
}

void TFavForm::SaveButton2Enter()
{
    // A refused box keeps the ticket until it is mended.
    if (refusedBox_ || current_ < 0 || current_ + 1 >= ownTickets_.size())
        return;
    selectTicket(current_ + 1, false);
    QLineEdit *first = favs_[0];
    QTimer::singleShot(0, first, [first] { first->setFocus(); });
}

bool TFavForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && currentPage() == ownPage_) {
        // Leaving for another window (a message, another program) is not leaving the box.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        const auto *box = qobject_cast<QLineEdit *>(watched);
        // While a refused box waits for the focus to come back, only leaving
        // it again is checked (every exit rebuilds the whole ticket).
        if (box && favs_.contains(box) && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && (!refusedBox_ || box == refusedBox_))
            Fav1Exit();
    }
    else if (event->type() == QEvent::FocusIn && watched == saveButton2_)
        SaveButton2Enter();
    return TicketMakerForm::eventFilter(watched, event);
}

void TFavForm::prepareFavorites()
{
    Wheel wheel;
    try {
        wheel = chosenWheel();
        if (wheel.totalNumbers > MostFavorites)
            throw FavoriteError(QStringLiteral("This wheel needs more than 50 favorite numbers."), 0);
    } catch (const FavoriteError &error) {
        if (services().dialogs)
            services().dialogs->information(this, error.message());
        return;
    } catch (const std::exception &error) {
        showError(QString::fromStdString(error.what()));
        return;
    }
    favoriteCount_ = wheel.totalNumbers;
    for (int i = 0; i < MostFavorites; ++i)
        edits_[i]->setVisible(i < favoriteCount_);
    label9_->setText(favoritesPrompt(favoriteCount_));
    const bool bonus = wheelTicketsHaveBonus(lottoInfo());
    label10_->setText(favoriteBonusPrompt(lottoInfo()));
    label10_->setVisible(bonus);
    bonusText_->setVisible(bonus);
    showPage(favoritesPage_);
    edits_[0]->setFocus();
}

void TFavForm::emptyFavorites()
{
    for (QLineEdit *edit : std::as_const(edits_)) {
        edit->clear();
        edit->hide();
    }
    bonusText_->clear();
    bonusText_->hide();
    label10_->hide();
}

void TFavForm::makeWheelTickets()
{
    QStringList favorites;
    for (int i = 0; i < favoriteCount_; ++i)
        favorites.append(edits_[i]->text());
    FavoriteWheelTickets made;
    try {
        const WaitCursor wait;
        wheel_ = chosenWheel();
        made = favoriteWheelTickets(lottoInfo(), wheel_, favorites, bonusText_->text());
    } catch (const FavoriteError &error) {
        if (services().dialogs)
            services().dialogs->information(this, error.message());
        QLineEdit *box = error.box() < 0 ? bonusText_ : edits_.value(error.box(), edits_[0]);
        box->setFocus();
        return;
    } catch (const std::exception &error) {
        showError(QString::fromStdString(error.what()));
        return;
    }
    ticketsPage_->setTickets(made.entries);
    ticketsPage_->showWheel(made.guarantee, made.playedText);
    setNextEnabled(false);
    showPage(ticketsPageIndex_);
}

void TFavForm::SaveButtonClick()
{
    saveTickets(ticketsPage_->shownEntries(), wheel_.numbersPerTicket);
}

void TFavForm::SaveButton2Click()
{
    saveTickets(ownTickets_, layout_.regular);
}

void TFavForm::PrintButtonClick()
{
    printTickets(ticketsPage_->report(&wheel_));
}

void TFavForm::PrintButton2Click()
{
    MadeTicketsReport input;
    input.kind = MadeTicketsReport::Kind::OwnTickets;
    input.bonusNote = label12_->isVisibleTo(this) ? label12_->text() : QString();
    input.entries = ownTickets_;
    printTickets(input);
}

} // namespace tallyvane
