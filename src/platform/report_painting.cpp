/*
 * Maps report fonts to installed families and Qt fonts, measures text widths at a fixed 1200 dpi,
 * and paints laid-out reports onto paged devices such as printers and PDF writers. QtTextMeasurer
 * caches per-font Latin-1 advances, so layout sums character widths. ReportTextPainter caches
 * per-font glyph indexes, so painting draws glyph runs, and it falls back to drawText for other
 * characters. paintReport lays a report out through a PaintingCanvas that passes only the pages in
 * the chosen range to a DeviceSession, which begins the painter on the first painted page and
 * turns the page after that. paintRecordedReport replays a recording through the same session, and
 * writeReportPdf paints into memory before writing the file in one step.
 */
#include "platform/report_painting.h"

#include "platform/file_writer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tallyvane {

QString installedFontFamily(const QString &name)
{
    static QHash<QString, QString> known;
    const auto found = known.constFind(name);
    if (found != known.constEnd())
        return *found;
    static const QHash<QString, QString> standIns = {
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
    };
    QString family = name;
    if (!QFontDatabase::hasFamily(name) && standIns.contains(name) && QFontDatabase::hasFamily(standIns.value(name)))
        family = standIns.value(name);
    known.insert(name, family);
    return family;
}

QFont reportQFont(const ReportFont &font)
{
    QFont qfont(installedFontFamily(font.name));
    qfont.setPointSizeF(font.size);
    qfont.setBold(font.bold);
    qfont.setUnderline(font.underline);
    // Kerning is off so painted widths match the measurer, which adds up per-character advances
    // one by one.
    qfont.setKerning(false);
    // Widths must scale with the size alone, as on paper.
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setStyleStrategy(QFont::PreferOutline);
    return qfont;
}

namespace {

// The resolution of the measuring image and of the PDF writer; widths measured in its dots are
// divided by it to give inches.
constexpr int MeasuringDpi = 1200;

} // namespace

// A 1x1 image is the cheapest paint device with a resolution of our choosing.
struct QtTextMeasurer::Cache {
    struct Font {
        ReportFont font;
        QFontMetricsF metrics;
        // Advances of the Latin-1 characters, measured on first use (-1 before).
        std::array<double, 256> advances;
    };
    QImage device;
    std::vector<Font> fonts;
    // The index of the most recently used entry, checked before the linear search because
    // consecutive texts usually share a font.
    std::size_t last = 0;

    Cache() : device(1, 1, QImage::Format_Mono)
    {
        // 1200 / 0.0254 rounds to 47244 dots per metre in both directions.
        const int dotsPerMeter = qRound(MeasuringDpi / 0.0254);
        device.setDotsPerMeterX(dotsPerMeter);
        device.setDotsPerMeterY(dotsPerMeter);
    }

    // The returned reference is valid only until a later call adds a font, since push_back may
    // move the vector's elements.
    Font &of(const ReportFont &font)
    {
        if (last < fonts.size() && fonts[last].font == font)
            return fonts[last];
        // The search reuses `last`; when nothing matches it ends at fonts.size() and is then set
        // to the new entry's index.
        for (last = 0; last < fonts.size(); ++last) {
            if (fonts[last].font == font)
                return fonts[last];
        }
        Font added{font, QFontMetricsF(reportQFont(font), &device), {}};
        added.advances.fill(-1);
        fonts.push_back(std::move(added));
        last = fonts.size() - 1;
        return fonts.back();
    }
};

QtTextMeasurer::QtTextMeasurer() : cache_(std::make_unique<Cache>()) {}
QtTextMeasurer::~QtTextMeasurer() = default;

// Sums cached advances in 1200-dpi dots and divides by 1200. For example, advances of 800 and 700
// dots for "AB" give 1500 / 1200 = 1.25 inch.
double QtTextMeasurer::width(const QString &text, const ReportFont &font) const
{
    // Report fonts are not kerned, so Latin-1 text is as wide as its
    // characters; shaping every text again would cost more than the layout.
    Cache::Font &f = cache_->of(font);
    double width = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The first character outside Latin-1 discards the partial sum and measures the whole text
        // at once, which shapes it.
        if (u >= 256)
            return f.metrics.horizontalAdvance(text) / MeasuringDpi;
        double &advance = f.advances[u];
        // A value of -1 marks a character not yet measured; a measured advance is never negative,
        // so it is looked up only once per font.
        if (advance < 0)
            advance = f.metrics.horizontalAdvance(c);
        width += advance;
    }
    return width / MeasuringDpi;
}

