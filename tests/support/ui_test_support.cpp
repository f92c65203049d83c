#include "ui_test_support.h"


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
}

QStringList ScriptedDialogs::messages() const
{
    QStringList texts;
    for (const Shown &item : shown)
        if (item.kind == Kind::Information || item.kind == Kind::Confirm || item.kind == Kind::Error)
            texts << item.text;
    return texts;
}

UiServices UiFixture::services()
{
    UiServices services;
    services.dialogs = &dialogs;
    services.help = &help;
    services.settings = &settings;
    services.folders = resolveProgramFolders(home.path(), QString());
    return services;
}

} // namespace tallyvane::test
