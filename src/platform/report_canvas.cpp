/*
 * Lays out a report independently of the output device. run() resets all layout state, starts page
 * 1 and calls the body once. Every printing call goes through ensureRoom(), which moves on to the
 * next newspaper column or to a new page, and place(), which hands the finished position to the
 * derived canvas. startPage() asks the progress callback, opens the page and runs the header on
 * the whole page with columns suspended. A Stop exception unwinds the body from anywhere:
 * cancelled when the progress callback refuses a page, not cancelled when stopEarly() is called.
 */
#include "platform/report_canvas.h"

#include <algorithm>
#include <cmath>

namespace tallyvane {

namespace {

// Positions add up line by line; a line that ends a hair below the section
// bottom through rounding still fits.
constexpr double Tolerance = 1e-6;

} // namespace

double FixedTextMeasurer::width(const QString &text, const ReportFont &font) const
{
    // Points become inches through / 72. For example, 10 characters at 12 pt are 10 * 0.6 * 12 /
    // 72 = 1.0 inch.
    return double(text.size()) * 0.6 * font.size / 72.0;
}

ReportCanvas::ReportCanvas(const TextMeasurer &measurer, PageSetup page) : measurer_(measurer), setup_(page)
{
    // The geometry comes from the setup so that queries made before run() work; run() recomputes
    // it with the report's own orientation.
    orient(setup_.orientation);
    sectionTop_ = ReportMargin;
    sectionBottom_ = height_ - ReportMargin;
}

void ReportCanvas::orient(ReportOrientation orientation)
{
    orientation_ = orientation;
    const bool landscape = orientation_ == ReportOrientation::Landscape;
    // Landscape swaps the sides: Letter becomes 11 wide by 8.5 high.
    width_ = landscape ? setup_.paper.height : setup_.paper.width;
    height_ = landscape ? setup_.paper.width : setup_.paper.height;
}

ReportCanvas::~ReportCanvas() = default;

void ReportCanvas::setProgress(std::function<bool(int)> progress)
{
    progress_ = std::move(progress);
}

bool ReportCanvas::run(const Report &report)
{
    // Every field is reset so that one canvas can run several reports in turn; the font also
    // returns to its default.
    orient(report.orientation.value_or(setup_.orientation));
    font_ = ReportFont{};
    page_ = 0;
    sectionTop_ = ReportMargin;
    sectionBottom_ = height_ - ReportMargin;
    tabs_.clear();
    nextTab_ = 0;
    columns_ = 1;
    columnGap_ = 0;
    column_ = 0;
    x_ = ReportMargin;
    y_ = sectionTop_;
    inHeader_ = false;
    report_ = &report;
    bool finished = true;
    try {
        startPage();
        if (report.body)
            report.body(*this);
    } catch (const Stop &stop) {
        // Only a refusal from the progress callback counts as unfinished; stopEarly() still
        // returns true.
        finished = !stop.cancelled;
    }
    inHeader_ = false;
    report_ = nullptr;
    return finished;
}

void ReportCanvas::stopEarly()
{
    throw Stop{false};
}

void ReportCanvas::startPage()
{
    ++page_;
    // The callback runs before beginPage(), so a refused page never reaches the derived canvas.
    if (progress_ && !progress_(page_))
        throw Stop{true};
    beginPage(page_);

    // The header always works on the whole page; the body's columns resume
    // in the first column below it.
    const int columns = columns_;
    columns_ = 1;
    column_ = 0;
    nextTab_ = 0;
    x_ = ReportMargin;
    y_ = sectionTop_;
    inHeader_ = true;
    if (report_ && report_->header)
        report_->header(*this);
    inHeader_ = false;
    columns_ = columns;
    column_ = 0;
    nextTab_ = 0;
    // y_ stays where the header left it, so the body starts below the header's last line.
    x_ = columnLeft(0);
}

void ReportCanvas::newPage()
{
    // startPage() runs the header, so honouring a call from there would recurse.
    if (inHeader_)
        return;
    startPage();
}

void ReportCanvas::setFont(const QString &name, double size)
{
    font_.name = name;
    font_.size = size;
}

void ReportCanvas::setBold(bool bold)
{
    font_.bold = bold;
}

void ReportCanvas::setUnderline(bool underline)
{
    font_.underline = underline;
}

double ReportCanvas::lineHeight() const
{
    // For example, 12 pt gives 12 * 1.2 / 72 = 0.2 inch.
    return font_.size * 1.2 / 72.0;
}

double ReportCanvas::textWidth(const QString &text) const
{
    return measurer_.width(text, font_);
}

double ReportCanvas::columnWidth() const
{
    const double usable = width_ - 2 * ReportMargin;
    // For example, on Letter portrait with 2 columns and a 0.5 gap: usable is 7.5, so each column
    // is (7.5 - 0.5) / 2 = 3.5, and columnLeft(1) = 0.5 + 3.5 + 0.5 = 4.5.
    return (usable - (columns_ - 1) * columnGap_) / columns_;
}

double ReportCanvas::columnLeft(int column) const
{
    return ReportMargin + column * (columnWidth() + columnGap_);
}

double ReportCanvas::leftMargin() const
{
    return ReportMargin;
}

double ReportCanvas::rightMargin() const
{
    return columns_ > 1 ? ReportMargin + columnWidth() : width_ - ReportMargin;
}

int ReportCanvas::linesBetween(double top, double bottom) const
{
    // Tolerance keeps a sum such as 49.9999999 lines counting as 50. A current line already past
    // the bottom gives 0.
    const double lines = std::floor((bottom - top) / lineHeight() + Tolerance);
    return lines > 0 ? int(lines) : 0;
}

int ReportCanvas::linesLeft() const
{
    return linesBetween(y_, sectionBottom_);
}

int ReportCanvas::linesLeftInColumns() const
{
    // Adds a full section's worth of lines for each column after the current one.
    return linesLeft() + (columns_ - 1 - column_) * linesBetween(sectionTop_, sectionBottom_);
}

void ReportCanvas::ensureRoom()
{
    // The header places its lines where it wants; only the body flows.
    if (inHeader_ || linesLeft() > 0)
        return;
    // The line keeps its tab column: empty cells before it placed nothing.
    const int tab = nextTab_;
    // The next column starts at the section top; only the last column breaks the page.
    if (column_ < columns_ - 1) {
        ++column_;
        y_ = sectionTop_;
        x_ = columnLeft(column_);
    } else {
        // The text goes on in the font and tabs the body chose, whatever
        // the header set.
        const ReportFont font = font_;
        const QList<Tab> tabs = tabs_;
        newPage();
        font_ = font;
        tabs_ = tabs;
    }
    // Restored after newPage(), which cleared it.
    nextTab_ = tab;
}

void ReportCanvas::place(double x, Align align, const QString &text)
{
    placeText(PlacedText{page_, x, y_, align, font_, text});
}

void ReportCanvas::printAligned(double x, Align align, const QString &text)
{
    // Room first: a full column moves the line on, and x is then taken
    // within the first column and shifted into the one the line is in.
    if (!text.isEmpty())
        ensureRoom();
    // x counts from the first column. In the two-column example, x = 1.0 in column 1 gives 4.5 -
    // 0.5 + 1.0 = 5.0.
    const double anchor = columnLeft(column_) - ReportMargin + x;
    if (text.isEmpty()) {
        // Empty text checks no room and places nothing; it only moves the current position.
        x_ = anchor;
        return;
    }
    place(anchor, align, text);
    // The current position moves to the right end of the text.
    const double share = align == Align::Left ? 1.0 : align == Align::Center ? 0.5 : 0.0;
    x_ = anchor + share * measurer_.width(text, font_);
}

void ReportCanvas::printLeft(double x, const QString &text)
{
    printAligned(x, Align::Left, text);
}

void ReportCanvas::printRight(double x, const QString &text)
{
    printAligned(x, Align::Right, text);
}

void ReportCanvas::printCenter(double x, const QString &text)
{
    printAligned(x, Align::Center, text);
}

void ReportCanvas::print(const QString &text)
{
    if (text.isEmpty())
        return;
    ensureRoom();
    place(x_, Align::Left, text);
    x_ += measurer_.width(text, font_);
}

void ReportCanvas::println(const QString &text)
{
    print(text);
    newLine();
}

void ReportCanvas::newLine()
{
    // No room check here; the next non-empty print makes room when it is needed.
    y_ += lineHeight();
    x_ = columnLeft(column_);
    nextTab_ = 0;
}

void ReportCanvas::printPicture(double x, double y, double width, double height, const QByteArray &png)
{
    // Shifted into the current newspaper column, as texts are.
    placePicture(PlacedPicture{page_, columnLeft(column_) - ReportMargin + x, y, width, height, png});
    // The picture's height can carry y_ past the section bottom; the next print then moves on.
    y_ = y + height;
    x_ = columnLeft(column_);
    nextTab_ = 0;
}

void ReportCanvas::setSectionTop(double y)
{
    // y_ is not moved; home() starts at the new top.
    sectionTop_ = y;
}

void ReportCanvas::setSectionBottom(double y)
{
    sectionBottom_ = y;
}

void ReportCanvas::home()
{
    column_ = 0;
    y_ = sectionTop_;
    x_ = columnLeft(0);
    nextTab_ = 0;
}

void ReportCanvas::clearTabs()
{
    tabs_.clear();
    nextTab_ = 0;
}

void ReportCanvas::setTab(double position, double width, Align align)
{
    if (position < 0)
        position = tabs_.isEmpty() ? ReportMargin : tabs_.constLast().position + tabs_.constLast().width;
    tabs_.append(Tab{position, width, align});
}

void ReportCanvas::printTab(const QString &text)
{
    if (nextTab_ >= tabs_.size()) {
        print(text);
        return;
    }
    if (!text.isEmpty())
        ensureRoom();
    // The tab advances even for empty text, so an empty cell leaves its column blank.
    const Tab tab = tabs_.at(nextTab_++);
    const double left = columnLeft(column_) - ReportMargin + tab.position;
    if (!text.isEmpty()) {
        switch (tab.align) {
        case Align::Left:
            place(left, Align::Left, text);
            break;
        case Align::Center:
            place(left + tab.width / 2, Align::Center, text);
            break;
        case Align::Right:
            place(left + tab.width, Align::Right, text);
            break;
        }
    }
    // Whatever the alignment, x_ moves to the tab column's right edge.
    x_ = left + tab.width;
}

void ReportCanvas::setColumns(int count, double gap)
{
    // Counts below 1 mean a single column, and a gap would only narrow it, so the gap is dropped.
    // y_ is kept, so columns start on the current line.
    columns_ = std::max(1, count);
    columnGap_ = columns_ > 1 ? gap : 0.0;
    column_ = 0;
    x_ = columnLeft(0);
}

} // namespace tallyvane
