
#include "app/help_pages.h"

#include <iterator>

namespace tallyvane {

namespace {

struct TopicPage {
    int topic;
    const char *page;
};

// The numbered topics the windows ask for. A topic not listed here opens the
// contents page of its help file.
constexpr TopicPage ProgramTopics[] = {
    // Lottery info: new file, editing, the tabs' controls, OK, Cancel
    {118, "new_drawing_file.html"},
    {128, "new_drawing_file.html"},
    {152, "new_drawing_file.html"},
    {153, "new_drawing_file.html"},
    {154, "new_drawing_file.html"},
    {155, "new_drawing_file.html"},
    {156, "new_drawing_file.html"},
    {157, "new_drawing_file.html"},
    {158, "new_drawing_file.html"},
    {159, "new_drawing_file.html"},
    {160, "new_drawing_file.html"},
    {161, "new_drawing_file.html"},
    {162, "new_drawing_file.html"},
    {163, "new_drawing_file.html"},
    {164, "new_drawing_file.html"},
    {165, "new_drawing_file.html"},
    {166, "new_drawing_file.html"},
    {167, "new_drawing_file.html"},
    {168, "new_drawing_file.html"},
    {169, "new_drawing_file.html"},
    {170, "new_drawing_file.html"},
    {171, "new_drawing_file.html"},
    {172, "new_drawing_file.html"},
    {173, "new_drawing_file.html"},
    {174, "new_drawing_file.html"},

    // Open Drawing File: dialog, state list, lottery list, United States,
    // Autoload, Browse, OK, Cancel
    {121, "open_drawing_file.html"},
    {184, "open_drawing_file.html"},
    {185, "open_drawing_file.html"},
    {186, "open_drawing_file.html"},
    {187, "open_drawing_file.html"},
    {188, "open_drawing_file.html"},
    {189, "open_drawing_file.html"},
    {190, "open_drawing_file.html"},

    // Edit Drawings
    {127, "drawings_editor.html"},

    // Search Drawings
    {132, "search_drawings.html"},

    // Winnings: the editor, File > New > Winnings File, the open dialog
    {131, "winnings.html"},
    {120, "winnings.html"},
    {148, "winnings.html"},

    // Edit Tickets
    {129, "tickets.html"},

    // Check Tickets: the file dialog and the window
    {105, "check_tickets.html"},

    // Wheeling systems: new, edit, choosing one to edit, deleting one
    {119, "wheels.html"},
    {130, "wheels.html"},
    {147, "wheels.html"},
    {124, "wheels.html"},

    // File > Delete Drawing File and Delete Ticket File
    {122, "files.html"},
    {123, "files.html"},

    // Calendar: dialog, month and year buttons, calendar grid, OK, Cancel
    {126, "calendar.html"},
    {209, "calendar.html"},
    {210, "calendar.html"},
    {211, "calendar.html"},
    {212, "calendar.html"},
    {213, "calendar.html"},

    // Print options before printing drawings: dialog, All, Range, From, To, OK, Cancel
    {146, "print_options.html"},
    {214, "print_options.html"},
    {215, "print_options.html"},
    {216, "print_options.html"},
    {217, "print_options.html"},
    {218, "print_options.html"},
    {219, "print_options.html"},

    // The same dialog as the range chooser of Search Drawings
    {133, "print_options.html"},
    {220, "print_options.html"},
    {221, "print_options.html"},
    {222, "print_options.html"},
    {223, "print_options.html"},
    {224, "print_options.html"},
    {225, "print_options.html"},

    // Drawing Cutoff dialog: dialog, value, OK, Cancel
    {143, "options.html"},
    {343, "options.html"},
    {344, "options.html"},
    {345, "options.html"},

    // Hot Number Cutoff dialog: dialog, value, OK, Cancel
    {144, "options.html"},
    {346, "options.html"},
    {347, "options.html"},
    {348, "options.html"},

    // Number Statistics Chart: window, the four lists, Bonus #, Graph, Print, Close
    {137, "number_statistics.html"},
    {270, "number_statistics.html"},
    {271, "number_statistics.html"},
    {272, "number_statistics.html"},
    {273, "number_statistics.html"},
    {274, "bonus_options.html"},
    {275, "number_statistics.html"},
    {276, "number_statistics.html"},
    {277, "number_statistics.html"},

    // Drawing Summary Chart: window, the grids, Bonus #, Graph, Print, Close
    {134, "drawing_summary.html"},
    {260, "drawing_summary.html"},
    {261, "bonus_options.html"},
    {262, "drawing_summary.html"},
    {263, "drawing_summary.html"},
    {264, "drawing_summary.html"},

    // Repeating Pairs and Triples Charts: window, the two lists, Include
    // Bonus #, Print, Close; pairs, then triples
    {16, "repeating_pairs.html"},
    {278, "repeating_pairs.html"},
    {279, "repeating_pairs.html"},
    {280, "repeating_pairs.html"},
    {281, "repeating_pairs.html"},
    {282, "repeating_pairs.html"},
    {138, "repeating_pairs.html"},
    {283, "repeating_pairs.html"},
    {284, "repeating_pairs.html"},
    {285, "repeating_pairs.html"},
    {286, "repeating_pairs.html"},
    {287, "repeating_pairs.html"},
    // Skip and Hit Chart, Hit Sequence Chart
    {139, "skip_and_hit.html"},
    {136, "hit_sequence.html"},

    // Play Smart Numbers
    {135, "smart.html"},

    // Play Random Numbers: window, the method, the count, Previous, Next,
    // Close, the wheel list, the wheel type, the tickets, Save, Print
    {142, "random_numbers.html"},
    {325, "random_numbers.html"},
    {326, "random_numbers.html"},
    {327, "random_numbers.html"},
    {328, "random_numbers.html"},
    {329, "random_numbers.html"},
    {330, "random_numbers.html"},
    {331, "random_numbers.html"},
    {332, "random_numbers.html"},
    {333, "random_numbers.html"},
    {334, "random_numbers.html"},

    // Play Favorite Numbers: window, the method, the count, Previous, Next,
    // Close, the wheel list, the wheel type, the favorite number boxes, the
    // own ticket boxes, the lists, Save, Print
    {141, "favorite_numbers.html"},
    {313, "favorite_numbers.html"},
    {314, "favorite_numbers.html"},
    {315, "favorite_numbers.html"},
    {316, "favorite_numbers.html"},
    {317, "favorite_numbers.html"},
    {318, "favorite_numbers.html"},
    {319, "favorite_numbers.html"},
    {320, "favorite_numbers.html"},
    {321, "favorite_numbers.html"},
    {322, "favorite_numbers.html"},
    {323, "favorite_numbers.html"},
    {324, "favorite_numbers.html"},

    // Bonus Number Options: dialog, the choices, Close
    {145, "bonus_options.html"},
    {293, "bonus_options.html"},
    {294, "bonus_options.html"},
    {295, "bonus_options.html"},
    {296, "bonus_options.html"},
};

struct IndexEntry {
    const char *keyword;
    const char *page;
};

// The index of the program's help: every window by its title, every command
// by its menu caption and toolbar hint, every message by its opening words,
// and the words a player looks for.
constexpr IndexEntry ProgramIndex[] = {
    // Windows
    {"About Tallyvane", "about.html"},
    {"Bonus Number Options", "bonus_options.html"},
    {"Calendar", "calendar.html"},
    {"Check Ticket File", "check_tickets.html#open"},
    {"Drawing Summary Chart", "drawing_summary.html"},
    {"Drawing Summary Graph", "drawing_summary.html#graph"},
    {"Frequency Graph", "number_statistics.html#graph"},
    {"Number Statistics Chart", "number_statistics.html"},
    {"Skip and Hit Chart", "skip_and_hit.html"},
    {"Skip and Hit Graph", "skip_and_hit.html#graph"},
    {"Hit Sequence Chart", "hit_sequence.html"},
    {"Hit Sequence Graph", "hit_sequence.html#graph"},
    {"Drawing Cutoff", "options.html#drawing-cutoff"},
    {"Edit Drawings", "drawings_editor.html"},
    {"Edit Lottery Info", "new_drawing_file.html"},
    {"Edit Ticket File", "tickets.html#open"},
    {"Edit Tickets", "tickets.html"},
    {"Edit Winnings", "winnings.html#edit"},
    {"Help window", "contents.html#index"},
    {"Hot Number Cutoff", "options.html#hot-cutoff"},
    {"Import Drawings", "import_drawings.html"},
    {"Update Drawings", "update_drawings.html"},
    {"Drawing Source", "update_drawings.html#source"},
    {"Several draws a date", "update_drawings.html#draws"},
    {"The drawing file is up to date", "update_drawings.html#how"},
    {"The drawing file is unchanged", "update_drawings.html#errors"},
    {"Main window", "main_window.html"},
    {"New Drawing File", "new_drawing_file.html"},
    {"Edit Wheeling System File", "wheels.html#edit"},
    {"Open Wheeling System", "wheels.html#edit"},
    {"Generate Wheeling System", "wheels.html#generate"},
    {"New Winnings File", "winnings.html#new"},
    {"Open Drawing File", "open_drawing_file.html"},
    {"Open Winnings File", "winnings.html#edit"},
    {"Print Options", "print_options.html"},
    {"Search Drawings", "search_drawings.html"},
    {"Search Drawings Options", "print_options.html"},
    {"Play Smart Numbers window", "smart.html"},

    // Commands: the menus
    {"New Wheeling System File", "wheels.html#new"},
    {"Delete Drawing File", "files.html#drawing"},
    {"Delete Ticket File", "files.html#ticket"},
    {"Delete Wheeling System File", "wheels.html#delete"},
    {"Delete Winnings File", "winnings.html#delete"},
    {"Print Setup", "main_window.html#file"},
    {"Recently used files", "main_window.html#recent"},
    {"Exit", "main_window.html#file"},
    {"Drawings", "drawings_editor.html"},
    {"Lottery Info", "new_drawing_file.html"},
    {"Tickets", "tickets.html"},
    {"Wheeling System", "wheels.html#edit"},
    {"Winnings", "winnings.html#edit"},
    {"Drawing Summary Chart/Graph", "drawing_summary.html"},
    {"Hit Sequence Chart/Graph", "main_window.html#statistics"},
    {"Number Statistics Chart/Frequency Graph", "main_window.html#statistics"},
    {"Repeating Pairs Chart", "repeating_pairs.html"},
    {"Repeating Triples Chart", "repeating_pairs.html"},
    {"Skip and Hit Chart/Graph", "main_window.html#statistics"},
    {"Smart Numbers", "smart.html"},
    {"Favorite Numbers", "favorite_numbers.html"},
    {"Random Numbers", "random_numbers.html"},
    {"Check Tickets", "check_tickets.html"},
    {"Status Bar", "options.html#bars"},
    {"Toolbar", "options.html#bars"},
    {"Save Settings on Exit", "options.html#save"},
    {"Tallyvane Help Topics", "contents.html"},
    {"Tutorial", "tutorial_contents.html"},
    {"Brindlecast Home Page", "main_window.html#optionshelp"},

    // Commands: the toolbar buttons' names that no menu item has
    {"Exit Tallyvane", "main_window.html#file"},
    {"Play Smart Numbers", "smart.html"},
    {"Play Favorite Numbers", "favorite_numbers.html"},
    {"Play Random Numbers", "random_numbers.html"},
    {"Toolbar buttons", "main_window.html#toolbar"},
    {"Keyboard shortcuts", "main_window.html#shortcuts"},

    // Messages
    {"A file already exists for this lottery", "new_drawing_file.html#ok"},
    {"A new Lotto file has been created", "new_drawing_file.html#ok"},
    {"Are you sure you want to delete the drawing", "drawings_editor.html#delete"},
    {"Are you sure you want to delete the entry", "winnings.html#edit"},
    {"Are you sure you want to delete the file", "files.html"},
    {"Please enter the number of numbers per ticket", "wheels.html#new"},
    {"Ticket ..., position ... is empty", "wheels.html#new"},
    {"Could not create the Lotto file", "new_drawing_file.html#ok"},
    {"Could not create the temporary graph file", "number_statistics.html#graph"},
    {"Could not create the Winnings file", "winnings.html#new"},
    {"Could not find the file", "open_drawing_file.html"},
    {"Could not find Web Browser", "main_window.html#optionshelp"},
    {"Could not read the file", "import_drawings.html#errors"},
    {"Do you want to save the changes to this drawing", "drawings_editor.html#close"},
    {"Do you want to save the changes to this entry", "winnings.html#edit"},
    {"File has been deleted", "files.html"},
    {"If you have more than 50 drawings", "options.html#drawing-cutoff"},
    {"Imported drawings, skipped already present", "import_drawings.html#duplicates"},
    {"No drawings were imported", "import_drawings.html#errors"},
    {"Please enter a number", "tickets.html#list"},
    {"This ticket file is for ... only", "check_tickets.html#open"},
    {"This ticket file is not for the ... game", "check_tickets.html#open"},
    {"Line ... is not a whole number", "check_tickets.html#open"},
    {"Please enter a valid amount", "winnings.html#edit"},
    {"Please enter a valid date", "drawings_editor.html#add"},
    {"The Drawing Cutoff value must be greater than zero", "options.html#drawing-cutoff"},
    {"The drawing of ... has a number that is not valid", "number_statistics.html#buttons"},
    {"The file could not be deleted", "files.html#drawing"},
    {"The numbers for a drawing cannot be blank", "drawings_editor.html#close"},
    {"There are not enough drawings for the Drawing Summary Chart", "drawing_summary.html"},
    {"To have the program automatically calculate the next drawing date", "drawings_editor.html#add"},
    {"Winnings file has been created", "winnings.html#new"},
    {"You have entered a value greater than the number of ... numbers", "smart.html#display"},
    {"You must select a minimum of ... numbers", "smart.html#display"},
    {"You have selected too many numbers", "smart.html#display"},
    {"You have selected more numbers than are in the wheel", "smart.html#display"},
    {"Not enough numbers in the ... list to make these tickets", "smart.html#display"},
    {"Would you like to eliminate unlikely tickets", "tickets.html#open"},
    {"All favorite numbers must be entered", "favorite_numbers.html#wheel"},
    {"A bonus number must be entered", "favorite_numbers.html#wheel"},
    {"This wheel needs more than 50 favorite numbers", "favorite_numbers.html#wheel"},

    // Words a player looks for
    {"Automatically load selected lottery at startup", "open_drawing_file.html"},
    {"Bonus numbers", "bonus_options.html"},
    {"Browse for a drawing file", "open_drawing_file.html"},
    {"Card games", "main_window.html#commands"},
    {"Cold numbers", "number_statistics.html#lists"},
    {"Fairness test", "number_statistics.html#fairness"},
    {"Hit index", "number_statistics.html#lists"},
    {"Skips", "skip_and_hit.html#grid"},
    {"Hits and misses", "hit_sequence.html#grid"},
    {"CSV files", "import_drawings.html#layouts"},
    {"Drawing days", "new_drawing_file.html#moregameinfo"},
    {"Drawing numbers", "print_options.html"},
    {"Due numbers", "number_statistics.html#lists"},
    {"Bands of ten", "drawing_summary.html#columns"},
    {"Odd and even numbers", "drawing_summary.html#columns"},
    {"Pairs of numbers", "repeating_pairs.html"},
    {"Triples of numbers", "repeating_pairs.html"},
    {"File code", "new_drawing_file.html#ok"},
    {"Games of your own (Other)", "open_drawing_file.html"},
    {"Hot numbers", "number_statistics.html#lists"},
    {"Prior numbers", "smart.html"},
    {"Smart number tickets", "smart.html#tickets"},
    {"Last Drawing", "main_window.html#status"},
    {"Lottery commission", "new_drawing_file.html#commission"},
    {"New York Lucky Day", "main_window.html#commands"},
    {"Printing", "tutorial.html#print"},
    {"Printing, drawing list", "drawings_editor.html#print"},
    {"Printing, search results", "search_drawings.html#print"},
    {"Printing, checked tickets", "check_tickets.html#print"},
    {"Printing, winnings", "winnings.html#print"},
    {"Printing, wheels", "wheels.html#print"},
    {"Prize guarantee", "wheels.html"},
    {"Own tickets, typing them", "favorite_numbers.html#own"},
    {"Random tickets by the rules of each game", "random_numbers.html#method"},
    {"Wheeling systems, full and abbreviated", "wheels.html"},
    {"Settings", "options.html#save"},
    {"Sum and odd filters", "tickets.html#filters"},
    {"Matches", "check_tickets.html#results"},
    {"Minimum number of matches", "check_tickets.html#results"},
    {"Ticket files", "tickets.html"},
    {"Total Drawings", "main_window.html#status"},
    {"Totals of winnings", "winnings.html#totals"},
};

// The tutorial's index: its steps.
constexpr IndexEntry TutorialIndex[] = {
    {"Starting Tallyvane and your drawing file", "tutorial.html#start"},
    {"Entering the latest drawing", "tutorial.html#enter"},
    {"Looking at the number statistics", "tutorial.html#stats"},
    {"Picking smart numbers with a wheel", "tutorial.html#smart"},
    {"Saving and reviewing your tickets", "tutorial.html#save"},
    {"Checking tickets after the next drawing", "tutorial.html#check"},
    {"Recording your winnings", "tutorial.html#winnings"},
    {"Printing", "tutorial.html#print"},
};

QString page(const char *name)
{
    return QStringLiteral("qrc:/help/") + QLatin1String(name);
}

template <std::size_t N>
QList<HelpKeyword> helpIndex(const IndexEntry (&entries)[N])
{
    QList<HelpKeyword> index;
    index.reserve(qsizetype(N));
    for (const IndexEntry &entry : entries)
        index.append({QString::fromLatin1(entry.keyword), page(entry.page)});
    return index;
}

} // namespace

HelpCatalog programHelpCatalog()
{
    HelpBook program;
    program.contents = page("contents.html");
    program.topics.reserve(static_cast<qsizetype>(std::size(ProgramTopics)));
    for (const TopicPage &entry : ProgramTopics)
        program.topics.insert(entry.topic, page(entry.page));
    program.index = helpIndex(ProgramIndex);

    HelpBook tutorial;
    tutorial.contents = page("tutorial_contents.html");
    tutorial.index = helpIndex(TutorialIndex);

    HelpCatalog catalog;
    catalog.insert(ProgramHelpFile.toLower(), program);
    catalog.insert(TutorialHelpFile.toLower(), tutorial);
    return catalog;
}

} // namespace tallyvane
