#include "wheels/generate_wheel_form.h"

#include "platform/form_parts.h"
#include "platform/help_context.h"
#include "platform/window_placement.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace tallyvane {

namespace {

constexpr int HelpTopic = 119;
constexpr int ProgressSteps = 1000;
constexpr int MostSeconds = 600;
// The window's searches repeat: the same boxes and time give the same wheel
// on the same machine.
constexpr uint64_t Seed = 1;

SpinEdit *spin(QWidget *parent, const char *name, int lowest, int highest, int value)
{
    auto *edit = new SpinEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setRange(lowest, highest);
    edit->setValue(std::clamp(value, lowest, highest));
    edit->setFixedWidth(56);
    return edit;
}

} // namespace

TGenerateWheelForm::TGenerateWheelForm(const UiServices &services, const WheelRequest &initial, QWidget *parent)
    : QDialog(parent), services_(services)
{
    setObjectName(QStringLiteral("GenerateWheelForm"));
    setWindowTitle(tr("Generate Wheeling System"));
    setFont(dialogFont());

    numbersPerTicket_ = spin(this, "NumbersPerTicket", 1, 64, initial.numbersPerTicket);
    numbers_ = spin(this, "Numbers", 1, 64, initial.totalNumbers);
    match_ = spin(this, "Match", 1, 64, initial.match);
    correct_ = spin(this, "Correct", 1, 64, initial.correct);
    seconds_ = spin(this, "Seconds", 1, MostSeconds, 10);

    auto *boxes = new QFormLayout;
    boxes->addRow(tr("Numbers &Per Ticket: "), numbersPerTicket_);
    boxes->addRow(tr("&Total Numbers in Wheel:"), numbers_);

    auto *guarantee = new QGroupBox(tr("Prize Guarantee:"), this);
    auto *guaranteeRow = new QHBoxLayout(guarantee);
    guaranteeRow->addWidget(match_);
    auto *matchWords = new QLabel(tr("numbers &match if"), guarantee);
    matchWords->setBuddy(match_);
    guaranteeRow->addWidget(matchWords);
    guaranteeRow->addWidget(correct_);
    auto *correctWords = new QLabel(tr("numbers are c&orrect"), guarantee);
    correctWords->setBuddy(correct_);
    guaranteeRow->addWidget(correctWords);
    guaranteeRow->addStretch();

    auto *time = new QFormLayout;
    time->addRow(tr("Search for at most (s&econds):"), seconds_);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("Progress"));
    progress_->setRange(0, ProgressSteps);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setMinimumWidth(status_->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 46);
    status_->setText(tr("Generate looks for a wheel of as few tickets as it can."));

    generateBtn_ = makeDialogButton(this, "GenerateButton", tr("&Generate"), true);
    stopBtn_ = makeDialogButton(this, "StopButton", tr("&Stop"));
    stopBtn_->setEnabled(false);
    cancelBtn_ = makeDialogButton(this, "CancelButton", tr("Cancel"));
    QPushButton *helpBtn = makeDialogButton(this, "HelpBtn", tr("&Help"));
    connect(generateBtn_, &QPushButton::clicked, this, &TGenerateWheelForm::GenerateButtonClick);
    connect(stopBtn_, &QPushButton::clicked, this, &TGenerateWheelForm::StopButtonClick);
    connect(cancelBtn_, &QPushButton::clicked, this, &TGenerateWheelForm::CancelButtonClick);
    connect(helpBtn, &QPushButton::clicked, this, [this] {
        if (services_.help)
            services_.help->showTopic(ProgramHelpFile, HelpTopic);
    });

    auto *left = new QVBoxLayout;
    left->addLayout(boxes);
    left->addWidget(guarantee);
    left->addLayout(time);
    left->addWidget(progress_);
    left->addWidget(status_);
    left->addStretch();
    auto *main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(buttonColumn({generateBtn_, stopBtn_, cancelBtn_, helpBtn}));

    setHelpTopic(this, HelpTopic);
    installHelpKey(this, services_.help);
    new WindowPlacement(this, services_.settings, QStringLiteral("TGenerateWheelForm"));
}

TGenerateWheelForm::~TGenerateWheelForm()
{
    stopWorker();
}

