#include "history/update_drawings.h"

#include "history/import_drawings.h"
#include "lottery/drawing_file_host.h"
#include "lottery/drawing_import.h"
#include "lottery/source_fetch.h"
#include "platform/form_parts.h"
#include "platform/work_progress.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <new>
#include <optional>

namespace tallyvane {

namespace {

const QString UpdateTitle = QStringLiteral("Update Drawings");

QString sourceText(const DrawingSource &source)
{
    return source.draw.isEmpty() ? source.address : QStringLiteral("%1 (%2)").arg(source.address, source.draw);
}


} // namespace

TSourceForm::TSourceForm(const UiServices &services, const TLottoInfo &info, const DrawingSource &source,
                         const QStringList &draws, QWidget *parent)
    : QDialog(parent), services_(services)
{
    setObjectName(QStringLiteral("SourceForm"));
    setWindowTitle(QStringLiteral("Drawing Source"));
    auto *layout = new QVBoxLayout(this);

    auto *addressLabel = new QLabel(QStringLiteral("&Web address or file:"), this);
    address_ = new QLineEdit(source.address, this);
    address_->setObjectName(QStringLiteral("Address"));
    address_->setMinimumWidth(address_->fontMetrics().averageCharWidth() * 60);
    addressLabel->setBuddy(address_);
    auto *browse = makeDialogButton(this, "BrowseButton", QStringLiteral("&Browse..."));
    auto *addressRow = new QHBoxLayout;
    addressRow->addWidget(address_, 1);
    addressRow->addWidget(browse);
    layout->addWidget(addressLabel);
    layout->addLayout(addressRow);

    auto *knownLabel = new QLabel(QStringLiteral("&Known sources for this game:"), this);
    known_ = new QListWidget(this);
    known_->setObjectName(QStringLiteral("KnownSources"));
    knownLabel->setBuddy(known_);
    for (const KnownSource &k : knownSources(info)) {
        auto *item = new QListWidgetItem(k.name, known_);
        item->setData(Qt::UserRole, k.address);
        item->setToolTip(k.address);
    }
    known_->setMaximumHeight(known_->sizeHintForRow(0) * 4 + 2 * known_->frameWidth() + 4);
    if (known_->count() == 0) {
        knownLabel->setText(QStringLiteral("No known sources for this game: type the address of its results file."));
        known_->hide();
    }
    layout->addWidget(knownLabel);
    layout->addWidget(known_);

    auto *drawLabel = new QLabel(QStringLiteral("This source holds several draws a date; the &draw this file follows:"), this);
    draw_ = new QComboBox(this);
    draw_->setObjectName(QStringLiteral("Draw"));
    draw_->addItems(draws);
    draw_->setCurrentIndex(std::max<int>(0, int(draws.indexOf(source.draw))));
    drawLabel->setBuddy(draw_);
    drawLabel->setVisible(!draws.isEmpty());
    draw_->setVisible(!draws.isEmpty());
    layout->addWidget(drawLabel);
    layout->addWidget(draw_);

    auto *ok = makeDialogButton(this, "OkButton", QStringLiteral("OK"), true);
    auto *cancel = makeDialogButton(this, "CancelButton", QStringLiteral("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(known_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item)
            address_->setText(item->data(Qt::UserRole).toString());
    });
    connect(browse, &QPushButton::clicked, this, &TSourceForm::browse);
    connect(ok, &QPushButton::clicked, this, &TSourceForm::accept);
    connect(cancel, &QPushButton::clicked, this, &TSourceForm::reject);
    (draws.isEmpty() ? static_cast<QWidget *>(address_) : draw_)->setFocus();
}

DrawingSource TSourceForm::source() const
{
    return {address_->text().trimmed(), draw_->isVisible() || draw_->count() > 0 ? draw_->currentText() : QString()};
}

void TSourceForm::accept()
{
    const QString problem = sourceAddressProblem(address_->text());
    if (!problem.isEmpty()) {
        services_.dialogs->error(this, problem);
        address_->setFocus();
        return;
    }
    QDialog::accept();
}

void TSourceForm::browse()
{
    FileDialogOptions options;
    options.title = QStringLiteral("Drawing Source");
    const QString current = address_->text().trimmed();
    options.directory = !current.isEmpty() && !isWebAddress(current) ? QFileInfo(current).absolutePath() : QDir::homePath();
    options.fileName = QStringLiteral("*.csv");
    options.filter = QStringLiteral("CSV Files (*.CSV)|*.csv");
    const QString path = services_.dialogs->openFile(this, options);
    if (!path.isEmpty())
        address_->setText(QDir::toNativeSeparators(path));
}

TUpdateForm::TUpdateForm(const UiServices &services, const TLottoInfo &info, const DrawingSource &source,
                         QWidget *parent)
    : QDialog(parent), services_(services), info_(info), source_(source)
{
    setObjectName(QStringLiteral("UpdateForm"));
    setWindowTitle(UpdateTitle);
    auto *layout = new QVBoxLayout(this);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("SourceLabel"));
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label_->setWordWrap(true);
    label_->setMinimumWidth(label_->fontMetrics().averageCharWidth() * 60);
    layout->addWidget(new QLabel(QStringLiteral("Add the drawings this file does not hold yet from:"), this));
    layout->addWidget(label_);
    auto *update = makeDialogButton(this, "UpdateButton", QStringLiteral("&Update"), true);
    auto *change = makeDialogButton(this, "SourceButton", QStringLiteral("&Source..."));
    auto *cancel = makeDialogButton(this, "CancelButton", QStringLiteral("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(update);
    buttons->addWidget(change);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(update, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(change, &QPushButton::clicked, this, [this] {
        TSourceForm form(services_, info_, source_, {}, this);
        if (form.exec() == QDialog::Accepted) {
            const DrawingSource chosen = form.source();
            // Another address may publish other draws: they are asked again.
            source_ = {chosen.address, chosen.address == source_.address ? source_.draw : QString()};
            showSource();
        }
    });
    showSource();
    update->setFocus();
}

void TUpdateForm::showSource()
{
    label_->setText(sourceText(source_));
}

void updateDrawings(QWidget *parent, const UiServices &services, DrawingFileHost &host, const DownloadLimits &limits)
{
    DrawingFileState &state = host.drawingFile();
    if (!state.isOpen())
        return;
    const QString code = QFileInfo(state.lotteryFileName()).completeBaseName();
    MemoryKeyValueStore noSettings;
    KeyValueStore &store = services.settings ? *services.settings : noSettings;
    DrawingSource source = readDrawingSource(store, state.dataDir(), code);
    if (source.isEmpty()) {
        TSourceForm form(services, state.lottoInfo(), source, {}, parent);
        if (form.exec() != QDialog::Accepted)
            return;
        source = form.source();
    } else {
        TUpdateForm form(services, state.lottoInfo(), source, parent);
        if (form.exec() != QDialog::Accepted)
            return;
        source = form.source();
    }
    writeDrawingSource(store, state.dataDir(), code, source);

    SourceText text;
    {
        const QString where = isWebAddress(source.address) ? QUrl(source.address).host()
                                                           : QFileInfo(source.address).fileName();
        // A busy bar until the server says how much is coming; a quick
        // download is over before the window would show.
        WorkProgress progress(parent, UpdateTitle, QStringLiteral("Downloading drawings from %1...").arg(where),
                              QStringLiteral("UpdateProgress"));
        text = fetchSourceText(source.address, limits, progress.callback());
        progress.hide();
    }
    if (text.cancelled)
        return;
    if (!text.ok()) {
        services.dialogs->error(parent, text.error + QStringLiteral(" The drawing file is unchanged."));
        return;
    }

    // Which of several draws a date this file follows, asked once and kept.
    const QStringList draws = publishedDraws(text.bytes);
    if (draws.isEmpty()) {
        source.draw.clear();
    } else if (!draws.contains(source.draw)) {
        TSourceForm form(services, state.lottoInfo(), source, draws, parent);
        if (form.exec() != QDialog::Accepted)
            return;
        const DrawingSource chosen = form.source();
        if (chosen.address != source.address) {
            // Another source: its own download, as the next update will make.
            writeDrawingSource(store, state.dataDir(), code, {chosen.address, {}});
            updateDrawings(parent, services, host, limits);
            return;
        }
        source = chosen;
    }
    writeDrawingSource(store, state.dataDir(), code, source);

    WindowImport how;
    how.unchanged = QStringLiteral("The drawing file is unchanged.");
    how.memoryText = QStringLiteral("There is not enough memory to read the drawings of %1.").arg(source.address);
    how.options.draw = source.draw;
    how.options.skipKnownDates = true;
    const std::optional<ImportSummary> summary = importFromWindow(parent, services, host, text.bytes, how);
    if (summary && !summary->cancelled && !summary->declined)
        services.dialogs->information(parent, updateSummaryText(*summary));
}

} // namespace tallyvane
