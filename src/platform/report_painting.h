#pragma once

#include "platform/recording_canvas.h"
#include "platform/report_canvas.h"

#include <QFont>
#include <QList>
#include <QString>

#include <climits>
#include <functional>
#include <memory>

class QPageLayout;
class QPagedPaintDevice;
class QPainter;

namespace tallyvane {

// The installed family for a font name of a report: the name itself when it
// is installed, else its metric-compatible stand-in ("Times New Roman" ->
// "Liberation Serif", "Courier New" -> "Liberation Mono", "Arial" ->
// "Liberation Sans"), so widths and page breaks do not change with the machine.
QString installedFontFamily(const QString &name);
QFont reportQFont(const ReportFont &font);

// Widths from the fonts' own metrics at 1200 dpi, the same for every
// destination so a preview and its printout lay out alike. Report fonts are
// not kerned: a text is as wide as the sum of its characters' advances.
// Needs a QGuiApplication.
class QtTextMeasurer final : public TextMeasurer {
public:
    QtTextMeasurer();
    ~QtTextMeasurer() override;
    double width(const QString &text, const ReportFont &font) const override;

private:
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

// Draws placed texts with a painter whose origin is the page's top-left
// corner and whose unit is 1/dpi inch (the device's own dots per inch; a
// zoom belongs in the painter's transform).
class ReportTextPainter {
public:
    ReportTextPainter(QPainter &painter, double dpi);
    ~ReportTextPainter();
    void draw(double x, double y, ReportCanvas::Align align, const ReportFont &font, const QString &text);
    void draw(const RecordedText &text) { draw(text.x, text.y, text.align, text.font, text.text); }

private:
    struct Face;
    const Face &face(const ReportFont &font);

    QPainter &painter_;
    double dpi_;
    QList<std::pair<ReportFont, std::shared_ptr<Face>>> faces_;
    int lastFace_ = -1;
};

// Draws a report's picture (PNG bytes) into its rectangle in inches on a
// painter set up as for ReportTextPainter (origin at the page's corner, unit
// 1/dpi inch): scaled to fit, keeping its proportions, centred. Bytes that
// are no picture draw nothing.
void drawReportPicture(QPainter &painter, double dpi, double x, double y, double width, double height,
                       const QByteArray &png);
inline void drawReportPicture(QPainter &painter, double dpi, const RecordedPicture &picture)
{
    drawReportPicture(painter, dpi, picture.x, picture.y, picture.width, picture.height, picture.png);
}

// The paper and orientation of a printer's page layout.
PageSetup pageSetupOf(const QPageLayout &layout);
// The name of a paper as Qt knows it ("Letter", "A4"), or its size in inches.
QString paperName(const PaperSize &paper);

struct ReportPaintResult {
    QString error;        // "" when the pages were painted
    bool cancelled = false;
    int pages = 0;        // pages laid out (all of them unless cancelled or cut at `lastPage`)
};

struct ReportPaintOptions {
    int firstPage = 1;
    int lastPage = INT_MAX;
    int copies = 1;       // painted one after the other
    // Called with each page number; false stops. Laying out and painting
    // happen together here, so this is the "Printing page" progress.
    std::function<bool(int page)> progress;
};

// Lays `report` out on `page` and paints its pages firstPage..lastPage
// straight onto `device` (a QPdfWriter or QPrinter), whose page layout is set
// to that paper and the report's orientation with 0.5 inch margins; nothing
// is kept in memory.
ReportPaintResult paintReport(QPagedPaintDevice &device, const Report &report, const PageSetup &page,
                              const ReportPaintOptions &options);

// Paints pages firstPage..lastPage of a recorded report onto `device`, on
// the paper it was laid out on.
ReportPaintResult paintRecordedReport(QPagedPaintDevice &device, const RecordingCanvas &recording,
                                      const ReportPaintOptions &options);

// Writes `report` as a PDF file laid out on `page`. On failure the result
// names the problem ("Could not write the file ..."); a cancelled or failed
// run leaves the file that was there (or none), never a cut one.
ReportPaintResult writeReportPdf(const Report &report, const QString &path, const PageSetup &page = {},
                                 const ReportPaintOptions &options = {});

} // namespace tallyvane
