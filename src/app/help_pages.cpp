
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

    // Bonus Number Options: dialog, the choices, Close
    {145, "bonus_options.html"},
    {293, "bonus_options.html"},
    {294, "bonus_options.html"},
    {295, "bonus_options.html"},
    {296, "bonus_options.html"},
};

QString page(const char *name)
{
    return QStringLiteral("qrc:/help/") + QLatin1String(name);
}

} // namespace

HelpCatalog programHelpCatalog()
{
    HelpBook program;
    program.contents = page("contents.html");
    program.topics.reserve(static_cast<qsizetype>(std::size(ProgramTopics)));
    for (const TopicPage &entry : ProgramTopics)
        program.topics.insert(entry.topic, page(entry.page));

    HelpBook tutorial;
    tutorial.contents = page("tutorial_contents.html");

    HelpCatalog catalog;
    catalog.insert(ProgramHelpFile.toLower(), program);
    catalog.insert(TutorialHelpFile.toLower(), tutorial);
    return catalog;
}

} // namespace tallyvane
