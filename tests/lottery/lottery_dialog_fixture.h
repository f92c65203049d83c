#pragma once

// The main window as the program makes it, over scripted seams, for driving
// the lottery info and Open Drawing File dialogs as a player would.

#include "app/main_form.h"
#include "app/main_settings.h"
#include "app/print_options.h"
#include "app/window_openers.h"
#include "stats/bonus_form.h"
#include "support/test_support.h"
#include "support/ui_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace tallyvane::test {

class LotteryDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture_.home.isValid());
        fixture_.services(); // makes the data folder
    }
    void TearDown() override { form_.reset(); }

    QString dataDir() { return fixture_.home.filePath(QStringLiteral("data")); }
    QString dataFile(const QString &name) { return QDir(dataDir()).filePath(name); }
    GroupKeyValueStore mainSettings() { return GroupKeyValueStore(fixture_.settings, MainFormSettings::Group); }

    TMainForm &start()
    {
        form_ = std::make_unique<TMainForm>(fixture_.services(), QStringList());
        DrawingFileState &state = form_->state();
        auto *printOptions = new TPrintOptions(
            form_->services(), [&state] { return state.table() ? state.table()->count() : 0; }, form_.get());
        form_->attachSharedDialogs(printOptions, new TBonusForm(form_->services(), form_.get()));
        registerWindowOpeners(*form_);
        form_->FormActivate();
        return *form_;
    }

    void makeFile(const QString &code, const TLottoInfo &info, int drawings = 3)
    {
        makeDrawingFile(dataDir(), code, info, dailyDrawings(info, drawings));
    }
    // Makes `code` and opens it as the program's current file.
    void openFile(const QString &code, const TLottoInfo &info)
    {
        makeFile(code, info);
        ASSERT_TRUE(form_->openChosenDrawingFile(code + QStringLiteral(".DBF"), [](const QString &n) { return n; }));
    }

    QString panel(const char *name) { return form_->findChild<QLabel *>(QString::fromLatin1(name))->text(); }
    QStringList recentFiles()
    {
        QStringList entries;
        for (QAction *item : form_->findChild<QMenu *>(QStringLiteral("FileMenu"))->actions())
            if (item->objectName().startsWith(QLatin1String("RecentFile")) && !item->isSeparator())
                entries << item->text();
        return entries;
    }
    bool hitSequenceEnabled() { return form_->action(QStringLiteral("HitSequence1"))->isEnabled(); }

    template <typename T>
    static T *child(QWidget *parent, const char *name)
    {
        auto *widget = parent->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // As the player picks an entry: the selection changes and the choice is reported.
    static void choose(QComboBox *combo, const QString &text)
    {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << qPrintable(text);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    UiFixture fixture_;
    std::unique_ptr<TMainForm> form_;
};

// Runs `step` on the next modal dialog once it is showing.
inline void whenModal(std::function<void(QWidget *)> step)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            step(modal);
        }
    });
    timer->start();
}

} // namespace tallyvane::test
