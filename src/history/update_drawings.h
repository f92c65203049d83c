#pragma once

#include "lottery/drawing_source.h"
#include "platform/http_download.h"
#include "platform/ui_services.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace tallyvane {

class DrawingFileHost;

// Edit > Update Drawings...: downloads (or reads) the open drawing file's
// source and adds the drawings on dates the file does not hold yet, with the
// same all-or-nothing import as Import Drawings. `limits` bound the download.
void updateDrawings(QWidget *parent, const UiServices &services, DrawingFileHost &host,
                    const DownloadLimits &limits = {});

// "Drawing Source": a web address or a file, typed, browsed to or chosen
// from the known sources of the game; with `draws` given (a source holding
// several draws a date), the draw this drawing file follows.
class TSourceForm : public QDialog {
public:
    TSourceForm(const UiServices &services, const TLottoInfo &info, const DrawingSource &source,
                const QStringList &draws, QWidget *parent = nullptr);

    DrawingSource source() const;

    void accept() override;

private:
    void browse();

    const UiServices &services_;
    QLineEdit *address_;
    QListWidget *known_;
    QComboBox *draw_;
};

// "Update Drawings": the kept source, and Update, Source... or Cancel.
class TUpdateForm : public QDialog {
public:
    TUpdateForm(const UiServices &services, const TLottoInfo &info, const DrawingSource &source,
                QWidget *parent = nullptr);

    const DrawingSource &source() const { return source_; }

private:
    void showSource();

    const UiServices &services_;
    const TLottoInfo info_;
    DrawingSource source_;
    QLabel *label_;
};

} // namespace tallyvane