// A font on the painter's device, with the glyphs of the Latin-1
// characters looked up once: report texts are drawn as glyph runs, which
// spares shaping each of the hundred thousand lines of a long report.
struct ReportTextPainter::Face {
    QFont font;
    QFontMetricsF metrics;
    QRawFont raw;
    std::array<quint32, 256> glyphs{};
    std::array<double, 256> advances{};

    // The pixel size is the point size at the device's dpi; for example, 10 pt at 1200 dpi gives
    // about 166.67 pixels. A raw font that is invalid, or a lookup that does not return 256
    // indexes, leaves `raw` invalid, so every draw uses drawText.
    Face(const ReportFont &f, QPaintDevice *device, double dpi)
        : font(reportQFont(f)), metrics(font, device), raw(QRawFont::fromFont(font))
    {
        if (!raw.isValid())
            return;
        raw.setPixelSize(f.size * dpi / 72.0);
        // Characters 0 to 255 go into one string so all their glyphs are looked up in a single
        // call.
        QString latin1(256, QChar());
        for (int i = 0; i < 256; ++i)
            latin1[i] = QChar(i);
        const QList<quint32> indexes = raw.glyphIndexesForString(latin1);
        if (indexes.size() != 256) {
            raw = QRawFont();
            return;
        }
        const QList<QPointF> steps = raw.advancesForGlyphIndexes(indexes);
        for (int i = 0; i < 256; ++i) {
            glyphs[size_t(i)] = indexes[i];
            advances[size_t(i)] = steps[i].x();
        }
    }

    // The glyph run of a Latin-1 text; false for any other text.
    bool glyphRun(const QString &text, QGlyphRun &run, double &width) const
    {
        if (!raw.isValid())
            return false;
        QList<quint32> indexes;
        QList<QPointF> positions;
        indexes.reserve(text.size());
        positions.reserve(text.size());
        double x = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            // A zero glyph index counts as no glyph in this font, so the whole text is handed back
            // to drawText.
            if (u >= 256 || glyphs[u] == 0)
                return false;
            indexes.append(glyphs[u]);
            // Positions are relative to the run's origin, which draw places on the baseline; x
            // accumulates advances in device units.
            positions.append(QPointF(x, 0));
            x += advances[u];
        }
        run.setRawFont(raw);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        width = x;
        return true;
    }
};

ReportTextPainter::ReportTextPainter(QPainter &painter, double dpi) : painter_(painter), dpi_(dpi) {}
ReportTextPainter::~ReportTextPainter() = default;

// The font is set on the painter only when a different face is chosen, so this relies on nothing
// else changing the painter's font between draws. Faces are held by shared_ptr, so a returned
// reference survives the list growing.
const ReportTextPainter::Face &ReportTextPainter::face(const ReportFont &font)
{
    if (lastFace_ >= 0 && faces_.at(lastFace_).first == font)
        return *faces_.at(lastFace_).second;
    int index = -1;
    for (int i = 0; i < faces_.size(); ++i) {
        if (faces_.at(i).first == font) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        // The face is built on the painter's own device, so its metrics use that device's
        // resolution.
        faces_.append({font, std::make_shared<Face>(font, painter_.device(), dpi_)});
        index = int(faces_.size()) - 1;
    }
    lastFace_ = index;
    painter_.setFont(faces_.at(index).second->font);
    return *faces_.at(index).second;
}

