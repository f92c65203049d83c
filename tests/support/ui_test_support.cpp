#include "ui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace tallyvane::test {

void ScriptedDialogs::information(QWidget *, const QString &text)
{
    shown.append({Kind::Information, text, {}});
}

bool ScriptedDialogs::confirm(QWidget *, const QString &text)
{
    shown.append({Kind::Confirm, text, {}});
    return confirmAnswers.isEmpty() ? false : confirmAnswers.dequeue();
}

bool ScriptedDialogs::confirmDestructive(QWidget *, const QString &text)
{
    shown.append({Kind::Confirm, text, {}, true});
    return confirmAnswers.isEmpty() ? false : confirmAnswers.dequeue();
}

void ScriptedDialogs::error(QWidget *, const QString &text)
{
    shown.append({Kind::Error, text, {}});
}

QString ScriptedDialogs::openFile(QWidget *, const FileDialogOptions &options)
{
    shown.append({Kind::OpenFile, options.title, options});
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString ScriptedDialogs::saveFile(QWidget *, const FileDialogOptions &options)
{
    shown.append({Kind::SaveFile, options.title, options});
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

void ScriptedDialogs::printerSetup(QWidget *)
{
    shown.append({Kind::PrinterSetup, {}, {}});
    if (printerSetupStep)
        printerSetupStep();
}

QStringList ScriptedDialogs::messages() const
{
    QStringList texts;
    for (const Shown &item : shown)
        if (item.kind == Kind::Information || item.kind == Kind::Confirm || item.kind == Kind::Error)
            texts << item.text;
    return texts;
}

void RecordingReports::run(QWidget *, const Report &report)
{
    const FixedTextMeasurer measurer;
    RecordingCanvas canvas(measurer, page);
    canvas.run(report);
    Run done{report.name, canvas.orientation(), {}, {}};
    for (int page = 1; page <= canvas.pageCount(); ++page) {
        done.pages.append(canvas.page(page));
        done.pictures.append(canvas.pictures(page));
    }
    runs.append(done);
}

UiServices UiFixture::services()
{
    UiServices services;
    services.dialogs = &dialogs;
    services.help = &help;
    services.settings = &settings;
    services.reports = &reports;
    services.folders = resolveProgramFolders(home.path(), QString());
    return services;
}

void whenModal(std::function<void(QWidget *)> step)
{
    whenModal(QString(), std::move(step));
}

void whenModal(const QString &title, std::function<void(QWidget *)> step)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, title, step] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && (title.isEmpty() || modal->windowTitle() == title)) {
            timer->stop();
            timer->deleteLater();
            step(modal);
        }
    });
    timer->start();
}

void click(QWidget &window, const char *name)
{
    QTest::mouseClick(child<QAbstractButton>(window, name), Qt::LeftButton);
}

QString labelText(QWidget &window, const char *name)
{
    return child<QLabel>(window, name)->text();
}

QStringList listRows(const QAbstractItemView *list)
{
    QStringList rows;
    const QAbstractItemModel *model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString();
    return rows;
}

QStringList listRows(QWidget &window, const char *name)
{
    auto *list = child<QAbstractItemView>(window, name);
    return list ? listRows(list) : QStringList();
}

namespace {

void addClashes(const QStringList &texts, QStringList &clashes)
{
    QMap<QString, QStringList> byKey;
    for (const QString &text : texts) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            byKey[key.toString()] << text;
    }
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it.value().size() > 1)
            clashes << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(" | "));
}

} // namespace

QStringList mnemonicClashes(QWidget &window)
{
    QStringList texts;
    QStringList clashes;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        // Another window's controls (a dialog parented here) and hidden
        // pages take no keys from this one.
        if (widget->window() != &window || !widget->isVisibleTo(&window))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text();
        else if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy())
            texts << label->text();
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            texts << group->title();
        else if (auto *tabs = qobject_cast<QTabBar *>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        else if (auto *bar = qobject_cast<QMenuBar *>(widget)) {
            QStringList titles;
            for (QAction *action : bar->actions()) {
                titles << action->text();
                if (QMenu *menu = action->menu()) {
                    QStringList items;
                    for (QAction *item : menu->actions())
                        if (item->isVisible() && !item->isSeparator())
                            items << item->text();
                    addClashes(items, clashes);
                }
            }
            addClashes(titles, clashes);
        }
    }
    addClashes(texts, clashes);
    return clashes;
}

} // namespace tallyvane::test
