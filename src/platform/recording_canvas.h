#pragma once

#include "platform/report_canvas.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tallyvane {

// One text as a report placed it.
struct RecordedText {
    int page = 0;
    double x = 0;  // the anchor: left end, centre or right end by `align`
    double y = 0;  // top of the line
    ReportCanvas::Align align = ReportCanvas::Align::Left;
    ReportFont font;
    QString text;
};

// One picture as a report placed it: its rectangle in inches and its PNG bytes.
struct RecordedPicture {
    int page = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    QByteArray png;
};

// Keeps every text of a report, page by page: for exact tests without
// pixels, and for a preview that paints any page on demand after the body
// routine ran once.
class RecordingCanvas final : public ReportCanvas {
public:
    explicit RecordingCanvas(const TextMeasurer &measurer, PageSetup page = {});

    int pageCount() const { return int(pages_.size()); }
    // The texts of page `page` (1-based) in drawing order.
    const QList<RecordedText> &page(int page) const;
    // Every text of every page in drawing order.
    QList<RecordedText> texts() const;
    // The pictures of page `page` (1-based) in drawing order; a page shows
    // them beneath its texts.
    const QList<RecordedPicture> &pictures(int page) const;

protected:
    void beginPage(int page) override;
    void placeText(const PlacedText &text) override;
    void placePicture(const PlacedPicture &picture) override;

private:
    QList<QList<RecordedText>> pages_;
    QList<QList<RecordedPicture>> pictures_;
};

} // namespace tallyvane