// x and y are in inches and are scaled by dpi_. Center subtracts half the width; any other
// non-Left alignment subtracts the whole width, so x marks the right end. For example, x = 2 in at
// 600 dpi with a width of 300 gives left = 900.
void ReportTextPainter::draw(double x, double y, ReportCanvas::Align align, const ReportFont &font, const QString &text)
{
    const Face &f = face(font);
    QGlyphRun run;
    double width = 0;
    const bool glyphs = f.glyphRun(text, run, width);
    double left = x * dpi_;
    if (align != ReportCanvas::Align::Left) {
        if (!glyphs)
            width = f.metrics.horizontalAdvance(text);
        left -= align == ReportCanvas::Align::Center ? width / 2 : width;
    }
    // The glyphs sit in the middle of the line's height.
    const double lineHeight = font.size * 1.2 / 72.0 * dpi_;
    const double baseline = y * dpi_ + (lineHeight - f.metrics.ascent() - f.metrics.descent()) / 2 + f.metrics.ascent();
    if (glyphs) {
        painter_.drawGlyphRun(QPointF(left, baseline), run);
        // Drawn here rather than by the run: the raster engine of the
        // preview misplaces a glyph run's underline on a scaled painter.
        if (font.underline) {
            // The underline is at least one 96-dpi pixel thick, which is 12.5 units at 1200 dpi.
            const double thickness = std::max(f.metrics.lineWidth(), dpi_ / 96.0);
            painter_.fillRect(QRectF(left, baseline + f.metrics.underlinePos(), width, thickness),
                              painter_.pen().color());
        }
    } else
        painter_.drawText(QPointF(left, baseline), text);
}

