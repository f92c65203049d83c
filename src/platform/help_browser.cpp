#include "platform/help_browser.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace tallyvane {

QString helpPageFor(const HelpCatalog &catalog, const QString &helpFile, int topic)
{
    const auto book = catalog.constFind(helpFile.toLower());
    if (book == catalog.cend())
        return {};
    return book->topics.value(topic, book->contents);
}

HelpBrowser::HelpBrowser(HelpCatalog catalog) : catalog_(std::move(catalog)) {}

HelpBrowser::~HelpBrowser()
{
    delete window_;
}

QDialog *HelpBrowser::window() const
{
    return window_.data();
}

void HelpBrowser::showTopic(const QString &helpFile, int topic)
{
    showPage(helpFile, helpPageFor(catalog_, helpFile, topic));
}

void HelpBrowser::showContents(const QString &helpFile)
{
    showPage(helpFile, helpPageFor(catalog_, helpFile, -1));
}

bool HelpBrowser::openWebPage(const QUrl &url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

namespace {

// The keys of the index: typing anywhere in it goes to the filter field, the
// arrow keys in the field move through the list, Enter opens the selected
// keyword's page (and never reaches the window's buttons).
class IndexKeys final : public QObject {
public:
    IndexKeys(QLineEdit *filter, QListWidget *list, std::function<void()> open, QObject *parent)
        : QObject(parent), filter_(filter), list_(list), open_(std::move(open))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            open_();
            return true;
        }
        if (watched == filter_) {
            switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                QCoreApplication::sendEvent(list_, event);
                return true;
            default:
                return false;
            }
        }
        const bool typing = key->key() == Qt::Key_Backspace
            || (!key->text().isEmpty() && key->text().at(0).isPrint()
                && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
        if (watched == list_ && typing) {
            // Typing goes on from what the field holds.
            filter_->setFocus(Qt::OtherFocusReason);
            QCoreApplication::sendEvent(filter_, event);
            return true;
        }
        return false;
    }

private:
    QLineEdit *filter_;
    QListWidget *list_;
    std::function<void()> open_;
};

QPushButton *windowButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    // Enter opens a keyword or follows a link; it never presses a button by itself.
    button->setAutoDefault(false);
    return button;
}

} // namespace

void HelpBrowser::buildWindow()
{
    window_ = new QDialog(nullptr, Qt::Window);
    window_->setObjectName(QStringLiteral("HelpWindow"));
    window_->setWindowTitle(QStringLiteral("Tallyvane Help"));
    window_->resize(860, 560);

    browser_ = new QTextBrowser(window_);
    browser_->setObjectName(QStringLiteral("HelpText"));
    browser_->setOpenExternalLinks(true);

    indexPane_ = new QWidget(window_);
    indexFilter_ = new QLineEdit(indexPane_);
    indexFilter_->setObjectName(QStringLiteral("HelpIndexFilter"));
    indexFilter_->setPlaceholderText(QStringLiteral("Type a word to find"));
    indexFilter_->setClearButtonEnabled(true);
    index_ = new QListWidget(indexPane_);
    index_->setObjectName(QStringLiteral("HelpIndex"));
    // Long keywords (a message's opening words) wrap instead of being cut.
    index_->setWordWrap(true);
    index_->setResizeMode(QListView::Adjust);
    index_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *indexLabel = new QLabel(QStringLiteral("Index"), indexPane_);
    auto *indexLayout = new QVBoxLayout(indexPane_);
    indexLayout->setContentsMargins(0, 0, 0, 0);
    indexLayout->addWidget(indexLabel);
    indexLayout->addWidget(indexFilter_);
    indexLayout->addWidget(index_);

    auto *splitter = new QSplitter(window_);
    splitter->addWidget(indexPane_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 620});
    splitter->setChildrenCollapsible(false);

    auto *contents = windowButton(QStringLiteral("&Contents"), window_);
    indexButton_ = windowButton(QStringLiteral("&Index"), window_);
    auto *back = windowButton(QStringLiteral("&Back"), window_);
    auto *forward = windowButton(QStringLiteral("&Forward"), window_);
    auto *close = windowButton(QStringLiteral("Close"), window_);
    back->setEnabled(false);
    forward->setEnabled(false);

    auto *row = new QHBoxLayout;
    row->addWidget(contents);
    row->addWidget(indexButton_);
    row->addWidget(back);
    row->addWidget(forward);
    row->addStretch();
    row->addWidget(close);
    auto *layout = new QVBoxLayout(window_);
    layout->addLayout(row);
    layout->addWidget(splitter, 1);

    QObject::connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    QObject::connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    QObject::connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    QObject::connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    QObject::connect(contents, &QPushButton::clicked, browser_, [this] { browser_->setSource(QUrl(contents_)); });
    QObject::connect(indexButton_, &QPushButton::clicked, indexFilter_, [this] {
        indexFilter_->setFocus(Qt::ShortcutFocusReason);
        indexFilter_->selectAll();
    });
    QObject::connect(close, &QPushButton::clicked, window_.data(), &QDialog::close);
    QObject::connect(indexFilter_, &QLineEdit::textChanged, index_, [this](const QString &text) { filterIndex(text); });
    QObject::connect(index_, &QListWidget::itemClicked, index_,
                     [this](const QListWidgetItem *item) { openKeyword(item); });
    QObject::connect(index_, &QListWidget::itemActivated, index_,
                     [this](const QListWidgetItem *item) { openKeyword(item); });
    auto *keys = new IndexKeys(indexFilter_, index_, [this] { openKeyword(index_->currentItem()); }, window_);
    indexFilter_->installEventFilter(keys);
    index_->installEventFilter(keys);
}

