#pragma once

#include "lottery/lotto_info.h"
#include "platform/ui_services.h"

class QWidget;

namespace tallyvane {

// What File > New > Wheeling System File... says before the editor opens.
extern const QString NewWheelIntroduction;

// File > New > Wheeling System File...: the introduction, then the editor in
// new mode. `info` is the open game's, empty when none is open.
void newWheel(QWidget *parent, const UiServices &services, const TLottoInfo &info);
// Edit > Wheeling System...: choose one of the open game's wheels, then edit it.
void editWheel(QWidget *parent, const UiServices &services, const TLottoInfo &info);
// File > Delete Wheeling System File...: any file of the wheels folder.
void deleteWheelFile(QWidget *parent, const UiServices &services);

} // namespace tallyvane
