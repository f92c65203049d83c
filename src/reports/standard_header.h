#pragma once

#include "platform/report_canvas.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tallyvane {

// The product name on every page and the fixed notice line under it.
inline const QString ReportProductName = QStringLiteral("Tallyvane");
inline const QString ReportNoticeLine = QStringLiteral("Lottery drawings are random; no method can predict them.");

// One underlined column heading of a report, printed into its tab column.
struct ReportHeading {
    QString text;
    double position = ReportCanvas::AfterPrevious; // from the page's left edge, or after the previous
    double width = 1.0;
    ReportCanvas::Align align = ReportCanvas::Align::Left;
};

// What one report puts into the standard page header.
struct StandardHeader {
    // The title line: underlined, bold, centred; usually Description + " ...".
    QString title;
    // "Drawing Cutoff: " + N in place of the empty line under the notice.
    std::optional<int> drawingCutoff;
    // The statistics-type reports fix the section bottom too (0.5 inch).
    bool fixSectionBottom = false;
    // The report's own lines before the title, printed in the header font
    // (they may change it; the title sets its own).
    std::function<void(ReportCanvas &)> ownLines;
    // Lines between the title and the headings, underline and bold off.
    std::function<void(ReportCanvas &)> afterTitle;
    // Optional column headings, underlined and bold, on one line.
    QList<ReportHeading> headings;
    // Where the body starts on every page, from the top edge; lower when
    // the header reaches further down.
    double bodyTop = 1.5;
    // The date at the top left; today when null.
    QDate date;
};

// The first part of every report's header routine, on every page:
//   section top 0.5 inch (and bottom, see fixSectionBottom); go home;
//   "Times New Roman" 12 bold: the product name centred on half the page
//   width, "Page N" right-aligned at the right margin, the date in the
//   system's short format at the left margin;
//   the notice line centred;
//   an empty line, or the drawing cutoff line;
//   the report's own lines; the title; the lines after it; the headings;
//   then underline and bold off, the section top at bodyTop (or below the
//   header, when it reaches further), go home.
void printStandardHeader(ReportCanvas &canvas, const StandardHeader &header);

} // namespace tallyvane
