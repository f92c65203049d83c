#include "platform/qt_report_runner.h"

#include "platform/recording_canvas.h"
#include "platform/report_painting.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tallyvane {

namespace {

const QString JobTitle = QStringLiteral("ReportPrinter Report");

enum class Destination { Printer, Preview, File };

struct SetupChoice {
    Destination destination = Destination::Preview;
    int copies = 1;
    int firstPage = 1;
    int lastPage = INT_MAX;
};

bool printerAvailable()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

// "Paper: Letter, portrait": what every destination lays the pages out on;
// a report that sets its own orientation (a wide chart) is printed that way.
QString paperText(const PageSetup &page, std::optional<ReportOrientation> reportOrientation)
{
    const ReportOrientation orientation = reportOrientation.value_or(page.orientation);
    return QObject::tr("Paper: %1, %2")
        .arg(paperName(page.paper),
             orientation == ReportOrientation::Landscape ? QObject::tr("landscape") : QObject::tr("portrait"));
}

// "<name> Setup": where the report goes, how many copies, which pages.
class ReportSetupDialog : public QDialog {
public:
    ReportSetupDialog(QWidget *parent, const Report &report, Dialogs &dialogs, QPrinter &printer) : QDialog(parent)
    {
        const QString &name = report.name;
        setWindowTitle(name + QStringLiteral(" Setup"));
        setObjectName(QStringLiteral("ReportSetup"));
        auto *layout = new QVBoxLayout(this);

        auto *destination = new QGroupBox(tr("Destination"), this);
        auto *destinationLayout = new QVBoxLayout(destination);
        const bool havePrinter = printerAvailable();
        printerButton_ = new QRadioButton(tr("&Printer"), destination);
        printerButton_->setObjectName(QStringLiteral("PrinterButton"));
        printerButton_->setEnabled(havePrinter);
        auto *printerRow = new QHBoxLayout;
        printerRow->addWidget(printerButton_);
        auto *printerName = new QLabel(destination);
        printerName->setObjectName(QStringLiteral("PrinterName"));
        printerRow->addWidget(printerName, 1);
        // Without a printer the setup still chooses the paper of the preview and the file.
        auto *printerSetup = new QPushButton(tr("&Setup..."), destination);
        printerSetup->setObjectName(QStringLiteral("PrinterSetupButton"));
        // Enter goes ahead with the report wherever the focus is; Print
        // Setup opens only when asked for.
        printerSetup->setAutoDefault(false);
        printerRow->addWidget(printerSetup);
        destinationLayout->addLayout(printerRow);
        previewButton_ = new QRadioButton(tr("Pre&view"), destination);
        previewButton_->setObjectName(QStringLiteral("PreviewButton"));
        destinationLayout->addWidget(previewButton_);
        fileButton_ = new QRadioButton(tr("&File (PDF)"), destination);
        fileButton_->setObjectName(QStringLiteral("FileButton"));
        destinationLayout->addWidget(fileButton_);
        auto *paper = new QLabel(destination);
        paper->setObjectName(QStringLiteral("PaperLabel"));
        destinationLayout->addWidget(paper);
        auto showPrinter = [&printer, havePrinter, printerName, paper, orientation = report.orientation] {
            printerName->setText(havePrinter ? printer.printerName() : QObject::tr("(no printer installed)"));
            paper->setText(paperText(pageSetupOf(printer.pageLayout()), orientation));
        };
        showPrinter();
        connect(printerSetup, &QPushButton::clicked, this, [this, &dialogs, showPrinter] {
            dialogs.printerSetup(this);
            showPrinter();
        });
        previewButton_->setChecked(true);
        layout->addWidget(destination);

        auto *copiesRow = new QHBoxLayout;
        auto *copiesLabel = new QLabel(tr("&Copies:"), this);
        copies_ = new QSpinBox(this);
        copies_->setObjectName(QStringLiteral("CopiesEdit"));
        copies_->setRange(1, 999);
        copiesLabel->setBuddy(copies_);
        copiesRow->addWidget(copiesLabel);
        copiesRow->addWidget(copies_);
        copiesRow->addStretch();
        layout->addLayout(copiesRow);

        auto *pages = new QGroupBox(tr("Pages"), this);
        auto *pagesLayout = new QHBoxLayout(pages);
        allPages_ = new QRadioButton(tr("&All"), pages);
        allPages_->setObjectName(QStringLiteral("AllPagesButton"));
        allPages_->setChecked(true);
        rangeButton_ = new QRadioButton(tr("&Range"), pages);
        rangeButton_->setObjectName(QStringLiteral("PageRangeButton"));
        fromPage_ = new QSpinBox(pages);
        fromPage_->setObjectName(QStringLiteral("FromPage"));
        toPage_ = new QSpinBox(pages);
        toPage_->setObjectName(QStringLiteral("ToPage"));
        for (QSpinBox *box : {fromPage_, toPage_}) {
            box->setRange(1, 99999);
            box->setValue(1);
            box->setEnabled(false);
        }
        pagesLayout->addWidget(allPages_);
        pagesLayout->addWidget(rangeButton_);
        pagesLayout->addWidget(new QLabel(tr("From:"), pages));
        pagesLayout->addWidget(fromPage_);
        pagesLayout->addWidget(new QLabel(tr("To:"), pages));
        pagesLayout->addWidget(toPage_);
        layout->addWidget(pages);
        connect(rangeButton_, &QRadioButton::toggled, this, [this](bool range) {
            fromPage_->setEnabled(range);
            toPage_->setEnabled(range);
        });

        auto update = [this] { copies_->setEnabled(printerButton_->isChecked()); };
        for (QRadioButton *button : {printerButton_, previewButton_, fileButton_})
            connect(button, &QRadioButton::toggled, this, update);
        update();

        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
        buttons->button(QDialogButtonBox::Ok)->setDefault(true);
        buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
        // The focus starts on the chosen destination, not on the first
        // control that takes it (Setup... while there is no printer).
        (printerButton_->isChecked() ? printerButton_ : previewButton_)->setFocus();
    }

