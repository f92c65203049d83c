/*
 * Holds a fixed catalogue of places and the drawing tables each one offers, and answers lookups
 * from it. The first 51 places are states and the rest are countries. catalogueStates and
 * catalogueCountries split the table at that index, and the country list gets the "Other" name
 * added last. Entries are display lines that end in a table file name, which catalogueTableName
 * pulls out again. Player-defined games come from numbered settings slots and are formatted into
 * lines of the same shape.
 */
#include "lottery/open_catalog.h"

#include "lottery/game_catalog.h"

#include <QRegularExpression>

namespace tallyvane {

namespace {

// A place name and the catalogue lines shown for it. An empty list means the catalogue has no
// games for that place.
struct Place {
    const char *name;
    std::initializer_list<const char *> entries;
};

// The 51 states first, then the countries; "Other" is not listed here
// because its lines are the player's own games.
const Place kPlaces[] = {
    {"Alabama", {}},
    {"Alaska", {}},
    {"Arizona", {"Powerball (PB545.DBF)", "Arizona Lotto (AZ642.DBF)", "Arizona Fantasy 5 (AZ535.DBF)", "Arizona Pick 3 (AZ3.DBF)"}},
    {"Arkansas", {}},
    {"California", {"California Super Lotto (CA651.DBF)", "California Fantasy 5 (CA539.DBF)", "California Pick-3 (CA3.DBF)"}},
    {"Colorado", {"Colorado Lotto (CO642.DBF)", "Colorado Cash 5 (CO532.DBF)"}},
    {"Connecticut", {"Powerball (PB545.DBF)", "Wild Card Lotto (CT644.DBF)", "Connecticut Cash 5 (CT535.DBF)", "Connecticut Pick-3 (CT3.DBF)", "Connecticut Pick-4 (CT4.DBF)", "Connecticut Midday Pick-3 (CTMD3.DBF)", "Connecticut Midday Pick-4 (CTMD4.DBF)"}},
    {"Delaware", {"Powerball (PB545.DBF)", "Delaware Cash Lotto (DE636.DBF)", "Delaware Evening Pick-3 (DE3.DBF)", "Delaware Evening Pick-4 (DE4.DBF)", "Delaware Midday Pick-3 (DEMD3.DBF)", "Delaware Midday Pick-4 (DEMD4.DBF)"}},
    {"District of Columbia", {"Powerball (PB545.DBF)", "DC Quick Cash (DC639.DBF)", "DC Evening Pick-3 (DC3.DBF)", "DC Evening Pick-4 (DC4.DBF)", "DC Midday Pick-3 (DCMD3.DBF)", "DC Midday Pick-4 (DCMD4.DBF)", "DC Pick-3 Bonus One (DC3B.DBF)", "DC Pick-4 Bonus One (DC4B.DBF)", "Cash 4 Life (C4L499.DBF"}},
    {"Florida", {"Florida Lotto (FL649.DBF)", "Florida Fantasy 5 (FL526.DBF)", "Florida Pick-3 (FL3.DBF)", "Florida Pick-4 (FL4.DBF)"}},
    {"Georgia", {"The Big Game (BG550.DBF)", "Georgia Lotto (GA646.DBF)", "Georgia Fantasy 5 (GA535.DBF)", "Georgia Pick-3 (GA3.DBF)", "Georgia Pick-4 (GA4.DBF)", "Georgia Midday Pick-3 (GAMD3.DBF)"}},
    {"Hawaii", {}},
    {"Idaho", {"Powerball (PB545.DBF)", "Wild Card Lotto (WC638.DBF)", "Idaho Fast 5 (ID532.DBF)"}},
    {"Illinois", {"The Big Game (BG550.DBF)", "Illinois Lotto (IL654.DBF)", "Illinois Little Lotto (IL530.DBF)", "Illinois Evening Pick-3 (IL3.DBF)", "Illinois Evening Pick-4 (IL4.DBF)", "Illinois Midday Pick-3 (ILMD3.DBF)", "Illinois Midday Pick-4 (ILMD4.DBF)"}},
    {"Indiana", {"Powerball (PB545.DBF)", "Indiana Hoosier Lotto (IN648.DBF)", "Indiana Lucky 5 Lotto (IN536.DBF)", "Indiana Pick-3 (IN3.DBF)", "Indiana Pick-4 IN4.DBF)", "Cash 4 Life (C4L499.DBF)"}},
    {"Iowa", {"Powerball (PB545.DBF)", "Cash 4 Life (C4L499.DBF)", "Iowa Cash Game (IA535.DBF)", "Iowa Pick-3 (IA3.DBF)"}},
    {"Kansas", {"Powerball (PB545.DBF)", "Kansas Cash Lotto (KS635.DBF)", "Kansas Pick-3 (KS3.DBF)", "Cash 4 Life (C4L499.DBF)"}},
    {"Kentucky", {"Powerball (PB545.DBF)", "Kentucky Lotto (KY642.DBF)", "Kentucky Cash Lotto (KY535.DBF)", "Kentucky Pick-3 (KY3.DBF)", "Kentucky Pick-4 (KY4.DBF)", "Kentucky Cash Quest (KY465.DBF)"}},
    {"Louisiana", {"Powerball (PB545.DBF)", "Louisiana Lotto (LA644.DBF)", "Louisiana Easy 5 (LA526.DBF)", "Louisiana Pick-3 (LA3.DBF)", "Cash 4 Life (C4L499.DBF)"}},
    {"Maine", {"Tri-State Megabucks (TS642.DBF)", "Tri-State Win Cash (TS636.DBF)", "Tri-State Pick-3 (TS3.DBF)", "Tri-State Pick-4 (TS4.DBF)"}},
    {"Maryland", {"The Big Game (BG550.DBF)", "Maryland Lotto (MD649.DBF)", "Maryland Cash in Hand (MD731.DBF)", "Maryland Evening Pick-3 (MD3.DBF)", "Maryland Evening Pick-4 (MD4.DBF)", "Maryland Miday Pick-3 (MDMD3.DBF)", "Maryland Midday Pick-4 (MDMD4.DBF)"}},
    {"Massachusetts", {"The Big Game (BG550.DBF)", "Massachusetts Millions (MA649.DBF)", "Massachusetts Megabucks (MA642.DBF)", "Massachusetts Mash Cash (MA535.DBF)", "Massachusetts Pick-4 (MA4.DBF)"}},
    {"Michigan", {"The Big Game (BG550.DBF)", "Michigan Lotto (MI649.DBF)", "Michigan Cash 5 (MI539.DBF)", "Michigan Keno (MIKENO.DBF)", "Michigan Pick-3 (MI3.DBF)", "Michigan Pick-4 (MI4.DBF)", "Michigan Midday Pick-3 (MIMD3.DBF)", "Michigan Midday Pick-4 (MIMD4.DBF)"}},
    {"Minnesota", {"Powerball (PB545.DBF)", "Cash 4 Life (C4L499.DBF)", "Minnesota Gopher 5 (MN539.DBF)", "Minnestota Pick-3 (MN3.DBF)"}},
    {"Mississippi", {}},
    {"Missouri", {"Powerball (PB545.DBF)", "Missouri Lotto (MO644.DBF)", "Missouri Cash Lotto (MO530.DBF)", "Missouri Pick-3 (MO3.DBF)"}},
    {"Montana", {"Powerball (PB545.DBF)", "Wild Card Lotto (WC638.DBF)", "Montana Cash (MT537.DBF)", "Cash 4 Life (C4L499.DBF)"}},
    {"Nebraska", {"Powerball (PB545.DBF)", "Cash 4 Life (C4L499.DBF)", "Nebraska Pick 5 (NE530.DBF)", "Wild Card Lotto (WC638.DBF)"}},
    {"Nevada", {}},
    {"New Hampshire", {"Tri-State Megabucks (TS642.DBF)", "Tri-State Win Cash (TS636.DBF)", "Tri-State Pick-3 (TS3.DBF)", "Tri-State Pick-4 (TS4.DBF)", "Powerball (PB545.DBF)", "Cash 4 Life (C4L499.DBF)"}},
    {"New Jersey", {"New Jersey Lotto (NJ646.DBF)", "New Jersey Cash Lotto (NJ538.DBF)", "New Jersey Pick-3 (NJ3.DBF)", "New Jersey Pick-4 (NJ4.DBF)", "New Jersey Lotzee (NJZ.DBF)"}},
    {"New Mexico", {"Powerball (PB545.DBF)", "Cash 4 Life (C4L499.DBF)", "Road Runner Cash (NM531.DBF)"}},
    {"New York", {"New York Lotto (NY654.DBF)", "New York Take 5 (NY539.DBF)", "New York Keno (NYKENO.DBF)", "New York Pick-3 (NY3.DBF)", "New York Pick-4 (NY4.DBF)"}},
    {"North Carolina", {}},
    {"North Dakota", {}},
    {"Ohio", {"Ohio Super Lotto (OH647.DBF)", "Ohio Buckeye 5 (OH537.DBF)", "Ohio Pick-3 (OH3.DBF)", "Ohio Pick-4 (OH4.DBF)"}},
    {"Oklahoma", {}},
    {"Oregon", {"Powerball (PB545.DBF)", "Oregon Megabucks (OR644.DBF)"}},
    {"Pennsylvania", {"Pennsylvania Super 6 Lotto (PA669.DBF)", "Pennsylvania Cash 5 (PA539.DBF)", "Pennsylvania Pick-3 (PA3.DBF)", "Pennsylvania Pick-4 (PA4.DBF)"}},
    {"Rhode Island", {"Powerball (PB545.DBF)", "Rhode Island Roll Down Numbers (RI450.DBF)", "Rhode Island Pick-4 (RI4.DBF)"}},
    {"South Carolina", {}},
    {"South Dakota", {"Powerball (PB545.DBF)", "Cash 4 Life (C4L499.DBF)", "Wild Card Lotto (WC638.DBF)", "South Dakota Cash (SD535.DBF)"}},
    {"Tennessee", {}},
    {"Texas", {"Texas Lotto (TX650.DBF)", "Texas Cash 5 (TX539.DBF)", "Texas Pick-3 (TX3.DBF)", "Texas Millions (TX499.DBF)"}},
    {"Utah", {}},
    {"Vermont", {"Tri-State Megabucks (TS642.DBF)", "Tri-State Win Cash (TS636.DBF)", "Tri-State Pick-3 (TS3.DBF)", "Tri-State Pick-4 (TS4.DBF)"}},
    {"Virginia", {"The Big Game (BG550.DBF)", "Virginia Lotto (VA644.DBF)", "Virginia Cash 5 (VA534.DBF)", "Virginia Evening Pick-3 (VA3.DBF)", "Virginia Evening Pick-4 (VA4.DBF)", "Virginia Midday Pick-3 (VAMD3.DBF)", "Virginia Midday Pick-4 (VAMD4.DBF)"}},
    {"Washington", {"Washington Lotto (WA649.DBF)", "Washington Quinto (WAD.DBF)", "Washington Keno (WAKENO.DBF)", "Washington Pick-3 (WA3.DBF)", "Washington Lucky for Life (WA499.DBF)"}},
    {"West Virginia", {"Powerball (PB545.DBF)", "Cash 4 Life (C4L499.DBF)", "West Virginia Cash 25 (WV625.DBF)", "West Virginia Pick-3 (WV3.DBF)", "West Virginia Pick-4 (WV4.DBF)"}},
    {"Wisconsin", {"Powerball (PB545.DBF)", "Cash 4 Life (C4L499.DBF)", "Wisconsin Megabucks (WI649.DBF)", "Wisconsin Super Cash (WI636.DBF)", "Wisconsin Pick-3 (WI3.DBF)", "Wisconsin Pick-4 (WI4.DBF)"}},
    {"Wyoming", {}},
    {"Australia", {"Australian Tatts Lotto (AU545.DBF)", "Australian Lotto 1 (AU644.DBF)", "Australian Powerball (AU645.DBF)", "Australian Oz Lotto (AUOZ.DBF)"}},
    {"Canada", {"Canadian 6/49 (CN649.DBF)", "Canadian Super 7 (CN747.DBF)", "Atlantic Choice (CNATLAN.DBF)", "BC/49 (CNBC49.DBF)", "BC Daily 3 (CNBC3.DBF)", "Ontario 49 (CNONT49.DBF)", "Ontario Lottario (CNLOT.DBF)", "Ontario Daily Keno (CNKENO.DBF", "Ontario Pick 3 (CNONT3.DBF)", "Quebec 49 (CNQUE49.DBF)", "Quebec Banco (CNBANCO.DBF)", "Quebec Quotidienne 3 (CNQUO3.DBF)", "Quebec Quotidienne 4 (CNQUO4.DBF)", "Western Pogo (CN639.DBF", "Western Prairie Keno (CNPRKENO.DBF)", "Western Pick-3 (CN3.DBF)"}},
    {"Germany", {"German Lotto 6/49 (GE649.DBF)"}},
    {"Ireland", {"Irish Lotto 6/42 (IR642.DBF)"}},
    {"Liechtenstein", {"Liechtenstein Big Easy (LI625.DBF)", "Liechtenstein Mega Bucks (LI649.DBF)"}},
    {"Mexico", {"Mexico Melate Lotto (MX644.DBF)", "Mexico Revancha Lotto (MXREV.DBF)"}},
    {"New Zealand", {"New Zealand Lotto (NZ640.DBF)"}},
    {"Portugal", {"Portugal Totoloto (PO649.DBF)"}},
    {"Spain", {"Spain 6/49 (SP649.DBF)"}},
    {"United Kingdom", {"British National Lottery (UK649.DBF)"}},
};

// The split point in kPlaces: indices 0..50 are states, and everything from 51 on is a country.
constexpr int kStateCount = 51;

} // namespace

const QStringList &catalogueStates()
{
    // The list is built once, on the first call, and the same object is returned after that; its
    // order follows kPlaces.
    static const QStringList states = [] {
        QStringList names;
        for (int i = 0; i < kStateCount; ++i)
            names << QString::fromLatin1(kPlaces[i].name);
        return names;
    }();
    return states;
}

const QStringList &catalogueCountries()
{
    static const QStringList countries = [] {
        QStringList names;
        // Countries start at index 51 and follow table order. CatalogueOther is appended last
        // because it has no row in kPlaces.
        for (std::size_t i = kStateCount; i < std::size(kPlaces); ++i)
            names << QString::fromLatin1(kPlaces[i].name);
        names << CatalogueOther;
        return names;
    }();
    return countries;
}

QStringList catalogueEntries(const QString &stateOrCountry)
{
    // The first place whose name matches exactly wins. A name that is not in the table, including
    // "Other", gives the same empty list as a place with no games.
    for (const Place &place : kPlaces) {
        if (stateOrCountry == QLatin1String(place.name)) {
            QStringList entries;
            for (const char *entry : place.entries)
                entries << QString::fromLatin1(entry);
            return entries;
        }
    }
    return {};
}

QString catalogueTableName(const QString &entry)
{
    // The last "<code>.DBF" of the entry, so an entry that lost a bracket
    // still opens the table it names.
    static const QRegularExpression table(QStringLiteral("([A-Za-z0-9]+\\.DBF)\\)?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = table.match(entry);
    return match.hasMatch() ? match.captured(1) : QString();
}

QStringList userGameLines(const KeyValueStore &settings)
{
    QStringList lines;
    // Slots are numbered from 1, so line i belongs to slot i + 1. An empty slot still adds a line,
    // a single space, so the list always holds kUserGameSlots lines and the positions stay aligned
    // with the slots.
    for (int slot = 1; slot <= kUserGameSlots; ++slot) {
        const UserGame game = userGameSlot(settings, slot);
        // A filled slot is shown in catalogue form, for example a description "My Game" with code
        // "MG640" becomes "My Game (MG640.DBF)", so it has the same shape as the built-in entries.
        lines << (game.description.isEmpty()
                      ? QStringLiteral(" ")
                      : game.description + QStringLiteral(" (") + game.fileCode + QStringLiteral(".DBF)"));
    }
    return lines;
}

QString userGameTableName(const KeyValueStore &settings, int slot)
{
    // The slot's file code with ".DBF" appended; the description plays no part here.
    return userGameSlot(settings, slot).fileCode + QStringLiteral(".DBF");
}

QString openDialogMissingFileMessage(const QString &missingName)
{
    // For a missing name "PB545.DBF" the text begins "Could not find the file PB545.DBF. Choose
    // NEW DRAWING FILE..." and ends with the sentence on how drawing files are created and filled.
    return QStringLiteral("Could not find the file ") + missingName
        + QStringLiteral(". Choose NEW DRAWING FILE in the FILE menu to create a ") + QStringLiteral("file.")
        + QStringLiteral(" Drawing files are created with File > New and filled with Edit > Drawings or by "
                         "importing the lottery's published results.");
}

} // namespace tallyvane
