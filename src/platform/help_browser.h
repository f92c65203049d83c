#pragma once

#include "platform/help_service.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

class QDialog;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextBrowser;
class QWidget;

namespace tallyvane {

// One entry of a help file's index: a keyword and the page it opens, with
// the place on it when it names one ("qrc:/help/options.html#hot-cutoff").
struct HelpKeyword {
    QString keyword;
    QString page;

    bool operator==(const HelpKeyword &) const = default;
};

// Where the pages of a help file are: its contents page, the page of each
// numbered topic (several topics may share a page) and its index of
// keywords. Pages are resource URLs ("qrc:/help/main_window.html").
struct HelpBook {
    QString contents;
    QHash<int, QString> topics;
    QList<HelpKeyword> index;
};
using HelpCatalog = QHash<QString, HelpBook>; // by help file name, lower case

// The page a topic of a help file opens: its own, else the book's contents;
// "" for an unknown help file.
QString helpPageFor(const HelpCatalog &catalog, const QString &helpFile, int topic);

// The program's help viewer: one window over pages shipped with the program,
// raised above whatever modal dialog asked for it, with the index of the help
// file shown beside the page: typing filters the keywords, Enter or a click
// opens the page of the one selected. Web pages go to the desktop's browser.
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
    void buildWindow();
    void showPage(const QString &helpFile, const QString &page);
    void fillIndex(const QList<HelpKeyword> &index);
    void filterIndex(const QString &text);
    void openKeyword(const QListWidgetItem *item);

    HelpCatalog catalog_;
    QPointer<QDialog> window_;
    QTextBrowser *browser_ = nullptr;
    QWidget *indexPane_ = nullptr;
    QLineEdit *indexFilter_ = nullptr;
    QListWidget *index_ = nullptr;
    QPushButton *indexButton_ = nullptr;
    QString book_;     // the help file last shown, lower case
    QString contents_; // its contents page
};

} // namespace tallyvane