    SetupChoice choice() const
    {
        SetupChoice c;
        c.destination = printerButton_->isChecked() ? Destination::Printer
                        : fileButton_->isChecked()  ? Destination::File
                                                    : Destination::Preview;
        c.copies = c.destination == Destination::Printer ? copies_->value() : 1;
        if (rangeButton_->isChecked()) {
            c.firstPage = std::min(fromPage_->value(), toPage_->value());
            c.lastPage = std::max(fromPage_->value(), toPage_->value());
        }
        return c;
    }

private:
    QRadioButton *printerButton_;
    QRadioButton *previewButton_;
    QRadioButton *fileButton_;
    QSpinBox *copies_;
    QRadioButton *allPages_;
    QRadioButton *rangeButton_;
    QSpinBox *fromPage_;
    QSpinBox *toPage_;
};

// "<name> Status": shown once a report takes noticeably long; the window
// stays responsive because every page lets the event loop run.
class ReportProgress {
public:
    ReportProgress(QWidget *parent, const QString &name, QString format)
        : dialog_(QString(), QObject::tr("Cancel"), 0, 0, parent), format_(std::move(format))
    {
        dialog_.setWindowTitle(name + QStringLiteral(" Status"));
        dialog_.setObjectName(QStringLiteral("ReportStatus"));
        // Wide enough for its whole title ("Drawing Summary Chart Status")
        // beside the window buttons.
        dialog_.setMinimumWidth(dialog_.fontMetrics().horizontalAdvance(dialog_.windowTitle()) + 160);
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        dialog_.setMinimumDuration(ShowAfterMs);
        clock_.start();
    }

    bool operator()(int page)
    {
        dialog_.setLabelText(QString(format_).replace(QStringLiteral("%p"), QString::number(page)));
        if (!dialog_.isVisible() && clock_.elapsed() >= ShowAfterMs)
            dialog_.show();
        QCoreApplication::processEvents();
        return !dialog_.wasCanceled();
    }

