#include "history/search_form.h"

#include "dialogs/print_options.h"
#include "history/print_drawing_list.h"
#include "lottery/drawing_file.h"
#include "lottery/drawing_state.h"
#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "platform/window_placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStyledItemDelegate>

#include <algorithm>

namespace tallyvane {

namespace {

constexpr int SearchHelpTopic = 132;
constexpr int SearchPageIndex = 0;
constexpr int ResultsPageIndex = 1;

// The boxes are named s1..s35, except the seventh, which has always been "S7".
QString boxName(int box)
{
    return box == 7 ? QStringLiteral("S7") : QStringLiteral("s%1").arg(box);
}

} // namespace

// Every row of ListBox1 as wide as its widest line plus one "X", so the
// horizontal scroll bar reaches the end of every line while the rows keep
// one size (a search may list a great many drawings).
class TSearchForm::LineWidthDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setWidth(int width) { width_ = width; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return QSize(std::max(size.width(), width_), size.height());
    }

private:
    int width_ = 0;
};

void openDrawingSearch(QWidget *parent, const UiServices &services, DrawingFileState &state,
                       const TPrintOptions &options)
{
    if (!state.table())
        return;
    const auto range = chosenDrawingRange(parent, services, options, state.totalDrawings());
    if (!range)
        return;
    TSearchForm form(services, state, *range, parent);
    form.exec();
}

TSearchForm::TSearchForm(const UiServices &services, const DrawingFileState &state, DrawingRange range,
                         QWidget *parent)
    : QDialog(parent), services_(services), state_(state), range_(range)
{
    setObjectName(QStringLiteral("SearchForm"));
    setWindowTitle(tr("Search Drawings"));
    setFont(dialogFont());
    setFixedSize(355, 262);

    if (const DbfTable *table = state_.table()) {
        const int p1 = table->fieldIndex(drawingFieldName(1));
        if (p1 >= 0)
            numberWidth_ = table->fields().at(p1).width;
    }

    notebook_ = new QStackedWidget(this);
    notebook_->setObjectName(QStringLiteral("Notebook1"));
    notebook_->setGeometry(0, 0, 355, 224);
    auto *searchPage = new QWidget(notebook_);
    searchPage->setObjectName(QStringLiteral("SearchPage"));
    auto *resultsPage = new QWidget(notebook_);
    resultsPage->setObjectName(QStringLiteral("ResultsPage"));
    notebook_->addWidget(searchPage);
    notebook_->addWidget(resultsPage);
    buildSearchPage(searchPage);
    buildResultsPage(resultsPage);

    previousBtn_ = makeButton(this, "PreviousBtn", tr("Previous"), QRect(8, 230, 75, 25));
    previousBtn_->setEnabled(false);
    nextBtn_ = makeButton(this, "NextBtn", tr("Next"), QRect(94, 230, 75, 25));
    nextBtn_->setDefault(true);
    auto *closeBtn = makeButton(this, "BitBtn1", tr("&Close"), QRect(186, 230, 75, 25));
    auto *helpBtn = makeButton(this, "BitBtn2", tr("Help"), QRect(272, 230, 75, 25));
    for (QPushButton *button : {previousBtn_, closeBtn, helpBtn})
        button->setAutoDefault(false);
    connect(previousBtn_, &QPushButton::clicked, this, &TSearchForm::PreviousBtnClick);
    connect(nextBtn_, &QPushButton::clicked, this, &TSearchForm::NextBtnClick);
    // Esc closes the window the same way (QDialog rejects on Esc).
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpBtn, &QPushButton::clicked, this, &TSearchForm::HelpBtnClick);

    const TLottoInfo &info = state_.lottoInfo();
    includeBonus_->setVisible(info.BonusNumbers > 0);
    includeBonus_->setChecked(false);

    setHelpTopic(this, SearchHelpTopic);
    installHelpKey(this, services_.help);
    new WindowPlacement(this, services_.settings, QStringLiteral("TSearchForm"));
}

void TSearchForm::buildSearchPage(QWidget *page)
{
    auto *group = new QGroupBox(tr("Numbers to Use in Search"), page);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(8, 6, 339, 150);
    for (int box = 1; box <= SearchNumberBoxes; ++box) {
        const int row = (box - 1) / 7;
        const int column = (box - 1) % 7;
        auto *edit = new QLineEdit(group);
        edit->setObjectName(boxName(box));
        edit->setGeometry(18 + 44 * column, 24 + 24 * row, 34, 21);
        edit->setMaxLength(SearchNumberLength);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this, box] { numberChange(box); });
        boxes_[size_t(box - 1)] = edit;
    }

    minimumHits_ = new SpinEdit(page);
    minimumHits_->setObjectName(QStringLiteral("SpinEdit1"));
    minimumHits_->setGeometry(240, 164, 52, 22);
    minimumHits_->setRange(1, MaxDrawingFields);
    minimumHits_->setValue(3);
    minimumHits_->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    auto *minimumLabel = new QLabel(tr("Minimum number of hits per ticket:"), page);
    minimumLabel->setObjectName(QStringLiteral("Label1"));
    minimumLabel->setGeometry(8, 164, 228, 22);
    minimumLabel->setBuddy(minimumHits_);

    includeBonus_ = new QCheckBox(tr("Include Bonus Numbers in Search"), page);
    includeBonus_->setObjectName(QStringLiteral("IncludeBonus"));
    includeBonus_->setGeometry(8, 194, 300, 20);
}

