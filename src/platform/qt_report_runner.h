#pragma once

#include "platform/dialogs.h"
#include "platform/report_runner.h"

#include <functional>

class QPrinter;

namespace tallyvane {

// Runs reports on Qt's printing: the setup dialog "<name> Setup" (printer,
// preview or PDF file; copies; all pages or From..To), the progress dialog
// "<name> Status" ("Generating page N" while a preview is built, "Printing
// page N" while pages go to the printer or the file; Cancel stops), and the
// preview window "<name> Preview" (100 percent, page navigation, zoom and a
// Print button). Print jobs are titled "ReportPrinter Report". The PDF file
// name is asked through `dialogs`, which also shows any failure. Preview,
// printer and file all lay the pages out on the printer's paper and
// orientation (as Print Setup left them), so they break pages alike.
class QtReportRunner final : public ReportRunner {
public:
    // `printer` gives the program's printer (the one Print Setup
    // configures); asked for only when a report runs.
    QtReportRunner(Dialogs &dialogs, std::function<QPrinter *()> printer);
    ~QtReportRunner() override;

    void run(QWidget *parent, const Report &report) override;

private:
    Dialogs &dialogs_;
    std::function<QPrinter *()> printer_;
};

} // namespace tallyvane
