#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tallyvane {

// A font as a report names it. The painting side maps names that are not
// installed to metric-compatible ones ("Times New Roman" -> Liberation Serif).
struct ReportFont {
    QString name = QStringLiteral("Times New Roman");
    double size = 12.0; // points
    bool bold = false;
    bool underline = false;

    bool operator==(const ReportFont &) const = default;
};

// Text widths in inches. Positions after "print at the current position"
// depend on them; line heights and page breaks never do.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double width(const QString &text, const ReportFont &font) const = 0;
};

// Every character 0.6 of the font size wide (a typewriter face): for tests
// and for layouts that need no real metrics.
class FixedTextMeasurer final : public TextMeasurer {
public:
    double width(const QString &text, const ReportFont &font) const override;
};

// Paper in inches, portrait.
struct PaperSize {
    double width = 8.5;
    double height = 11.0;
    bool operator==(const PaperSize &) const = default;
};
inline constexpr PaperSize LetterPaper{8.5, 11.0};
inline constexpr PaperSize LegalPaper{8.5, 14.0};
inline constexpr PaperSize A4Paper{210 / 25.4, 297 / 25.4};
// Every report keeps this much paper free on all four sides.
inline constexpr double ReportMargin = 0.5;

class ReportCanvas;

enum class ReportOrientation { Portrait, Landscape };

// The page reports are laid out on: the paper and orientation chosen in
// Print Setup. The preview, the printer and a PDF file are all given the
// same one, so they break pages at the same lines.
struct PageSetup {
    PaperSize paper = LetterPaper;
    ReportOrientation orientation = ReportOrientation::Portrait;
    bool operator==(const PageSetup &) const = default;
};

// A report: a header routine called at the top of every page and a body
// routine called once that asks for new pages itself. Both draw on the
// canvas they are given and must tolerate being abandoned part-way (the
// player cancels, or only some pages are wanted): keep any state they change
// in guards that restore it.
struct Report {
    QString name;  // in the setup, status and preview window titles
    std::function<void(ReportCanvas &)> header;
    std::function<void(ReportCanvas &)> body;
    // Set only by a report that needs its own orientation (a chart too wide
    // for portrait); otherwise the page setup's.
    std::optional<ReportOrientation> orientation;
};

// The drawing surface of a report. All positions are in inches: x from the
// page's left edge, y from its top edge (the top of a line). This base class
// does the whole layout (current position, line heights, tabs, newspaper
// columns, sections, page numbers), so every kind of canvas breaks pages
// the same way; a derived canvas only receives the placed texts and pictures.
//
// Line height: the current font's size x 1.2 points (12 pt = 0.2 inch),
// whatever its face, so that layouts are the same on every machine.
class ReportCanvas {
public:
    enum class Align { Left, Center, Right };
    // setTab() position of a tab column that starts where the previous ends.
    static constexpr double AfterPrevious = -1.0;

    struct PlacedText {
        int page;
        double x;     // the anchor: left end, centre or right end by `align`
        double y;     // top of the line
        Align align;
        const ReportFont &font;
        const QString &text;
    };

    struct PlacedPicture {
        int page;
        double x;      // left edge
        double y;      // top edge
        double width;
        double height;
        const QByteArray &png;
    };

    ReportCanvas(const TextMeasurer &measurer, PageSetup page);
    virtual ~ReportCanvas();
    ReportCanvas(const ReportCanvas &) = delete;
    ReportCanvas &operator=(const ReportCanvas &) = delete;

    // Called at the start of every page with its number; returning false
    // abandons the report.
    void setProgress(std::function<bool(int page)> progress);

    // Lays the report out from page 1: header, body, and the header again on
    // every new page. False when the progress callback abandoned it.
    bool run(const Report &report);

    // Fonts. A new font keeps the bold and underline settings.
    void setFont(const QString &name, double size);
    void setBold(bool bold);
    void setUnderline(bool underline);
    const ReportFont &font() const { return font_; }
    double lineHeight() const;
    // The width of `text` in the current font, in inches.
    double textWidth(const QString &text) const;