void TGenerateWheelForm::GenerateButtonClick()
{
    if (worker_)
        return;
    for (SpinEdit *edit : {numbersPerTicket_, numbers_, match_, correct_, seconds_})
        edit->takeTypedValue();
    const WheelRequest request{numbersPerTicket_->value(), numbers_->value(), match_->value(), correct_->value()};
    if (const QString problem = wheelRequestProblem(request); !problem.isEmpty()) {
        services_.dialogs->information(this, problem);
        return;
    }
    GenerateOptions options;
    options.timeLimit = std::chrono::seconds(seconds_->value());
    options.seed = Seed;
    // Called on the worker: the bar is moved on this window's thread.
    options.progress = [this](const GenerateProgress &progress) {
        QMetaObject::invokeMethod(this, [this, progress] { showProgress(progress); }, Qt::QueuedConnection);
        return !cancel_.load();
    };
    cancel_ = false;
    keepFound_ = false;
    result_ = {};
    error_.clear();
    worker_ = QThread::create([this, request, options] {
        try {
            result_ = generateWheel(request, options);
        } catch (const std::exception &error) {
            error_ = QString::fromUtf8(error.what());
        }
    });
    connect(worker_, &QThread::finished, this, &TGenerateWheelForm::finished);
    setRunning(true);
    status_->setText(tr("Making the first wheel..."));
    worker_->start();
}

void TGenerateWheelForm::StopButtonClick()
{
    if (!worker_ || cancel_)
        return;
    keepFound_ = true;
    cancel_ = true;
    stopBtn_->setEnabled(false);
    cancelBtn_->setEnabled(false);
    status_->setText(tr("Stopping..."));
}

void TGenerateWheelForm::CancelButtonClick()
{
    if (!worker_) {
        QDialog::reject();
        return;
    }
    if (cancel_)
        return;
    cancel_ = true;
    stopBtn_->setEnabled(false);
    cancelBtn_->setEnabled(false);
    status_->setText(tr("Cancelling..."));
}

void TGenerateWheelForm::reject()
{
    // Esc while searching stops the search; the window stays.
    if (worker_)
        CancelButtonClick();
    else
        QDialog::reject();
}

void TGenerateWheelForm::closeEvent(QCloseEvent *event)
{
    stopWorker();
    setRunning(false);
    QDialog::closeEvent(event);
}

void TGenerateWheelForm::showProgress(const GenerateProgress &progress)
{
    if (!worker_ || cancel_)
        return;
    const auto limit = std::max<qint64>(1, progress.limit.count());
    progress_->setValue(int(std::min<qint64>(ProgressSteps, progress.elapsed.count() * ProgressSteps / limit)));
    if (progress.tickets > 0) {
        status_->setText(tr("Smallest wheel so far: %1 tickets (no wheel has fewer than %2)")
                             .arg(progress.tickets)
                             .arg(progress.lowerBound));
    }
}

void TGenerateWheelForm::finished()
{
    if (!worker_ || sender() != worker_)
        return;
    worker_->deleteLater();
    worker_ = nullptr;
    setRunning(false);
    if (!error_.isEmpty()) {
        status_->clear();
        services_.dialogs->error(this, error_);
        return;
    }
    if (result_.cancelled && !(keepFound_ && !result_.wheel.tickets.isEmpty())) {
        progress_->setValue(0);
        status_->setText(keepFound_ ? tr("Stopped before the first wheel was complete; no wheel was made.")
                                    : tr("Cancelled; no wheel was made."));
        return;
    }
    wheel_ = result_.wheel;
    accept();
}

void TGenerateWheelForm::setRunning(bool running)
{
    for (SpinEdit *edit : {numbersPerTicket_, numbers_, match_, correct_, seconds_})
        edit->setEnabled(!running);
    generateBtn_->setEnabled(!running);
    stopBtn_->setEnabled(running);
    cancelBtn_->setEnabled(true);
    if (running) {
        progress_->setValue(0);
        cancelBtn_->setFocus();
    } else {
        generateBtn_->setFocus();
    }
}

void TGenerateWheelForm::stopWorker()
{
    if (!worker_)
        return;
    cancel_ = true;
    worker_->disconnect(this);
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
}

} // namespace tallyvane