void HelpBrowser::fillIndex(const QList<HelpKeyword> &index)
{
    QList<HelpKeyword> sorted = index;
    std::stable_sort(sorted.begin(), sorted.end(), [](const HelpKeyword &a, const HelpKeyword &b) {
        return QString::compare(a.keyword, b.keyword, Qt::CaseInsensitive) < 0;
    });
    index_->clear();
    for (const HelpKeyword &entry : std::as_const(sorted)) {
        auto *item = new QListWidgetItem(entry.keyword, index_);
        item->setData(Qt::UserRole, entry.page);
    }
    indexFilter_->clear();
    filterIndex(QString());
    // A help file without an index shows its pages alone.
    indexPane_->setVisible(!index.isEmpty());
    indexButton_->setVisible(!index.isEmpty());
}

void HelpBrowser::filterIndex(const QString &text)
{
    const QString wanted = text.trimmed();
    QListWidgetItem *first = nullptr;
    QListWidgetItem *beginning = nullptr;
    for (int row = 0; row < index_->count(); ++row) {
        QListWidgetItem *item = index_->item(row);
        const bool shown = item->text().contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (!shown)
            continue;
        if (!first)
            first = item;
        if (!beginning && item->text().startsWith(wanted, Qt::CaseInsensitive))
            beginning = item;
    }
    // A keyword that starts with the typed word comes before one that only holds it.
    QListWidgetItem *current = beginning ? beginning : first;
    index_->setCurrentItem(current);
    if (current)
        index_->scrollToItem(current);
}

void HelpBrowser::openKeyword(const QListWidgetItem *item)
{
    if (!item || item->isHidden())
        return;
    // A click can be an activation too; the page goes into the history once.
    const QUrl page(item->data(Qt::UserRole).toString());
    if (browser_->source() != page)
        browser_->setSource(page);
}

void HelpBrowser::showPage(const QString &helpFile, const QString &page)
{
    if (page.isEmpty())
        return;
    if (!window_)
        buildWindow();
    const QString book = helpFile.toLower();
    if (book != book_) {
        book_ = book;
        contents_ = helpPageFor(catalog_, helpFile, -1);
        fillIndex(catalog_.value(book).index);
    }
    browser_->setSource(QUrl(page));
    // Asked from a modal dialog, the help must sit above it and be usable
    // while it is open; asked from the main window, it leaves that usable.
    const Qt::WindowModality modality = QApplication::activeModalWidget() && QApplication::activeModalWidget() != window_
        ? Qt::ApplicationModal
        : Qt::NonModal;
    if (window_->windowModality() != modality) {
        window_->hide();
        window_->setWindowModality(modality);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

} // namespace tallyvane
