#include "reports/standard_header.h"

#include <QLocale>

#include <algorithm>

namespace tallyvane {

namespace {

constexpr double HeaderTop = 0.5;
constexpr double HeaderBottomMargin = 0.5;
const QString HeaderFont = QStringLiteral("Times New Roman");
constexpr double HeaderSize = 12.0;

} // namespace

void printStandardHeader(ReportCanvas &canvas, const StandardHeader &header)
{
    canvas.setSectionTop(HeaderTop);
    if (header.fixSectionBottom)
        canvas.setSectionBottom(canvas.pageHeight() - HeaderBottomMargin);
    canvas.home();
    canvas.setFont(HeaderFont, HeaderSize);
    canvas.setBold(true);
    canvas.setUnderline(false);

    const double middle = canvas.pageWidth() / 2;
    const QDate date = header.date.isValid() ? header.date : QDate::currentDate();
    canvas.printCenter(middle, ReportProductName);
    canvas.printRight(canvas.rightMargin(), QStringLiteral("Page %1").arg(canvas.currentPage()));
    canvas.printLeft(canvas.leftMargin(), QLocale::system().toString(date, QLocale::ShortFormat));
    canvas.newLine();
    canvas.printCenter(middle, ReportNoticeLine);
    canvas.newLine();
    if (header.drawingCutoff) {
        canvas.printLeft(canvas.leftMargin(), QStringLiteral("Drawing Cutoff: %1").arg(*header.drawingCutoff));
        canvas.newLine();
    } else {
        canvas.newLine();
    }

    if (header.ownLines)
        header.ownLines(canvas);

    canvas.setFont(HeaderFont, HeaderSize);
    canvas.setBold(true);
    canvas.setUnderline(true);
    canvas.printCenter(middle, header.title);
    canvas.newLine();
    canvas.setUnderline(false);

    if (header.afterTitle)
        header.afterTitle(canvas);

    if (!header.headings.isEmpty()) {
        canvas.setBold(true);
        canvas.setUnderline(true);
        canvas.clearTabs();
        for (const ReportHeading &heading : header.headings)
            canvas.setTab(heading.position, heading.width, heading.align);
        for (const ReportHeading &heading : header.headings)
            canvas.printTab(heading.text);
        canvas.newLine();
    }

    canvas.setUnderline(false);
    canvas.setBold(false);
    // A header taller than the usual body top (many own lines, a cutoff line
    // and headings) pushes the body down instead of being printed over.
    canvas.setSectionTop(std::max(header.bodyTop, canvas.yPos()));
    canvas.home();
}

} // namespace tallyvane
