#include "platform/work_progress.h"

#include <algorithm>

namespace tallyvane {

WorkProgress::WorkProgress(QWidget *parent, const QString &title, const QString &text, const QString &objectName)
    : dialog_(text, QStringLiteral("Cancel"), 0, Steps, parent)
{
    dialog_.setObjectName(objectName);
    dialog_.setWindowTitle(title);
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
    dialog_.setMinimumDuration(ShowAfterMs);
    dialog_.setValue(0);
}

bool WorkProgress::report(qint64 done, qint64 total)
{
    if (total > 0) {
        dialog_.setMaximum(Steps);
        dialog_.setValue(int(std::clamp<qint64>(done, 0, total) * Steps / total));
    } else {
        dialog_.setMaximum(0);
        dialog_.setValue(0);
    }
    return !dialog_.wasCanceled();
}

void WorkProgress::hide()
{
    dialog_.reset();
    dialog_.hide();
}

} // namespace tallyvane
