#include "lottery/open_form.h"

#include "lottery/drawing_file_host.h"
#include "lottery/open_catalog.h"
#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "platform/program_folders.h"
#include "platform/window_placement.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace tallyvane {

namespace {

const QString LotterySetting = QStringLiteral("Lottery");

QListWidget *listBox(QWidget *parent, const char *name, int topic, const QRect &geometry)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(geometry);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    setHelpTopic(list, topic);
    return list;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text, int topic, const QRect &geometry)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    setHelpTopic(box, topic);
    return box;
}

// Wide enough for the longest game of the catalogue beside a vertical scroll
// bar, so no entry is cut; remembered games may still be longer.
int lotteryListWidth(const QListWidget *list)
{
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (const QStringList *places : {&catalogueStates(), &catalogueCountries()})
        for (const QString &place : *places)
            for (const QString &entry : catalogueEntries(place))
                widest = std::max(widest, metrics.horizontalAdvance(entry));
    const QStyle *style = list->style();
    // An item's text keeps the focus frame's margin and one pixel on each side.
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    return widest + 2 * textMargin + 2 * list->frameWidth()
        + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
}

} // namespace

TOpenForm::TOpenForm(const UiServices &services, DrawingFileHost &host, QWidget *parent)
    : QDialog(parent), services_(services), host_(host)
{
    setObjectName(QStringLiteral("OpenForm"));
    setFont(dialogFont());
    setWindowTitle(tr("Open Drawing File"));

    stateList_ = listBox(this, "StateList", 184, QRect(8, 24, 140, 150));
    auto *stateLabel = new QLabel(tr("State or Country:"), this);
    stateLabel->setGeometry(8, 4, 140, 18);
    stateLabel->setBuddy(stateList_);

    lotteryList_ = listBox(this, "LotteryList", 185, QRect(156, 24, 180, 150));
    lotteryList_->resize(std::max(180, lotteryListWidth(lotteryList_)), 150);
    auto *lotteryLabel = new QLabel(tr("Lottery:"), this);
    lotteryLabel->setGeometry(156, 4, lotteryList_->width(), 18);
    lotteryLabel->setBuddy(lotteryList_);
    // The buttons stand 8 pixels right of the list, the window's edge 9 beyond them.
    const int buttonsLeft = lotteryList_->geometry().right() + 1 + 8;
    setFixedSize(buttonsLeft + 75 + 9, 233);

    unitedStates_ = checkBox(this, "UnitedStates", tr("United States"), 186, QRect(8, 180, 140, 20));
    autoload_ = checkBox(this, "Autoload", tr("Automatically load selected lottery at startup"), 187,
                         QRect(8, 206, 330, 20));

    const DialogButtons buttons = makeOkCancelHelp(this, QPoint(buttonsLeft, 24), 0);
    buttons.cancel->move(buttonsLeft, 56);
    buttons.help->move(buttonsLeft, 88);
    setHelpTopic(buttons.ok, 189);
    setHelpTopic(buttons.cancel, 190);
    // OK tries to open and then always closes the dialog.
    disconnect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.ok, &QPushButton::clicked, this, [this] {
        OKBtnClick();
        accept();
    });
    connect(buttons.help, &QPushButton::clicked, this, &TOpenForm::HelpBtnClick);
    browseButton_ = makeButton(this, "BrowseButton", tr("Browse..."), QRect(buttonsLeft, 136, 75, 25));
    browseButton_->setAutoDefault(false);
    setHelpTopic(browseButton_, 188);
    connect(browseButton_, &QPushButton::clicked, this, &TOpenForm::BrowseButtonClick);

    connect(unitedStates_, &QCheckBox::clicked, this, &TOpenForm::UnitedStatesClick);
    connect(stateList_, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_)
            StateListClick();
    });
    // A double click on a game is the same as choosing it and pressing OK.
    connect(lotteryList_, &QListWidget::itemDoubleClicked, buttons.ok, &QPushButton::click);

    setHelpTopic(this, 121);
    installHelpKey(this, services_.help);
    new WindowPlacement(this, services_.settings, QStringLiteral("TOpenForm"));
    FormActivate();
}

void TOpenForm::FormActivate()
{
    autoload_->setChecked(false);
    unitedStates_->setChecked(true);
    fillStateList();
    fillLotteryList();
    stateList_->setFocus();
}

void TOpenForm::UnitedStatesClick()
{
    fillStateList();
    fillLotteryList();
}

void TOpenForm::StateListClick()
{
    fillLotteryList();
}

void TOpenForm::fillStateList()
{
    filling_ = true;
    stateList_->clear();
    const bool states = unitedStates_->isChecked();
    stateList_->addItems(states ? catalogueStates() : catalogueCountries());
    stateList_->setCurrentRow(states ? catalogueStates().indexOf(QStringLiteral("Arizona")) : 0);
    filling_ = false;
}

bool TOpenForm::showingOther() const
{
    return !unitedStates_->isChecked() && stateList_->currentItem()
        && stateList_->currentItem()->text() == CatalogueOther;
}

void TOpenForm::fillLotteryList()
{
    lotteryList_->clear();
    const QListWidgetItem *place = stateList_->currentItem();
    if (!place)
        return;
    lotteryList_->addItems(showingOther() ? userGameLines(host_.mainSettings()) : catalogueEntries(place->text()));
    // The whole entry as a tip too, for a remembered game longer than the list.
    for (int row = 0; row < lotteryList_->count(); ++row) {
        QListWidgetItem *item = lotteryList_->item(row);
        if (!item->text().trimmed().isEmpty())
            item->setToolTip(item->text());
    }
    if (lotteryList_->count() > 0)
        lotteryList_->setCurrentRow(0);
}

QString TOpenForm::selectedTableName() const
{
    const int row = lotteryList_->currentRow();
    if (row < 0)
        return {};
    if (showingOther())
        return userGameTableName(host_.mainSettings(), row + 1);
    return catalogueTableName(lotteryList_->item(row)->text());
}

void TOpenForm::storeAutoload(const QString &name)
{
    if (autoload_->isChecked())
        host_.mainSettings().setValue(LotterySetting, name);
}

void TOpenForm::OKBtnClick()
{
    const QString name = selectedTableName();
    // An empty remembered-game slot: nothing to open and nothing to say.
    if (name == QLatin1String(".DBF"))
        return;
    if (name.isEmpty()) {
        // A place without games names no file at all.
        services_.dialogs->information(this, openDialogMissingFileMessage(name));
        return;
    }
    if (host_.openChosenDrawingFile(name, openDialogMissingFileMessage))
        storeAutoload(name);
}

void TOpenForm::BrowseButtonClick()
{
    const QString dataDir = host_.drawingFile().dataDir();
    FileDialogOptions options;
    options.title = tr("Open");
    options.directory = dataDir;
    options.fileName = QStringLiteral("*.dbf");
    options.filter = QStringLiteral("Lotto Data Files (*.DBF)|*.dbf");
    const QString chosen = services_.dialogs->openFile(this, options);
    if (chosen.isEmpty())
        return;

    // The table is always the data folder's, whatever folder was browsed.
    const QString name = bareFileName(chosen);
    if (!host_.openBrowsedDrawingFile(name, openDialogMissingFileMessage))
        return; // the player can browse again or choose from the lists
    storeAutoload(name);
    accept();
}

void TOpenForm::HelpBtnClick()
{
    services_.help->showTopic(ProgramHelpFile, 121);
}

} // namespace tallyvane
