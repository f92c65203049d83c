#pragma once

#include "platform/ui_services.h"
#include "wheels/wheel_generator.h"

#include <QDialog>

#include <atomic>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

namespace tallyvane {

class SpinEdit;

// The wheel editor's "Generate..." dialog: the wheel's size and guarantee
// and a time limit; Generate searches on a worker thread while the progress
// bar shows the time used and the smallest wheel so far. Stop ends the
// search early and keeps the smallest wheel found so far; Cancel ends it
// and keeps nothing (the dialog stays). A finished or stopped search closes
// the dialog with the verified wheel.
class TGenerateWheelForm : public QDialog {
    Q_OBJECT

public:
    TGenerateWheelForm(const UiServices &services, const WheelRequest &initial, QWidget *parent = nullptr);
    ~TGenerateWheelForm() override;

    // The generated wheel once the dialog was accepted.
    const Wheel &wheel() const { return wheel_; }

public slots:
    void GenerateButtonClick();
    void StopButtonClick();
    void CancelButtonClick();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showProgress(const GenerateProgress &progress);
    void finished();
    void setRunning(bool running);
    void stopWorker();

    UiServices services_;
    SpinEdit *numbersPerTicket_;
    SpinEdit *numbers_;
    SpinEdit *match_;
    SpinEdit *correct_;
    SpinEdit *seconds_;
    QProgressBar *progress_;
    QLabel *status_;
    QPushButton *generateBtn_;
    QPushButton *stopBtn_;
    QPushButton *cancelBtn_;

    QThread *worker_ = nullptr;
    std::atomic<bool> cancel_{false};
    bool keepFound_ = false; // Stop rather than Cancel
    // Written by the worker before it ends, read after it has.
    GeneratedWheel result_;
    QString error_;
    Wheel wheel_;
};

} // namespace tallyvane
