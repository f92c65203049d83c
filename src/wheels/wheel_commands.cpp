#include "wheels/wheel_commands.h"

#include "wheels/open_wheel_form.h"
#include "wheels/wheel_file.h"
#include "wheels/wheel_form.h"

#include <QFile>
#include <QFileInfo>

namespace tallyvane {

const QString NewWheelIntroduction = QStringLiteral(
    "A wheeling system spreads the numbers you play over several tickets. Each ticket of a wheel is a list of "
    "positions in your numbers: 1 is the first number you play, 2 the second, and so on. Type the positions of "
    "each ticket into the grid, one per cell, and state the wheel's prize guarantee: if that many of your numbers "
    "are drawn, at least one ticket matches the given count. Or click Generate... and Tallyvane finds the tickets for "
    "the guarantee you ask for, as few as it can in the time you give it, and checks them against every draw.");

namespace {

constexpr int ChooseToEditHelpTopic = 147;
constexpr int DeleteHelpTopic = 124;

} // namespace

void newWheel(QWidget *parent, const UiServices &services, const TLottoInfo &info)
{
    services.dialogs->information(parent, NewWheelIntroduction);
    TWheelForm form(services, info, parent);
    form.exec();
}

void editWheel(QWidget *parent, const UiServices &services, const TLottoInfo &info)
{
    const QString folder = services.folders.wheels;
    QString path;
    {
        TOpenWheelForm chooser(services, parent);
        chooser.setLabel(QObject::tr("Select a Wheeling System to Edit:"));
        chooser.setHelpTopic(ChooseToEditHelpTopic);
        chooser.setWheels(describeWheelFiles(folder, wheelFilesOfCode(folder, wheelGameCode(info))));
        if (chooser.exec() != QDialog::Accepted)
            return;
        path = chooser.selectedPath();
    }
    Wheel wheel;
    try {
        wheel = readWheelFile(path);
    } catch (const WheelError &error) {
        services.dialogs->error(parent, QString::fromUtf8(error.what()));
        return;
    }
    TWheelForm form(services, info, parent);
    form.loadWheel(path, wheel);
    form.exec();
}

void deleteWheelFile(QWidget *parent, const UiServices &services)
{
    const QString folder = services.folders.wheels;
    QString path;
    {
        TOpenWheelForm chooser(services, parent);
        chooser.setWindowTitle(QObject::tr("Delete Wheeling System File"));
        chooser.setLabel(QObject::tr("Select a Wheeling System to Delete:"));
        chooser.setHelpTopic(DeleteHelpTopic);
        chooser.setWheels(describeWheelFiles(folder, allFiles(folder)));
        if (chooser.exec() != QDialog::Accepted)
            return;
        path = chooser.selectedPath();
    }
    const QString fileName = QFileInfo(path).fileName();
    if (!services.dialogs->confirmDestructive(
            parent, QStringLiteral("Are you sure you want to delete the file %1?").arg(fileName)))
        return;
    if (QFile::remove(path))
        services.dialogs->information(parent, QStringLiteral("%1 has been deleted.").arg(fileName));
}

} // namespace tallyvane
