#pragma once

namespace tallyvane {

// How a drawing file became the open one; each way applies its own rules.
enum class OpenKind {
    StartUp,       // card game rule only; relies on the toolbar's design state
    OpenDialogOk,  // both rules
    Browse,        // card game rule only
    RecentList,    // card game rule only
    NewFile,       // both rules
};

// Which game-dependent commands an open applies, and what they become.
struct CommandStates {
    bool enableToolbarFirst = false;  // buttons 2, 3 and 5 to 15 enabled before the rules
    // The card game rule is applied on every path; the lucky day rule only here.
    bool applyLuckyDayRule = false;
    // The values the rules set, when they are applied.
    bool pairsTriplesSummarySmart = true;  // off for card games
    bool hitSequence = true;               // off for the lucky day game
};

CommandStates commandStatesFor(int gameType, OpenKind kind);

} // namespace tallyvane
