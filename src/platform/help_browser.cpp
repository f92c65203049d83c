#include "platform/help_browser.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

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

void HelpBrowser::showPage(const QString &helpFile, const QString &page)
{
    if (page.isEmpty())
        return;
    contents_ = helpPageFor(catalog_, helpFile, -1);
    if (!window_) {
        window_ = new QDialog(nullptr, Qt::Window);
        window_->setObjectName(QStringLiteral("HelpWindow"));
        window_->setWindowTitle(QStringLiteral("Tallyvane Help"));
        window_->resize(640, 560);

        browser_ = new QTextBrowser(window_);
        browser_->setObjectName(QStringLiteral("HelpText"));
        browser_->setOpenExternalLinks(true);

        auto *contents = new QPushButton(QStringLiteral("&Contents"), window_);
        auto *back = new QPushButton(QStringLiteral("&Back"), window_);
        auto *forward = new QPushButton(QStringLiteral("&Forward"), window_);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, window_);
        back->setEnabled(false);
        forward->setEnabled(false);

        auto *row = new QHBoxLayout;
        row->addWidget(contents);
        row->addWidget(back);
        row->addWidget(forward);
        row->addStretch();
        row->addWidget(buttons);
        auto *layout = new QVBoxLayout(window_);
        layout->addLayout(row);
        layout->addWidget(browser_);

        QObject::connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
        QObject::connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
        QObject::connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
        QObject::connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
        QObject::connect(contents, &QPushButton::clicked, browser_,
                         [this] { browser_->setSource(QUrl(contents_)); });
        QObject::connect(buttons, &QDialogButtonBox::rejected, window_.data(), &QDialog::close);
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
