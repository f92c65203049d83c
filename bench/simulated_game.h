#pragma once

// A drawing file of simulated drawings for the benchmarks: the game type's
// preset (keno draws 20 of 80, type 7 is a 6/49 lotto), made in `folder`
// and kept open.

#include "lottery/drawing_file.h"
#include "lottery/drawing_import.h"
#include "lottery/game_catalog.h"
#include "platform/dbf_table.h"

#include <QDir>

namespace tallyvane::bench {

struct SimulatedGame {
    TLottoInfo info;
    DbfTable table;

    void make(const QString &folder, int gameType, const QString &code, int drawings)
    {
        info.GameType = int16_t(gameType);
        applyGameTypePreset(gameType, info);
        if (gameType == 3)
            info.HighestNumber = 80;
        if (gameType == 7) {
            info.NumbersDrawn = 6;
            info.LowestNumber = 1;
            info.HighestNumber = 49;
        }
        CreateDrawingTable(folder, code, info);
        table.open(QDir(folder).filePath(tableFileName(code)));
        simulateDrawings(table, info, drawings, 42, QDate(1900, 1, 1));
    }
};

} // namespace tallyvane::bench
