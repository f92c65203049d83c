#include "app/main_actions.h"

#include "app/main_form.h"

namespace tallyvane {

namespace {

using M = MainMenu;
using F = TMainForm;

const MainMenuItem MenuItems[] = {
    {M::File, "New1", "&New", "", nullptr, OpensSubmenu},
    {M::FileNew, "LottoFile1", "Drawing File...", "", &F::LottoFile1Click, 0},
    {M::FileNew, "WheelingSystem1", "Wheeling System File...", "", &F::WheelingSystem1Click, 0},
    {M::FileNew, "WinningsFile1", "Winnings File...", "", &F::WinningsFile1Click, 0},
    {M::File, "Open1", "&Open Drawing File...", "Ctrl+O", &F::Open1Click, SeparatorAfter},
    {M::File, "DeleteLottoFile1", "D&elete  Drawing File...", "", &F::DeleteLottoFile1Click, 0},
    {M::File, "DeletePickorGameFile1", "&Delete Ticket File...", "", &F::DeletePickorGameFile1Click, 0},
    {M::File, "DeleteWheelingSystemFile1", "De&lete Wheeling System File...", "", &F::DeleteWheelingSystemFile1Click, 0},
    {M::File, "DeleteWinningsfile1", "Delete &Winnings file...", "", &F::DeleteWinningsfile1Click, SeparatorAfter},
    {M::File, "PrintSetup1", "P&rint Setup...", "", &F::PrintSetup1Click, 0},
    // The recently used files go here, above Exit.
    {M::File, "Exit1", "E&xit", "Ctrl+X", &F::Exit1Click, 0},

    {M::Edit, "Drawings1", "&Drawings...", "Ctrl+D", &F::Drawings1Click, 0},
    // Our own: published results are imported rather than typed.
    {M::Edit, "ImportDrawings1", "&Import Drawings...", "", &F::ImportDrawings1Click, 0},
    {M::Edit, "UpdateDrawings1", "&Update Drawings...", "Ctrl+U", &F::UpdateDrawings1Click, 0},
    {M::Edit, "LotteryInfo1", "&Lottery Info...", "", &F::LotteryInfo1Click, 0},
    {M::Edit, "Tickets1", "&Tickets...", "Ctrl+T", &F::Tickets1Click, 0},
    {M::Edit, "Wheels1", "&Wheeling System...", "", &F::Wheels1Click, 0},
    {M::Edit, "Winnings1", "Wi&nnings...", "Ctrl+W", &F::Winnings1Click, SeparatorAfter},
    {M::Edit, "SearchDrawings1", "&Search Drawings...", "", &F::SearchDrawings1Click, 0},

    {M::Statistics, "DrawingSummary1", "Draw&ing Summary Chart/Graph", "", &F::DrawingSummary1Click, 0},
    {M::Statistics, "HitSequence1", "&Hit Sequence Chart/Graph", "", &F::HitSequence1Click, 0},
    {M::Statistics, "NumberStatistics1", "&Number Statistics Chart/Frequency Graph", "", &F::NumberStatistics1Click, 0},
    {M::Statistics, "RepeatingPairs1", "Repeating &Pairs Chart", "", &F::RepeatingPairs1Click, 0},
    {M::Statistics, "RepeatingTriples1", "Repeating &Triples Chart", "", &F::RepeatingTriples1Click, 0},
    {M::Statistics, "SkipandHit1", "&Skip and Hit Chart/Graph", "", &F::SkipandHit1Click, 0},

    {M::Play, "SmartPick1", "&Smart Numbers...", "Ctrl+S", &F::SmartPick1Click, 0},
    {M::Play, "FavoriteNumbers1", "&Favorite Numbers...", "Ctrl+F", &F::FavoriteNumbers1Click, 0},
    {M::Play, "RandomNumbers1", "&Random Numbers...", "Ctrl+R", &F::RandomNumbers1Click, SeparatorAfter},
    {M::Play, "CheckTickets1", "&Check Tickets...", "Ctrl+C", &F::CheckTickets1Click, 0},

    {M::Options, "DrawingCutoff1", "&Drawing Cutoff...", "", &F::DrawingCutoff1Click, 0},
    // Set Internet Access does nothing: it is hidden with the separator above it.
    {M::Options, "SetOptions1", "&Hot Number Cutoff...", "", &F::SetOptions1Click, HiddenSeparatorAfter},
    {M::Options, "SetInternetAccess1", "Set &Internet Access", "", &F::SetInternetAccess1Click, SeparatorAfter | Hidden},
    {M::Options, "StatusBar1", "&Status Bar", "", &F::StatusBar1Click, Checkable},
    {M::Options, "Toolbar1", "&Toolbar", "", &F::Toolbar1Click, Checkable | SeparatorAfter},
    {M::Options, "SaveSettingsonExit1", "Save Settings on &Exit", "", &F::SaveSettingsonExit1Click, Checkable},

    {M::Help, "SearchforHelpOn1", "&Tallyvane Help Topics...", "F1", &F::SearchforHelpOn1Click, 0},
    {M::Help, "Tutorial1", "T&utorial", "", &F::Tutorial1Click, SeparatorAfter},
    {M::Help, "BrindlecastHomePage1", "&Brindlecast Home Page", "", &F::BrindlecastHomePage1Click, SeparatorAfter},
    // The items that open pages of the maker's other help files are left out.
    {M::Help, "About1", "&About Tallyvane...", "", &F::About1Click, 0},
};

const SpeedButtonItem SpeedButtons[] = {
    {1, 8, "Open Drawing File", "open", "Open1"},
    {2, 33, "Edit Drawings", "drawings", "Drawings1"},
    {3, 58, "Search Drawings", "search", "SearchDrawings1"},
    {18, 83, "Update Drawings", "update", "UpdateDrawings1"},
    {11, 108, "Edit Winnings", "winnings", "Winnings1"},
    {14, 142, "Play Smart Numbers", "smart", "SmartPick1"},
    {12, 167, "Play Favorite Numbers", "favorite", "FavoriteNumbers1"},
    {13, 192, "Play Random Numbers", "random", "RandomNumbers1"},
    {15, 217, "Check Tickets", "check", "CheckTickets1"},
    {5, 248, "Number Statistics Chart/Frequency Graph", "number_statistics", "NumberStatistics1"},
    {10, 273, "Drawing Summary Chart/Graph", "drawing_summary", "DrawingSummary1"},
    {8, 298, "Skip and Hit Chart/Graph", "skip_hit", "SkipandHit1"},
    {9, 323, "Hit Sequence Chart/Graph", "hit_sequence", "HitSequence1"},
    {6, 348, "Repeating Pairs Chart", "pairs", "RepeatingPairs1"},
    {7, 373, "Repeating Triples Chart", "triples", "RepeatingTriples1"},
    {17, 407, "Tallyvane Help Topics", "help", "SearchforHelpOn1"},
    {16, 432, "Tutorial", "tutorial", "Tutorial1"},
    {4, 465, "Exit Tallyvane", "exit", "Exit1"},
};

} // namespace

std::span<const MainMenuItem> mainMenuItems()
{
    return MenuItems;
}

std::span<const SpeedButtonItem> speedButtonItems()
{
    return SpeedButtons;
}

const char *mainMenuTitle(MainMenu menu)
{
    switch (menu) {
    case M::File: return "&File";
    case M::FileNew: return "&New";
    case M::Edit: return "&Edit";
    case M::Statistics: return "&Statistics";
    case M::Play: return "&Play";
    case M::Options: return "&Options";
    case M::Help: return "&Help";
    }
    return "";
}

} // namespace tallyvane
