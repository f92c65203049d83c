#pragma once

// The main window for driving the lottery info and Open Drawing File dialogs
// as a player would.

#include "support/main_window_fixture.h"

#include <QComboBox>
#include <QToolButton>

namespace tallyvane::test {

class LotteryDialogTest : public MainWindowTest {
protected:
    // Makes `code` and opens it as the program's current file.
    void openFile(const QString &code, const TLottoInfo &info)
    {
        makeFile(code, info);
        ASSERT_TRUE(form_->openChosenDrawingFile(code + QStringLiteral(".DBF"), [](const QString &n) { return n; }));
    }

    bool hitSequenceEnabled() { return form_->action(QStringLiteral("HitSequence1"))->isEnabled(); }

    // As the player picks an entry: the selection changes and the choice is reported.
    static void choose(QComboBox *combo, const QString &text)
    {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << qPrintable(text);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
};

} // namespace tallyvane::test