void TSearchForm::buildResultsPage(QWidget *page)
{
    listBox_ = new QListWidget(page);
    listBox_->setObjectName(QStringLiteral("ListBox1"));
    listBox_->setGeometry(8, 8, 339, 150);
    listBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listBox_->setUniformItemSizes(true);
    listBox_->setWordWrap(false);
    lineWidth_ = new LineWidthDelegate(listBox_);
    listBox_->setItemDelegate(lineWidth_);

    numbersLabel_ = new QLabel(page);
    numbersLabel_->setObjectName(QStringLiteral("NumbersLabel"));
    numbersLabel_->setGeometry(8, 162, 281, 40);
    numbersLabel_->setWordWrap(true);
    numbersLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    drawingsLabel_ = new QLabel(page);
    drawingsLabel_->setObjectName(QStringLiteral("DrawingsLabel"));
    drawingsLabel_->setGeometry(8, 204, 281, 18);

    auto *printButton = makeButton(page, "PrintButton", tr("&Print"), QRect(294, 168, 53, 25));
    printButton->setAutoDefault(false);
    connect(printButton, &QPushButton::clicked, this, &TSearchForm::PrintButtonClick);
}

void TSearchForm::FormActivate()
{
    boxes_[0]->setFocus();
}

void TSearchForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

bool TSearchForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto found = std::find(boxes_.begin(), boxes_.end(), watched);
        if (found != boxes_.end())
            numberExit(int(found - boxes_.begin()) + 1);
    }
    return QDialog::eventFilter(watched, event);
}

void TSearchForm::numberChange(int box)
{
    // Only typing moves on: the leading zero added when a box is left must
    // not pull the focus away from where the player went.
    if (boxes_[size_t(box - 1)]->text().size() != numberWidth_)
        return;
    QWidget *next = box < SearchNumberBoxes ? static_cast<QWidget *>(boxes_[size_t(box)]) : minimumHits_;
    next->setFocus(Qt::TabFocusReason);
}

void TSearchForm::numberExit(int box)
{
    QLineEdit *edit = boxes_[size_t(box - 1)];
    if (numberWidth_ == 2 && edit->text().size() == 1)
        edit->setText(QLatin1Char('0') + edit->text());
}

void TSearchForm::NextBtnClick()
{
    if (notebook_->currentIndex() != SearchPageIndex)
        return;
    // Enter presses Next without leaving the box being typed in.
    const auto focused = std::find(boxes_.begin(), boxes_.end(), focusWidget());
    if (focused != boxes_.end())
        numberExit(int(focused - boxes_.begin()) + 1);
    minimumHits_->takeTypedValue();

    {
        const WaitCursor wait;
        DrawingSearch search;
        for (QLineEdit *edit : boxes_) {
            const QString number = searchNumberOf(edit->text());
            if (!number.isEmpty())
                search.numbers << number;
        }
        search.minimumHits = minimumHits_->value();
        search.includeBonus = state_.lottoInfo().BonusNumbers > 0 && includeBonus_->isChecked();
        search.range = range_;
        numbersLabel_->setText(searchNumbersText(search.numbers));
        drawingsLabel_->setText(searchDrawingsText(range_));
        const DbfTable *table = state_.table();
        lines_ = table ? searchDrawings(*table, state_.lottoInfo(), search) : QStringList();
        showLines();
    }

    notebook_->setCurrentIndex(ResultsPageIndex);
    previousBtn_->setEnabled(true);
    nextBtn_->setEnabled(false);
    listBox_->setFocus();
}

void TSearchForm::showLines()
{
    listBox_->clear();
    // Lines differ by whole numbers of hits, so only the longest few can be
    // the widest; measuring those is enough and keeps a long list quick.
    qsizetype longest = 0;
    for (const QString &line : std::as_const(lines_))
        longest = std::max(longest, line.size());
    const QFontMetrics metrics(listBox_->font());
    int widest = 0;
    for (const QString &line : std::as_const(lines_))
        if (line.size() + 3 >= longest)
            widest = std::max(widest, metrics.horizontalAdvance(line));
    lineWidth_->setWidth(lines_.isEmpty() ? 0 : widest + metrics.horizontalAdvance(QLatin1Char('X')));
    listBox_->addItems(lines_);
}

void TSearchForm::PreviousBtnClick()
{
    if (notebook_->currentIndex() != ResultsPageIndex)
        return;
    notebook_->setCurrentIndex(SearchPageIndex);
    previousBtn_->setEnabled(false);
    nextBtn_->setEnabled(true);
}

void TSearchForm::PrintButtonClick()
{
    if (services_.reports)
        services_.reports->run(
            this, searchListReport(state_.lottoInfo(), numbersLabel_->text(), drawingsLabel_->text(), lines_));
}

void TSearchForm::HelpBtnClick()
{
    if (services_.help)
        services_.help->showTopic(ProgramHelpFile, SearchHelpTopic);
}

} // namespace tallyvane
