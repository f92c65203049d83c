#pragma once

#include "platform/report_canvas.h"

class QWidget;

namespace tallyvane {

// Runs a report the way a window's Print button does: the setup (printer,
// preview or PDF file; copies; page range), the pages with their progress,
// then the chosen destination. The program passes the Qt one; tests pass one
// that records the pages.
class ReportRunner {
public:
    virtual ~ReportRunner() = default;
    virtual void run(QWidget *parent, const Report &report) = 0;
};

} // namespace tallyvane