    // Text. Each moves the current position to the right end of the text.
    // While newspaper columns are set, x positions (here and of tabs) are
    // taken within the first column and shifted into the current one, so one
    // layout serves every column. A line without room left in the section
    // moves first to the next column, else to a new page; reports normally
    // ask for a new page themselves before that happens.
    void printLeft(double x, const QString &text);
    void printRight(double x, const QString &text);
    void printCenter(double x, const QString &text);
    void print(const QString &text);    // at the current position
    void println(const QString &text);  // print, then newLine()
    // Down one line of the current font, back to the left margin (of the column).
    void newLine();

    // A picture (PNG bytes) scaled into the rectangle at (x, y), `width` by
    // `height` inches, on the current page (x within the first newspaper
    // column, like texts); it is not moved to another page or column. The
    // current position moves below it, to the left margin.
    // The painting side keeps the picture's proportions within the rectangle.
    void printPicture(double x, double y, double width, double height, const QByteArray &png);

    // The page setup the canvas was made with; the orientation of a report
    // that sets its own is orientation().
    const PageSetup &pageSetup() const { return setup_; }
    // Page geometry of the current orientation.
    double pageWidth() const { return width_; }
    double pageHeight() const { return height_; }
    ReportOrientation orientation() const { return orientation_; }
    // The left and right edges of the printing area: the page margins, or
    // the first newspaper column's edges while columns are set (the header
    // always sees the whole page).
    double leftMargin() const;
    double rightMargin() const;
    int currentPage() const { return page_; }
    double xPos() const { return x_; }
    double yPos() const { return y_; }

    // The printing section: lines run from its top to its bottom (both from
    // the page's top edge). Defaults: the top and bottom margins.
    void setSectionTop(double y);
    void setSectionBottom(double y);
    double sectionTop() const { return sectionTop_; }
    double sectionBottom() const { return sectionBottom_; }
    // The first line of the section (and of the first column).
    void home();
    // Whole lines of the current font from the current line down to the
    // section bottom, the current line included.
    int linesLeft() const;

    // Tab columns of the current line: position (from the page's left edge,
    // or AfterPrevious), width, alignment. printTab() writes into the next
    // column; past the last one it prints at the current position. Every
    // new line starts again at the first column.
    void clearTabs();
    void setTab(double position, double width, Align align);
    void printTab(const QString &text);

    // Newspaper columns: `count` equal columns between the margins, `gap`
    // inches apart; lines run down one column, then continue at the section
    // top of the next. 1 ends column mode.
    void setColumns(int count, double gap);
    int columns() const { return columns_; }
    int currentColumn() const { return column_; }
    // Lines left in the current column and all following ones of the page
    // (linesLeft() without columns).
    int linesLeftInColumns() const;

    // Ends the page and starts the next with its header. Ignored inside the
    // header routine.
    void newPage();

protected:
    // A derived canvas gets each page before its first text, and each text
    // once, in drawing order. beginPage() may call stopEarly() to end the
    // layout there (all wanted pages are done); run() then returns true.
    virtual void beginPage(int page) = 0;
    virtual void placeText(const PlacedText &text) = 0;
    virtual void placePicture(const PlacedPicture &picture) = 0;
    [[noreturn]] void stopEarly();

private:
    struct Stop {
        bool cancelled;
    };
    struct Tab {
        double position;
        double width;
        Align align;
    };

    void orient(ReportOrientation orientation);
    void startPage();
    void place(double x, Align align, const QString &text);
    void printAligned(double x, Align align, const QString &text);
    // Makes room for the current line: next column or new page.
    void ensureRoom();
    double columnWidth() const;
    double columnLeft(int column) const;
    int linesBetween(double top, double bottom) const;

    const TextMeasurer &measurer_;
    PageSetup setup_;
    std::function<bool(int)> progress_;
    const Report *report_ = nullptr;

    double width_ = 0;
    double height_ = 0;
    ReportOrientation orientation_ = ReportOrientation::Portrait;
    ReportFont font_;
    int page_ = 0;
    double x_ = 0;
    double y_ = 0;
    double sectionTop_ = 0;
    double sectionBottom_ = 0;
    QList<Tab> tabs_;
    int nextTab_ = 0;
    int columns_ = 1;
    double columnGap_ = 0;
    int column_ = 0;
    bool inHeader_ = false;
};

} // namespace tallyvane