void drawReportPicture(QPainter &painter, double dpi, double x, double y, double width, double height,
                       const QByteArray &png)
{
    // Decoded here, not on the canvas, which stays free of Qt Gui.
    const QImage image = QImage::fromData(png, "PNG");
    if (image.isNull() || width <= 0 || height <= 0)
        return;
    // For example, a 200x100 image in a 2x2 inch box at 300 dpi fits to 600x300, and it is moved
    // down by (600 - 300) / 2 = 150 to centre it.
    const QSizeF fitted = QSizeF(image.size()).scaled(QSizeF(width, height) * dpi, Qt::KeepAspectRatio);
    const QRectF target(QPointF(x * dpi + (width * dpi - fitted.width()) / 2,
                                y * dpi + (height * dpi - fitted.height()) / 2),
                        fitted);
    // save and restore keep the smoothing hint from affecting later drawing on this painter.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

namespace {

constexpr double MillimetresPerInch = 25.4;

// Qt keeps paper sizes in whole hundredths of the unit asked for; in
// millimetres the common papers come out exact.
QPageSize qtPageSize(const PaperSize &paper)
{
    return QPageSize(QSizeF(paper.width, paper.height) * MillimetresPerInch, QPageSize::Millimeter);
}

bool samePaper(const PaperSize &a, const PaperSize &b)
{
    // The tolerance absorbs Qt's rounding to hundredths of a millimetre, which is about 0.0004
    // inch.
    constexpr double Tolerance = 0.01; // inch
    return std::abs(a.width - b.width) < Tolerance && std::abs(a.height - b.height) < Tolerance;
}

PaperSize paperOf(const QPageSize &size)
{
    const QSizeF millimetres = size.size(QPageSize::Millimeter);
    return PaperSize{millimetres.width() / MillimetresPerInch, millimetres.height() / MillimetresPerInch};
}

// The device's page layout for a report: the paper the report was laid out
// on (the device's own page size when it is that paper, so a printer keeps
// its paper name), its orientation and the report margins.
void setReportLayout(QPagedPaintDevice &device, const PaperSize &paper, ReportOrientation orientation)
{
    QPageLayout layout = device.pageLayout();
    // Inches are set first so the margins set below are read in inches.
    layout.setUnits(QPageLayout::Inch);
    // A device page size that matches the report paper is kept, so a printer's named paper is not
    // replaced by a custom size.
    if (!layout.pageSize().isValid() || !samePaper(paperOf(layout.pageSize()), paper))
        layout.setPageSize(qtPageSize(paper));
    layout.setOrientation(orientation == ReportOrientation::Landscape ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
    layout.setMargins(QMarginsF(ReportMargin, ReportMargin, ReportMargin, ReportMargin));
    device.setPageLayout(layout);
}

// One painting session on a paged device: begins on the first page painted,
// turns the page for each following one, moves the origin to the paper's corner.
class DeviceSession {
public:
    explicit DeviceSession(QPagedPaintDevice &device) : device_(device) {}
    // Ends a painter still active when a paint function returns early, so the device is closed on
    // every path.
    ~DeviceSession()
    {
        if (painter_.isActive())
            painter_.end();
    }

    // False when the device cannot be painted on (a file that cannot be written).
    bool startPage()
    {
        if (!painter_.isActive()) {
            if (!painter_.begin(&device_))
                return false;
            const int dpi = device_.logicalDpiX();
            const QPageLayout layout = device_.pageLayout();
            // Qt's painter origin is the paint rectangle's corner. With 0.5 inch margins at 1200
            // dpi the offset is (600, 600), and translating by (-600, -600) moves the origin to
            // the paper's corner.
            const QPoint offset = layout.paintRectPixels(dpi).topLeft() - layout.fullRectPixels(dpi).topLeft();
            painter_.translate(-offset);
            // One text painter per session keeps its face cache across all pages and copies.
            // text() may be used only after a startPage that returned true.
            text_ = std::make_unique<ReportTextPainter>(painter_, dpi);
        } else {
            device_.newPage();
        }
        ++painted_;
        return true;
    }
    ReportTextPainter &text() { return *text_; }
    void drawPicture(double x, double y, double width, double height, const QByteArray &png)
    {
        drawReportPicture(painter_, device_.logicalDpiX(), x, y, width, height, png);
    }
    int painted() const { return painted_; }
    // Returns true when painting never began, because there is nothing to finish.
    bool end() { return !painter_.isActive() || painter_.end(); }

private:
    QPagedPaintDevice &device_;
    QPainter painter_;
    std::unique_ptr<ReportTextPainter> text_;
    int painted_ = 0;
};

const QString CannotPaint = QStringLiteral("Could not start printing the report.");

class PaintingCanvas final : public ReportCanvas {
public:
    PaintingCanvas(const TextMeasurer &measurer, const PageSetup &page, DeviceSession &session, int first, int last)
        : ReportCanvas(measurer, page), session_(session), first_(first), last_(last)
    {
    }
    bool failed = false;

protected:
    // Pages before the range are laid out but not painted, because their layout decides where
    // later pages start. The first page past `last_` stops layout. A failed start sets `failed`,
    // which paintReport reports as CannotPaint.
    void beginPage(int page) override
    {
        painting_ = page >= first_ && page <= last_;
        if (page > last_)
            stopEarly();
        if (painting_ && !session_.startPage()) {
            failed = true;
            stopEarly();
        }
    }
    void placeText(const PlacedText &text) override
    {
        if (painting_)
            session_.text().draw(text.x, text.y, text.align, text.font, text.text);
    }
    void placePicture(const PlacedPicture &picture) override
    {
        if (painting_)
            session_.drawPicture(picture.x, picture.y, picture.width, picture.height, picture.png);
    }

private:
    DeviceSession &session_;
    int first_;
    int last_;
    bool painting_ = false;
};

QString nothingToPrint(int pages)
{
    // For example, 1 gives "1 page." and 3 gives "3 pages.".
    return QStringLiteral("The report has no pages in that range; it has %1 page%2.")
        .arg(pages)
        .arg(pages == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

PageSetup pageSetupOf(const QPageLayout &layout)
{
    // Any orientation other than landscape is treated as portrait.
    return PageSetup{paperOf(layout.pageSize()), layout.orientation() == QPageLayout::Landscape
                                                     ? ReportOrientation::Landscape
                                                     : ReportOrientation::Portrait};
}

QString paperName(const PaperSize &paper)
{
    // "Letter" rather than Qt's "Letter / ANSI A".
    const QPageSize size = qtPageSize(paper);
    // The custom-size form uses three significant digits; for example, 5 x 7.25 becomes "5 x 7.25
    // in".
    if (size.id() != QPageSize::Custom)
        return size.name().section(QStringLiteral(" / "), 0, 0);
    return QStringLiteral("%1 x %2 in").arg(paper.width, 0, 'g', 3).arg(paper.height, 0, 'g', 3);
}

ReportPaintResult paintReport(QPagedPaintDevice &device, const Report &report, const PageSetup &page,
                              const ReportPaintOptions &options)
{
    setReportLayout(device, page.paper, report.orientation.value_or(page.orientation));
    const QtTextMeasurer measurer;
    DeviceSession session(device);
    ReportPaintResult result;
    // Each copy lays the report out again on a new canvas that shares one session, so every copy
    // goes into the same document. A copies value below 1 counts as one.
    for (int copy = 0; copy < std::max(1, options.copies); ++copy) {
        PaintingCanvas canvas(measurer, page, session, options.firstPage, options.lastPage);
        canvas.setProgress(options.progress);
        const bool finished = canvas.run(report);
        // Pages come from the last canvas run; when layout stops at lastPage, this is the page
        // where it stopped.
        result.pages = canvas.currentPage();
        if (canvas.failed) {
            result.error = CannotPaint;
            return result;
        }
        if (!finished) {
            result.cancelled = true;
            break;
        }
    }
    // Nothing painted without a cancel means the range missed every page. An error from ending the
    // painter is reported only when no other outcome has been set.
    if (!result.cancelled && session.painted() == 0)
        result.error = nothingToPrint(result.pages);
    if (!session.end() && result.error.isEmpty() && !result.cancelled)
        result.error = CannotPaint;
    return result;
}

ReportPaintResult paintRecordedReport(QPagedPaintDevice &device, const RecordingCanvas &recording,
                                      const ReportPaintOptions &options)
{
    setReportLayout(device, recording.pageSetup().paper, recording.orientation());
    DeviceSession session(device);
    ReportPaintResult result;
    result.pages = recording.pageCount();
    // The range is clamped to 1..pageCount; a range that is still empty is reported before any
    // page is begun.
    const int first = std::max(1, options.firstPage);
    const int last = std::min(recording.pageCount(), options.lastPage);
    if (first > last) {
        result.error = nothingToPrint(recording.pageCount());
        return result;
    }
    for (int copy = 0; copy < std::max(1, options.copies); ++copy) {
        for (int page = first; page <= last; ++page) {
            // Progress is called before every page of every copy, so the same page number repeats
            // once per copy.
            if (options.progress && !options.progress(page)) {
                result.cancelled = true;
                return result;
            }
            if (!session.startPage()) {
                result.error = CannotPaint;
                return result;
            }
            // Pictures are drawn before text so text lies on top of them.
            for (const RecordedPicture &picture : recording.pictures(page))
                session.drawPicture(picture.x, picture.y, picture.width, picture.height, picture.png);
            for (const RecordedText &text : recording.page(page))
                session.text().draw(text);
        }
    }
    if (!session.end())
        result.error = CannotPaint;
    return result;
}

ReportPaintResult writeReportPdf(const Report &report, const QString &path, const PageSetup &page,
                                 const ReportPaintOptions &options)
{
    const QString shown = QFileInfo(path).absoluteFilePath();
    ReportPaintResult result;
    // A folder path is refused before any painting, with its own message.
    if (QFileInfo(path).isDir()) {
        result.error = QStringLiteral("Could not write the file %1: it is a folder.").arg(QDir::toNativeSeparators(shown));
        return result;
    }
    // Painted in memory and written whole: a full disk or a cancelled run
    // leaves the file that was there, never a cut one.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(MeasuringDpi);
        writer.setTitle(QStringLiteral("ReportPrinter Report"));
        writer.setCreator(QStringLiteral("Tallyvane"));
        result = paintReport(writer, report, page, options);
    }
    if (result.cancelled)
        return result;
    if (!result.error.isEmpty()) {
        // CannotPaint is reworded to name the file; the message for an empty page range is kept as
        // it is.
        if (result.error == CannotPaint)
            result.error = QStringLiteral("Could not write the file %1.").arg(QDir::toNativeSeparators(shown));
        return result;
    }
    try {
        // A FileWriteError's message, which names the file and the system's reason, becomes the
        // result's error.
        writeFileAtomically(path, pdf.data());
    } catch (const FileWriteError &e) {
        result.error = QString::fromLocal8Bit(e.what());
    }
    return result;
}

} // namespace tallyvane
