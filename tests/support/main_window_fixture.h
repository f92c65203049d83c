#pragma once

// The main window as the program makes it at start, over scripted seams, for
// tests that drive it and the windows its commands open. Test targets using it
// link tallyvane_app.

#include "app/main_form.h"
#include "app/main_settings.h"
#include "app/window_openers.h"
#include "dialogs/print_options.h"
#include "stats/bonus_form.h"
#include "support/test_support.h"
#include "support/ui_test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <functional>
#include <memory>

namespace tallyvane::test {

// The question the ticket-making windows ask before they offer the filters.
inline const QString EliminateQuestion =
    QStringLiteral("Would you like to eliminate unlikely tickets by applying filters to the tickets?");

// Powerball as the ticket-making windows' tests play it: 6 of 59, one bonus of 35.
inline TLottoInfo powerballGame()
{
    TLottoInfo info = lottoGame(6, 59, 1, 35);
    info.GameType = 8;
    info.Description = QStringLiteral("Powerball");
    return info;
}

class MainWindowTest : public testing::Test {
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

    // The windows as the program makes them at start, over the fixture's seams.
    TMainForm &start(const QStringList &arguments = {})
    {
        form_ = std::make_unique<TMainForm>(fixture_.services(), arguments);
        DrawingFileState &state = form_->state();
        auto *printOptions = new TPrintOptions(
            form_->services(), [&state] { return state.table() ? state.table()->count() : 0; }, form_.get());
        form_->attachSharedDialogs(printOptions, new TBonusForm(form_->services(), form_.get()));
        registerWindowOpeners(*form_);
        beforeActivation(*form_);
        form_->FormActivate();
        return *form_;
    }
    // Closes the window as Exit does and starts a new run over the same settings.
    TMainForm &restart(const QStringList &arguments = {})
    {
        form_->close();
        return start(arguments);
    }
    // Runs after the windows are registered and before start-up opens a file.
    virtual void beforeActivation(TMainForm &) {}

    void makeFile(const QString &code, const TLottoInfo &info, int drawings = 3)
    {
        makeDrawingFile(dataDir(), code, info, dailyDrawings(info, drawings));
    }

    QString panel(const char *name) { return form_->findChild<QLabel *>(QString::fromLatin1(name))->text(); }
    QStringList recentMenu()
    {
        QStringList entries;
        for (QAction *item : form_->findChild<QMenu *>(QStringLiteral("FileMenu"))->actions())
            if (item->objectName().startsWith(QLatin1String("RecentFile")) && !item->isSeparator())
                entries << item->text();
        return entries;
    }

    template <typename T>
    static T *child(QWidget *parent, const char *name)
    {
        auto *widget = parent->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Triggers the main window's `command` with `path` answered in its file
    // dialog; `act` runs in the modal window of type T that opens, which is
    // closed afterwards. False when no such window opened.
    template <typename T>
    bool runOnFile(const char *command, const QString &path, const std::function<void(T &)> &act)
    {
        bool opened = false;
        fixture_.dialogs.fileAnswers.enqueue(path);
        whenModal([&](QWidget *window) {
            auto *form = qobject_cast<T *>(window);
            ASSERT_NE(form, nullptr);
            opened = true;
            form->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(form));
            act(*form);
            form->close();
        });
        form_->findChild<QAction *>(QString::fromLatin1(command))->trigger();
        return opened;
    }

    UiFixture fixture_;
    std::unique_ptr<TMainForm> form_;
};

} // namespace tallyvane::test
