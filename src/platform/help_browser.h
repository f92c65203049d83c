#pragma once

#include "platform/help_service.h"

#include <QHash>
#include <QPointer>
#include <QString>

class QDialog;
class QTextBrowser;

namespace tallyvane {

// Where the pages of a help file are: its contents page and the page of each
// numbered topic (several topics may share a page). Pages are resource URLs
// ("qrc:/help/main_window.html").
struct HelpBook {
    QString contents;
    QHash<int, QString> topics;
};
using HelpCatalog = QHash<QString, HelpBook>; // by help file name, lower case

// The page a topic of a help file opens: its own, else the book's contents;
// "" for an unknown help file.
QString helpPageFor(const HelpCatalog &catalog, const QString &helpFile, int topic);

// The program's help viewer: one window over pages shipped with the program,
// raised above whatever modal dialog asked for it. Web pages go to the
// desktop's browser.
class HelpBrowser final : public HelpService {
public:
    explicit HelpBrowser(HelpCatalog catalog);
    ~HelpBrowser() override;

    void showTopic(const QString &helpFile, int topic) override;
    void showContents(const QString &helpFile) override;
    bool openWebPage(const QUrl &url) override;

    // The window, once a page has been shown.
    QDialog *window() const;

private:
    void showPage(const QString &helpFile, const QString &page);

    HelpCatalog catalog_;
    QPointer<QDialog> window_;
    QTextBrowser *browser_ = nullptr;
    QString contents_; // of the help file last shown
};

} // namespace tallyvane