    std::function<bool(int)> callback()
    {
        return [this](int page) { return (*this)(page); };
    }

private:
    static constexpr int ShowAfterMs = 300;
    QProgressDialog dialog_;
    QString format_;
    QElapsedTimer clock_;
};

// One page of a recorded report on screen, on grey with a shadow.
class PageView : public QWidget {
public:
    PageView(const RecordingCanvas &recording, QWidget *parent) : QWidget(parent), recording_(recording)
    {
        setObjectName(QStringLiteral("PageView"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        resizeToPage();
    }

    void setPage(int page)
    {
        page_ = page;
        update();
    }
    double zoom() const { return zoom_; }
    void setZoom(double zoom)
    {
        zoom_ = std::clamp(zoom, 0.1, 8.0);
        resizeToPage();
        update();
    }
    // The page in pixels at the current zoom.
    QSizeF pageSize() const
    {
        return QSizeF(recording_.pageWidth() * logicalDpiX(), recording_.pageHeight() * logicalDpiY()) * zoom_;
    }
    // Space around the page: 2.5 percent of its width.
    int margin() const { return qRound(pageSize().width() * 0.025) + ShadowDepth; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        const QSizeF size = pageSize();
        const QRectF page(QPointF((width() - size.width()) / 2, margin()), size);
        painter.fillRect(page.translated(ShadowDepth, ShadowDepth), Qt::black);
        painter.fillRect(page, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(page.topLeft());
        painter.scale(zoom_, zoom_);
        painter.setPen(Qt::black);
        for (const RecordedPicture &picture : recording_.pictures(page_))
            drawReportPicture(painter, logicalDpiX(), picture);
        ReportTextPainter text(painter, logicalDpiX());
        for (const RecordedText &item : recording_.page(page_))
            text.draw(item);
    }

private:
    static constexpr int ShadowDepth = 5;

    void resizeToPage()
    {
        const QSizeF size = pageSize();
        setFixedSize(qCeil(size.width()) + 2 * margin(), qCeil(size.height()) + 2 * margin());
    }

    const RecordingCanvas &recording_;
    int page_ = 1;
    double zoom_ = 1.0;
};

// "<name> Preview": the recorded pages, opening at 100 percent on page 1.
class ReportPreview : public QDialog {
public:
    ReportPreview(QWidget *parent, const QString &name, const RecordingCanvas &recording,
                  std::function<void(QWidget *)> print)
        : QDialog(parent), recording_(recording)
    {
        setWindowTitle(name + QStringLiteral(" Preview"));
        setObjectName(QStringLiteral("ReportPreview"));
        setWindowFlag(Qt::WindowMaximizeButtonHint);
        auto *layout = new QVBoxLayout(this);
        auto *bar = new QHBoxLayout;
        auto button = [this, bar](const char *name, const QString &text, auto handler) {
            auto *b = new QPushButton(text, this);
            b->setObjectName(QLatin1String(name));
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, handler);
            bar->addWidget(b);
            return b;
        };
        button("FirstButton", tr("|<"), [this] { showPage(1); })->setToolTip(tr("First page"));
        button("PreviousButton", tr("<"), [this] { showPage(pageNumber_->value() - 1); })->setToolTip(tr("Previous page"));
        pageNumber_ = new QSpinBox(this);
        pageNumber_->setObjectName(QStringLiteral("PageNumber"));
        pageNumber_->setRange(1, std::max(1, recording.pageCount()));
        bar->addWidget(pageNumber_);
        auto *count = new QLabel(tr("of %1").arg(recording.pageCount()), this);
        count->setObjectName(QStringLiteral("PageCount"));
        bar->addWidget(count);
        button("NextButton", tr(">"), [this] { showPage(pageNumber_->value() + 1); })->setToolTip(tr("Next page"));
        button("LastButton", tr(">|"), [this] { showPage(recording_.pageCount()); })->setToolTip(tr("Last page"));
        bar->addSpacing(12);
        button("ZoomOutButton", tr("-"), [this] { setZoom(view_->zoom() / ZoomStep); })->setToolTip(tr("Zoom out"));
        zoomLabel_ = new QLabel(this);
        zoomLabel_->setObjectName(QStringLiteral("ZoomLabel"));
        zoomLabel_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("8888 %")));
        zoomLabel_->setAlignment(Qt::AlignCenter);
        bar->addWidget(zoomLabel_);
        button("ZoomInButton", tr("+"), [this] { setZoom(view_->zoom() * ZoomStep); })->setToolTip(tr("Zoom in"));
        button("ZoomFitButton", tr("&Whole Page"), [this] { fitPage(); });
        button("Zoom100Button", tr("100 %"), [this] { setZoom(1.0); });
        bar->addStretch();
        auto *printButton = button("PrintButton", tr("&Print"), [this, print] { print(this); });
        printButton->setEnabled(printerAvailable());
        button("CloseButton", tr("&Close"), [this] { accept(); });
        layout->addLayout(bar);

        scroll_ = new QScrollArea(this);
        scroll_->setObjectName(QStringLiteral("PageScroll"));
        scroll_->setAlignment(Qt::AlignHCenter);
        scroll_->setBackgroundRole(QPalette::Dark);
        view_ = new PageView(recording, scroll_);
        scroll_->setWidget(view_);
        layout->addWidget(scroll_, 1);
        connect(pageNumber_, &QSpinBox::valueChanged, this, [this](int page) { view_->setPage(page); });

        setZoom(1.0);
        resize(qMin(view_->width() + 60, 1000), 760);
    }

    int page() const { return pageNumber_->value(); }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_PageDown:
            showPage(page() + 1);
            return;
        case Qt::Key_PageUp:
            showPage(page() - 1);
            return;
        case Qt::Key_Home:
            showPage(1);
            return;
        case Qt::Key_End:
            showPage(recording_.pageCount());
            return;
        default:
            QDialog::keyPressEvent(event);
        }
    }

