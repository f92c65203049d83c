#include "app/command_states.h"

#include "lottery/game_catalog.h"

namespace tallyvane {

CommandStates commandStatesFor(int gameType, OpenKind kind)
{
    CommandStates states;
    states.enableToolbarFirst = kind != OpenKind::StartUp;
    states.applyLuckyDayRule = kind == OpenKind::OpenDialogOk || kind == OpenKind::NewFile;
    states.pairsTriplesSummarySmart = !isCardGame(gameType);
    states.hitSequence = gameType != kGameTypeLuckyDay;
    return states;
}

} // namespace tallyvane
