/*
 * Keeps what the base canvas's layout hands over: each beginPage() appends an empty text list and
 * picture list, and placeText() and placePicture() append to the last ones, so index page - 1
 * holds page `page`. Because run() starts page 1 before any body text, a list always exists by the
 * time something is placed.
 */
#include "platform/recording_canvas.h"

namespace tallyvane {

RecordingCanvas::RecordingCanvas(const TextMeasurer &measurer, PageSetup page) : ReportCanvas(measurer, page) {}

const QList<RecordedText> &RecordingCanvas::page(int page) const
{
    static const QList<RecordedText> none;
    // Page 0 or past the end gives a shared empty list, whose reference stays valid for the
    // caller.
    return page >= 1 && page <= pages_.size() ? pages_.at(page - 1) : none;
}

const QList<RecordedPicture> &RecordingCanvas::pictures(int page) const
{
    static const QList<RecordedPicture> none;
    return page >= 1 && page <= pictures_.size() ? pictures_.at(page - 1) : none;
}

QList<RecordedText> RecordingCanvas::texts() const
{
    QList<RecordedText> all;
    for (const QList<RecordedText> &page : pages_)
        all += page;
    return all;
}

void RecordingCanvas::beginPage(int page)
{
    // A canvas runs one report at a time; page 1 starts it afresh.
    if (page == 1) {
        pages_.clear();
        pictures_.clear();
    }
    pages_.append(QList<RecordedText>());
    pictures_.append(QList<RecordedPicture>());
}

void RecordingCanvas::placeText(const PlacedText &text)
{
    pages_.last().append(RecordedText{text.page, text.x, text.y, text.align, text.font, text.text});
}

void RecordingCanvas::placePicture(const PlacedPicture &picture)
{
    pictures_.last().append(
        RecordedPicture{picture.page, picture.x, picture.y, picture.width, picture.height, picture.png});
}

} // namespace tallyvane
