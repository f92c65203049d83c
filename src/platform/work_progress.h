#pragma once

#include <QProgressDialog>
#include <QString>

#include <functional>

class QWidget;

namespace tallyvane {

// Long work done on the window's own thread (an import, a download, a count
// over a large history): a progress window with Cancel that shows only once
// the work has taken half a second, so short work never flashes one. The
// window is modal, so moving the bar lets the events through and Cancel is
// seen.
class WorkProgress {
public:
    WorkProgress(QWidget *parent, const QString &title, const QString &text, const QString &objectName);

    // `done` of `total`; a busy bar while the total is not known (0 or
    // less). False once the player has cancelled.
    bool report(qint64 done, qint64 total);
    std::function<bool(qint64 done, qint64 total)> callback()
    {
        return [this](qint64 done, qint64 total) { return report(done, total); };
    }

    // Out of the way of a question asked before the work goes on; the timer
    // that would show the window again while the question waits is stopped.
    void hide();

private:
    static constexpr int Steps = 1000;
    static constexpr int ShowAfterMs = 500;
    QProgressDialog dialog_;
};

} // namespace tallyvane