private:
    static constexpr double ZoomStep = 1.25;

    void showPage(int page)
    {
        pageNumber_->setValue(std::clamp(page, 1, std::max(1, recording_.pageCount())));
        scroll_->verticalScrollBar()->setValue(0);
    }
    void setZoom(double zoom)
    {
        view_->setZoom(zoom);
        zoomLabel_->setText(QStringLiteral("%1 %").arg(qRound(view_->zoom() * 100)));
    }
    void fitPage()
    {
        const QSize space = scroll_->viewport()->size();
        const QSizeF page = view_->pageSize() / view_->zoom();
        const double margin = 2 * (page.width() * 0.025 + 5);
        setZoom(std::min((space.width() - margin) / page.width(), (space.height() - margin) / page.height()));
    }

    const RecordingCanvas &recording_;
    QSpinBox *pageNumber_;
    QLabel *zoomLabel_;
    QScrollArea *scroll_;
    PageView *view_;
};

// Puts the printer back as Printer Setup left it after a report changed its
// orientation, margins, copies and job title.
class PrinterState {
public:
    explicit PrinterState(QPrinter &printer)
        : printer_(printer), layout_(printer.pageLayout()), copies_(printer.copyCount()), docName_(printer.docName())
    {
    }
    ~PrinterState()
    {
        printer_.setPageLayout(layout_);
        printer_.setCopyCount(copies_);
        printer_.setDocName(docName_);
    }

private:
    QPrinter &printer_;
    QPageLayout layout_;
    int copies_;
    QString docName_;
};

// Copies the printer makes itself where it can, else painted one by one.
ReportPaintOptions printOptions(QPrinter &printer, const SetupChoice &choice, std::function<bool(int)> progress)
{
    ReportPaintOptions options;
    options.firstPage = choice.firstPage;
    options.lastPage = choice.lastPage;
    options.progress = std::move(progress);
    printer.setDocName(JobTitle);
    printer.setCopyCount(choice.copies);
    if (printer.copyCount() != choice.copies || !printer.supportsMultipleCopies()) {
        printer.setCopyCount(1);
        options.copies = choice.copies;
    }
    return options;
}

} // namespace

QtReportRunner::QtReportRunner(Dialogs &dialogs, std::function<QPrinter *()> printer)
    : dialogs_(dialogs), printer_(std::move(printer))
{
}
QtReportRunner::~QtReportRunner() = default;

void QtReportRunner::run(QWidget *parent, const Report &report)
{
    QPrinter &printer = *printer_();
    SetupChoice choice;
    {
        ReportSetupDialog setup(parent, report, dialogs_, printer);
        if (setup.exec() != QDialog::Accepted)
            return;
        choice = setup.choice();
    }

    // Read once the setup has closed (its Setup... button may change it):
    // every destination lays the report out on this page.
    const PageSetup page = pageSetupOf(printer.pageLayout());
    switch (choice.destination) {
    case Destination::File: {
        FileDialogOptions options;
        options.title = QStringLiteral("Save %1 as PDF").arg(report.name);
        options.directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        options.fileName = report.name + QStringLiteral(".pdf");
        options.filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
        options.defaultExtension = QStringLiteral("pdf");
        options.overwritePrompt = true;
        const QString path = dialogs_.saveFile(parent, options);
        if (path.isEmpty())
            return;
        ReportProgress progress(parent, report.name, QStringLiteral("Printing page %p"));
        ReportPaintOptions paint;
        paint.firstPage = choice.firstPage;
        paint.lastPage = choice.lastPage;
        paint.progress = progress.callback();
        const ReportPaintResult result = writeReportPdf(report, path, page, paint);
        if (!result.error.isEmpty())
            dialogs_.error(parent, result.error);
        return;
    }
    case Destination::Printer: {
        const PrinterState restore(printer);
        ReportProgress progress(parent, report.name, QStringLiteral("Printing page %p"));
        const ReportPaintResult result =
            paintReport(printer, report, page, printOptions(printer, choice, progress.callback()));
        if (!result.error.isEmpty())
            dialogs_.error(parent, result.error);
        return;
    }
    case Destination::Preview: {
        const QtTextMeasurer measurer;
        RecordingCanvas recording(measurer, page);
        {
            ReportProgress progress(parent, report.name, QStringLiteral("Generating page %p"));
            recording.setProgress(progress.callback());
            if (!recording.run(report))
                return;
            recording.setProgress({});
        }
        auto print = [this, &printer, &report, &recording, choice](QWidget *window) {
            const PrinterState restore(printer);
            ReportProgress progress(window, report.name, QStringLiteral("Printing page %p"));
            const ReportPaintResult result =
                paintRecordedReport(printer, recording, printOptions(printer, choice, progress.callback()));
            if (!result.error.isEmpty())
                dialogs_.error(window, result.error);
        };
        ReportPreview preview(parent, report.name, recording, print);
        preview.exec();
        return;
    }
    }
}

} // namespace tallyvane
