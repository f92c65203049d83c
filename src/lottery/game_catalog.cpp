/*
 * Holds the built-in tables behind the lottery info fields and derives from them the lists,
 * presets, commission data and file codes the lottery info dialog uses. applyGameTypePreset finds
 * a game type's preset and copies its values into a TLottoInfo. It takes the commission from the
 * preset itself or else from the state table, and returns which dialog controls to disable.
 * fileCode chooses the drawing-file base name by country: a per-type switch for the United States,
 * a position table for Canada, and a prefix plus regular count and highest number for the rest.
 * Games of the country "Other" live in numbered Description/Filename slots of a KeyValueStore. The
 * public lists are built once, on first call, from the constexpr tables and then shared.
 */
#include "lottery/game_catalog.h"

#include <cstdint>
#include <string_view>

namespace tallyvane {

namespace {

// ---------------------------------------------------------------------------
// Lists behind GameType, Country and State (the stored values are indexes).

constexpr std::array<const char *, kGameTypeCount> kGameTypeCaptions = {
    "Big Game",                       // 0
    "Reserved for Future Use",        // 1  Daily Millions
    "Reserved for Future Use",        // 2  California Decco
    "Keno",                           // 3
    "Keystone",                       // 4
    "Pick 3 or 4 Daily Lotto",        // 5
    "Pick 3 or 4 Midday Lotto",       // 6
    "Pick 5, 6, or 7 Lotto",          // 7
    "Powerball",                      // 8
    "Quinto",                         // 9
    "Tri-State",                      // 10
    "Wild Card",                      // 11
    "Reserved for Future Use",        // 12 New York Lucky Day
    "Florida Mega Money",             // 13
    "Rhode Island Roll Down Numbers", // 14
    "Cash 4 Life",                    // 15
    "Texas Millions",                 // 16
    "New Jersey Lotzee",              // 17
    "DC Bonus One",                   // 18
};

// One row per Country value; a null codePrefix sends fileCode to its own branch for that country.
struct CountryRow {
    const char *name;
    const char *codePrefix; // nullptr: the code is not "prefix + regular + highest"
};

// The position in this array is the stored Country value, so rows can only be added at the end
// without changing what existing files mean.
constexpr std::array<CountryRow, 11> kCountries = {{
    {"Australia", "AU"},
    {"Canada", nullptr},
    {"Germany", "GE"},
    {"Ireland", "IR"},
    {"Liechtenstein", "LI"},
    {"New Zealand", "NZ"},
    {"Portugal", "PO"},
    {"Spain", "SP"},
    {"United States", nullptr},
    {"United Kingdom", "UK"},
    {"Other", "OT"},
}};
// These pin the header's kCountryCanada (1), kCountryUnitedStates (8) and kCountryOther (10) to
// the rows they name, so a reordering fails to build.
static_assert(std::string_view(kCountries[kCountryCanada].name) == "Canada");
static_assert(std::string_view(kCountries[kCountryUnitedStates].name) == "United States");
static_assert(std::string_view(kCountries[kCountryOther].name) == "Other");

// Index 0, the empty entry, means no state; AL..WY follow at 1..52 (DC and PR included), and the
// index is what TLottoInfo::State holds.
constexpr std::array<std::string_view, 53> kStates = {
    "",
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL",
    "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY", "LA", "ME",
    "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH",
    "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA", "PR",
    "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV",
    "WI", "WY",
};

// Index of a state abbreviation, evaluated at compile time so that a typo in
// the tables below does not build.
consteval int st(std::string_view abbrev)
{
    // A plain linear search, run by the compiler, since st is consteval.
    for (std::size_t i = 0; i < kStates.size(); ++i) {
        if (kStates[i] == abbrev)
            return int(i);
    }
    // Reaching a throw inside a consteval function makes the call not a constant expression, so an
    // unknown abbreviation is a build error rather than a runtime exception.
    throw "unknown state abbreviation";
}
// Pins the indexes the presets rely on; for example, "DC" is 9 because "" takes 0 and DC follows
// DE at 8.
static_assert(st("DC") == 9 && st("FL") == 10 && st("NJ") == 31 && st("PA") == 39
              && st("RI") == 41 && st("TX") == 45 && st("WY") == 52);

// Gives an empty QString for an index outside 0..52; index 0 also gives an empty string, because
// its entry is "".
QString stateText(int index)
{
    if (index < 0 || index >= int(kStates.size()))
        return {};
    // Passes size explicitly because a string_view's data() carries no guarantee of a terminating
    // zero.
    return QString::fromLatin1(kStates[std::size_t(index)].data(), qsizetype(kStates[std::size_t(index)].size()));
}

// ---------------------------------------------------------------------------
// Lottery commissions.

struct Commission {
    // All six are Latin-1 literals; writeCommission converts each one with fromLatin1.
    const char *name;
    const char *address;
    const char *city;
    const char *state;
    const char *zipCode;
    const char *phone;
};

// Links a state index to its commission; states with no row, such as AL, get no commission from
// commissionOfState.
struct StateCommission {
    int state;
    Commission commission;
};

// Addresses longer than the record's capacity are kept whole here: the
// dialog shows them in full and the record cuts them when it is written.
const StateCommission kStateCommissions[] = {
    {st("AZ"), {"Arizona State Lottery", "4740 East University Dr", "Phoenix", "AZ", "85034", "602-921-4503"}},
    {st("CA"), {"California State Lottery", "600 North Tenth Street", "Sacramento", "CA", "95814", "916-323-0400"}},
    {st("CO"), {"Colorado State Lottery", "720 South Colorado Blvd, Ste 110", "Denver", "CO", "80222", "719-546-2400"}},
    {st("CT"), {"Connecticut Lottery", "P.O. Box 11424", "Newington", "CT", "06111", "203-566-2912"}},
    {st("DE"), {"Delaware State Lottery", "1575 McKee Road, Ste 102", "Dover", "DE", "19901", "302-739-5291"}},
    {st("DC"), {"District of Columbia", "2102 Martin Luther King Jr Ave SE", "Washington", "DC", "20020", "202-645-8000"}},
    {st("FL"), {"Florida State Lottery", "250 Mariott Drive", "Tallahassee", "FL", "32399", "904-487-7777"}},
    {st("GA"), {"Georgia State Lottery", "250 Williams Street", "Atlanta", "GA", "30303", "770-425-8259"}},
    {st("ID"), {"Idaho Lottery", "1199 Shoreline Ln, Ste 100", "Boise", "ID", "83707", "208-334-2600"}},
    {st("IL"), {"Illinois Lottery", "676 North St. Clair", "Chicago", "IL", "60611", "217-524-5155"}},
    {st("IN"), {"The Hoosier Lottery", "201 S. Capitol Ave, Ste 1100", "Indianapolis", "IN", "46225", "317-264-4800"}},
    {st("IA"), {"Iowa Lottery", "2015 Grand Ave", "Des Moines", "IA", "50312", "515-281-7900"}},
    {st("KS"), {"Kansas Lottery", "128 North Kansas Ave", "Topeka", "KS", "66603", "913-296-5700"}},
    {st("KY"), {"Kentucky Lottery", "6040 Dutchmans Ln, Ste 400", "Louisville", "KY", "40205", "502-473-2200"}},
    {st("LA"), {"Louisiana Lottery", "11200 Industriplex Blvd, Ste 150-190", "Baton Rouge", "LA", "70809", "504-297-2000"}},
    {st("ME"), {"Maine State Lottery", "10-12 Water St, Ste 30", "Hallowell", "ME", "04347", "207-287-3721"}},
    {st("MD"), {"Maryland Lottery", "6776 Reisters Town Rd, Ste 204", "Baltimore", "MD", "21215", "410-764-5770"}},
    {st("MA"), {"Massachusetts State Lottery", "60 Colombian St", "Braintree", "MA", "02184", "617-849-5555"}},
    {st("MI"), {"Michigan Lottery", "101 East Hillsdale", "Lansing", "MI", "48933", "517-335-5600"}},
    {st("MN"), {"Minnesota State Lottery", "2645 Long Lake Road", "Roseville", "MN", "55113", "612-635-8100"}},
    {st("MO"), {"Missouri Lottery", "P.O. Box 1603", "Jefferson City", "MO", "65102", "314-751-4050"}},
    {st("MT"), {"Montana State Lottery", "2525 North Montana Ave", "Helena", "MT", "59601", "406-444-5825"}},
    {st("NE"), {"Nebraska Lottery", "301 Centennial Mall South", "Lincoln", "NE", "68509", "402-471-6100"}},
    {st("NH"), {"New Hampshire State Lottery", "75 Fort Eddy Road", "Concord", "NH", "03301", "603-271-3391"}},
    {st("NJ"), {"New Jersey Lottery", "CN 041", "Trenton", "NJ", "08625", "609-599-5800"}},
    {st("NY"), {"New York Lottery", "One Broadway Center", "Schenectady", "NY", "12301", "518-388-3300"}},
    {st("OH"), {"Ohio Lottery", "615 Superior Ave NW", "Cleveland", "OH", "44113", "216-787-3200"}},
    {st("OR"), {"Oregon State Lottery", "P.O. Box 12649", "Salem", "OR", "97309", "503-378-3545"}},
    {st("PA"), {"Pennsylvania Lottery", "2850 Turnpike Industrial Dr", "Middletown", "PA", "17057", "717-966-4699"}},
    {st("RI"), {"Rhode Island Lottery", "1425 Pontiac Ave", "Cranston", "RI", "02920", "401-463-6500"}},
    {st("SD"), {"South Dakota Lottery", "207 E Capitol, Ste 200", "Pierre", "SD", "57501", "605-773-5770"}},
    {st("TX"), {"Texas Lottery", "P.O. Box 16630", "Austin", "TX", "78761-6630", "512-323-3700"}},
    {st("VT"), {"Vermont Lottery", "P.O. Box 420", "South Barre", "VT", "05670", "802-479-5686"}},
    {st("VA"), {"Virginia Lottery", "2201 W Broad St", "Richmond", "VA", "23220", "804-692-7777"}},
    {st("WA"), {"Washington State Lottery", "P.O. Box 43000", "Olympia", "WA", "98506", "360-753-1412"}},
    {st("WV"), {"West Virginia Lottery", "312 MacCorkie Ave SE", "Charleston", "WV", "25327", "304-558-0500"}},
    {st("WI"), {"Wisconsin Lottery", "P.O. Box 8941", "Madison", "WI", "53708", "608-266-7777"}},
};

// Commissions of presets that are not a state's. Keystone's phone number
// differs from the Pennsylvania row on purpose: that is the number printed for it.
constexpr Commission kKeystoneCommission = {"Department of Revenue", "2850 Turnpike Industrial Dr", "Middletown", "PA", "17057", "717-986-4699"};
// Used by the Powerball preset in place of a state's commission.
constexpr Commission kPowerballCommission = {"Multi-state Lottery Association", "1200 35th St, Ste 701", "West Des Moines", "IA", "50266", "515-221-9600"};
// Same address and phone as the New Hampshire row, but under its own name.
constexpr Commission kTriStateCommission = {"Tri-State Lottery Commission", "75 Fort Eddy Road", "Concord", "NH", "03301", "603-271-3391"};

// First row whose state matches; nullptr for index 0 and for any state without a row. The pointer
// refers into a static array, so it stays valid for the program's life.
const Commission *commissionOfState(int stateIndex)
{
    for (const StateCommission &row : kStateCommissions) {
        if (row.state == stateIndex)
            return &row.commission;
    }
    return nullptr;
}

// Writes all nine fields; fax, e-mail and WWW are never part of a catalogue entry.
void writeCommission(const Commission *c, TLottoInfo &info)
{
    // A null c clears these six as well, so a game or state without a commission leaves no stale
    // commission data behind.
    info.CommissionName = c ? QString::fromLatin1(c->name) : QString();
    info.CommissionAddress = c ? QString::fromLatin1(c->address) : QString();
    info.CommissionCity = c ? QString::fromLatin1(c->city) : QString();
    info.CommissionState = c ? QString::fromLatin1(c->state) : QString();
    info.CommissionZipCode = c ? QString::fromLatin1(c->zipCode) : QString();
    info.CommissionPhone = c ? QString::fromLatin1(c->phone) : QString();
    info.CommissionFax.clear();
    info.CommissionEmail.clear();
    info.CommissionWWW.clear();
}

// ---------------------------------------------------------------------------
// Game type presets.

constexpr bool Locked = true;
// Locked and Free only make the Setting columns of kPresets readable; Free means the dialog
// control stays enabled.
constexpr bool Free = false;

// A preset value paired with whether its dialog control is disabled.
struct Setting {
    int value;
    bool locked;
};

// Day bits, Sunday first as in TLottoInfo::Days.
constexpr uint8_t Sun = 1 << 0, Mon = 1 << 1, Tue = 1 << 2, Wed = 1 << 3, Thu = 1 << 4, Fri = 1 << 5, Sat = 1 << 6;
constexpr uint8_t NoDays = 0;
// Mon..Sat is 2+4+8+16+32+64 = 126, and adding Sun gives SunToSat = 127.
constexpr uint8_t MonToSat = Mon | Tue | Wed | Thu | Fri | Sat;
constexpr uint8_t SunToSat = Sun | MonToSat;

// Match box bits, bit n = "n Matches".
constexpr uint8_t M0 = 1 << 0, M1 = 1 << 1, M2 = 1 << 2, M3 = 1 << 3, M4 = 1 << 4, M5 = 1 << 5, M6 = 1 << 6;
constexpr uint8_t NoMatches = 0;
// All seven boxes, 0..6, giving 127; NoMatches and NoBoxes are both 0 but belong to different
// columns: checked boxes versus locked boxes.
constexpr uint8_t AllBoxes = M0 | M1 | M2 | M3 | M4 | M5 | M6;
constexpr uint8_t NoBoxes = 0;

// Ints rather than bools so that allowDuplicates fits the Setting shape; applyGameTypePreset turns
// the value into a bool by comparing it with No.
constexpr int No = 0;
constexpr int Yes = 1;

// One row per game type that has a preset; types 1, 2 and 12 have no row, so presetOf returns
// nullptr for them.
struct GamePreset {
    int gameType;
    const char *description;
    bool countryLocked;
    Setting state;
    Setting numbersDrawn;
    Setting bonusNumbers;
    Setting highestNumber;
    Setting lowestNumber;
    uint8_t days;
    bool daysLocked;
    uint8_t matches;
    uint8_t lockedMatchBoxes;
    Setting allowDuplicates;
    Setting highestBonus;
    // When non-null this takes precedence and commissionState is ignored.
    const Commission *commission; // the preset's own commission, or
    int commissionState;          // the commission of this state (0: none)
};

// Country is always set to United States; the column says only whether it is locked.
const GamePreset kPresets[] = {
  // type  description                       country  state               drawn        bonus        highest       lowest       days         days    matches            locked boxes  dupes          high bonus    own commission         state commission
    {0,    "Big Game",                       Locked,  {0, Locked},        {6, Locked}, {1, Locked}, {50, Locked}, {1, Locked}, Fri,         Locked, M0|M1|M2|M3|M4|M5, AllBoxes,     {Yes, Locked}, {25, Locked}, nullptr,               0},
    {3,    "Keno",                           Free,    {0, Free},          {20, Free},  {0, Locked}, {60, Free},   {1, Locked}, MonToSat,    Free,   NoMatches,         AllBoxes,     {No, Locked},  {0, Locked},  nullptr,               0},
    {4,    "Pensylvania Keystone",           Locked,  {st("PA"), Locked}, {7, Locked}, {1, Locked}, {33, Locked}, {1, Locked}, Sat,         Locked, AllBoxes,          AllBoxes,     {Yes, Locked}, {33, Locked}, &kKeystoneCommission,  0},
    {5,    "Daily Lotto",                    Free,    {0, Free},          {3, Free},   {0, Locked}, {9, Locked},  {0, Locked}, SunToSat,    Free,   NoMatches,         AllBoxes,     {No, Locked},  {0, Locked},  nullptr,               0},
    {6,    "Midday Daily Lotto",             Free,    {0, Free},          {3, Free},   {0, Locked}, {9, Locked},  {0, Locked}, MonToSat,    Free,   NoMatches,         AllBoxes,     {No, Locked},  {0, Locked},  nullptr,               0},
    {7,    "Lotto",                          Free,    {0, Free},          {6, Free},   {0, Free},   {49, Free},   {1, Locked}, NoDays,      Free,   NoMatches,         NoBoxes,      {No, Free},    {0, Free},    nullptr,               0},
    {8,    "Powerball",                      Free,    {0, Locked},        {6, Locked}, {1, Locked}, {49, Locked}, {1, Locked}, Wed|Sat,     Locked, M0|M1|M2|M3|M4|M5, AllBoxes,     {Yes, Locked}, {42, Locked}, &kPowerballCommission, 0},
    {9,    "Quinto",                         Free,    {0, Free},          {5, Locked}, {0, Locked}, {52, Locked}, {1, Locked}, NoDays,      Free,   NoMatches,         AllBoxes,     {No, Locked},  {0, Locked},  nullptr,               0},
    {10,   "Tri-State",                      Free,    {0, Locked},        {7, Free},   {1, Free},   {42, Free},   {1, Free},   Wed|Sat,     Free,   M5,                M0,           {No, Free},    {42, Free},   &kTriStateCommission,  0},
    {11,   "Wild Card Lotto",                Locked,  {0, Locked},        {7, Locked}, {1, Locked}, {38, Locked}, {1, Locked}, Wed|Sat,     Locked, M0|M3|M4|M5,       AllBoxes,     {Yes, Locked}, {52, Locked}, nullptr,               0},
    {13,   "Florida Mega Money",             Locked,  {st("FL"), Locked}, {5, Locked}, {1, Locked}, {32, Locked}, {1, Locked}, Wed,         Locked, M2|M3|M4,          AllBoxes,     {Yes, Locked}, {32, Locked}, nullptr,               st("FL")},
    {14,   "Rhode Island Roll Down Numbers", Locked,  {st("RI"), Locked}, {4, Locked}, {0, Locked}, {50, Locked}, {1, Locked}, Tue|Thu|Sat, Locked, NoMatches,         AllBoxes,     {No, Locked},  {0, Locked},  nullptr,               st("RI")},
    {15,   "Cash 4 Life",                    Locked,  {0, Free},          {4, Locked}, {0, Locked}, {99, Free},   {0, Locked}, SunToSat,    Free,   NoMatches,         AllBoxes,     {No, Locked},  {0, Locked},  nullptr,               0},
    {16,   "Texas Millions",                 Locked,  {st("TX"), Locked}, {4, Locked}, {0, Locked}, {99, Locked}, {0, Locked}, Fri,         Locked, NoMatches,         AllBoxes,     {No, Locked},  {0, Locked},  nullptr,               st("TX")},
    {17,   "New Jersey Lotzee",              Locked,  {st("NJ"), Locked}, {4, Locked}, {0, Locked}, {99, Locked}, {0, Locked}, Sat,         Locked, NoMatches,         AllBoxes,     {No, Locked},  {0, Locked},  nullptr,               st("NJ")},
    {18,   "Bonus One",                      Locked,  {st("DC"), Locked}, {3, Free},   {0, Locked}, {9, Locked},  {0, Locked}, MonToSat,    Free,   NoMatches,         AllBoxes,     {No, Locked},  {0, Locked},  nullptr,               st("DC")},
};

// Linear search by gameType rather than by array index, because kPresets skips types 1, 2 and 12.
const GamePreset *presetOf(int gameType)
{
    for (const GamePreset &p : kPresets) {
        if (p.gameType == gameType)
            return &p;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Canadian games, picked by the position of the entry chosen in the State list.

struct CanadianGame {
    // State is only used as a position in the State list here: st("AL") is 1, so choosing the
    // first entry after the blank selects "CN649".
    int state;
    const char *code;
};

const CanadianGame kCanadianGames[] = {
    {st("AL"), "CN649"},
    {st("AK"), "CN747"},
    {st("AZ"), "CNATLAN"},
    {st("AR"), "CNBC49"},
    {st("CA"), "CNBC3"},
    {st("CO"), "CNONT49"},
    {st("CT"), "CNLOT"},
    {st("DE"), "CNKENO"},
    {st("DC"), "CNONT3"},
    {st("FL"), "CNQUE49"},
    {st("GA"), "CNBANCO"},
    {st("HI"), "CNQUO3"},
    {st("ID"), "CNQUO4"},
    {st("IL"), "CN639"},
    {st("IN"), "CNPRKENO"},
    {st("IA"), "CN3"},
};

// Builds the code from the game type; some types have a fixed code, and others combine the state
// text with counts. For type 7 in NY, with regularCount() 6 and HighestNumber 49, it returns
// "NY649".
QString unitedStatesCode(const TLottoInfo &info)
{
    // With State 0 or out of range the prefix is empty, so Keno with no state yields just "KENO".
    const QString state = stateText(info.State);
    const int regular = info.regularCount();
    const int drawn = info.NumbersDrawn;

    switch (info.GameType) {
    case 0: return QStringLiteral("BG550");
    case 1: return QStringLiteral("DM621");
    case 2: return QStringLiteral("CAD");
    case 3: return state + QStringLiteral("KENO");
    case 4: return QStringLiteral("PA633");
    case 5:
        // Only 3 or 4 numbers drawn have codes; for example, CA with 3 drawn gives "CA3", and 5
        // drawn gives an empty string.
        if (drawn == 3 || drawn == 4)
            return state + QString::number(drawn);
        return {};
    case 6:
        if (drawn == 3 || drawn == 4)
            return state + QStringLiteral("MD") + QString::number(drawn);
        return {};
    case 7:
        // The regular count, not NumbersDrawn, decides here and supplies the first digit.
        if (regular >= 5 && regular <= 7)
            return state + QString::number(regular) + QString::number(info.HighestNumber);
        return {};
    case 8: return QStringLiteral("PB545");
    // Only DE and WA have a Quinto code; every other state gets none.
    case 9:
        if (state == QLatin1String("DE"))
            return QStringLiteral("DEQ");
        if (state == QLatin1String("WA"))
            return QStringLiteral("WAD");
        return {};
    case 10:
        // The checks run in order: regular count 6 first, where BonusNumbers chooses between the
        // two codes, then 5, and only then NumbersDrawn 3 or 4, which gives "TS3" or "TS4".
        if (regular == 6)
            return info.BonusNumbers == 1 ? QStringLiteral("TS642") : QStringLiteral("TS636");
        if (regular == 5)
            return QStringLiteral("TS531");
        if (drawn == 3 || drawn == 4)
            return QStringLiteral("TS") + QString::number(drawn);
        return {};
    case 11: return QStringLiteral("WC638");
    case 12: return QStringLiteral("NYL");
    case 13: return QStringLiteral("FL432");
    case 14: return QStringLiteral("RI450");
    // Any state other than KY or WA, including none, falls back to the general code.
    case 15:
        if (state == QLatin1String("KY"))
            return QStringLiteral("KY465");
        if (state == QLatin1String("WA"))
            return QStringLiteral("WA499");
        return QStringLiteral("C4L499");
    case 16: return QStringLiteral("TX499");
    case 17: return QStringLiteral("NJZ");
    case 18:
        // For example, 3 drawn gives "DC3B".
        if (drawn == 3 || drawn == 4)
            return QStringLiteral("DC") + QString::number(drawn) + QStringLiteral("B");
        return {};
    default: return {};
    }
}

// Index of the first case-insensitive match, or -1 when there is none; since state entry 0 is "",
// an empty abbreviation returns 0.
int indexIgnoringCase(const QStringList &names, const QString &name)
{
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Slot 3 gives "Description3" and "Filename3"; the slot number is not range-checked here.
QString descriptionKey(int slot) { return QStringLiteral("Description") + QString::number(slot); }
QString filenameKey(int slot) { return QStringLiteral("Filename") + QString::number(slot); }

// Generic over any range of C strings, such as kGameTypeCaptions.
QStringList toStringList(const auto &texts)
{
    QStringList list;
    for (const auto &text : texts)
        list << QString::fromLatin1(text);
    return list;
}

} // namespace

const QStringList &gameTypeCaptions()
{
    // A function-local static is initialised once, thread-safely, on first call, so every caller
    // shares the same list and the returned reference stays valid.
    static const QStringList list = toStringList(kGameTypeCaptions);
    return list;
}

const QStringList &countryNames()
{
    static const QStringList list = [] {
        QStringList names;
        for (const CountryRow &row : kCountries)
            names << QString::fromLatin1(row.name);
        return names;
    }();
    return list;
}

const QStringList &stateAbbreviations()
{
    static const QStringList list = [] {
        QStringList names;
        // Goes through stateText so that entry 0 becomes an empty QString, which keeps list
        // positions equal to State indexes.
        for (std::size_t i = 0; i < kStates.size(); ++i)
            names << stateText(int(i));
        return names;
    }();
    return list;
}

int countryIndex(const QString &name)
{
    return indexIgnoringCase(countryNames(), name);
}

int stateIndex(const QString &abbrev)
{
    return indexIgnoringCase(stateAbbreviations(), abbrev);
}

bool hasGameTypePreset(int gameType)
{
    return presetOf(gameType) != nullptr;
}

// An out-of-range type returns default locks (all false) and leaves info untouched.
ControlLocks applyGameTypePreset(int gameType, TLottoInfo &info)
{
    if (gameType < 0 || gameType >= kGameTypeCount)
        return {};
    // Set before the lookup, so the reserved types 1, 2 and 12 still record the choice while every
    // other field is kept.
    info.GameType = int16_t(gameType);

    const GamePreset *p = presetOf(gameType);
    if (!p)
        return {};

    info.Description = QString::fromLatin1(p->description);
    // Every preset sets United States; countryLocked decides only whether the user may change it.
    info.Country = kCountryUnitedStates;
    info.State = int16_t(p->state.value);
    info.NumbersDrawn = int16_t(p->numbersDrawn.value);
    info.BonusNumbers = int16_t(p->bonusNumbers.value);
    info.HighestNumber = int16_t(p->highestNumber.value);
    info.LowestNumber = int16_t(p->lowestNumber.value);
    // Bit d goes to Days[d], with Sunday at 0; Wed|Sat = 8+64 = 72 sets Days[3] and Days[6] only.
    for (int d = 0; d < 7; ++d)
        info.Days[std::size_t(d)] = (p->days >> d) & 1;
    // Bit m goes to Matches[m]; Big Game's M0..M5 checks boxes 0..5 and leaves box 6 unchecked.
    for (int m = 0; m < 7; ++m)
        info.Matches[std::size_t(m)] = (p->matches >> m) & 1;
    info.AllowDuplicates = p->allowDuplicates.value != No;
    info.HighestBonus = int16_t(p->highestBonus.value);
    // The preset's own commission wins. Florida Mega Money has none, so the FL state row is
    // written instead; Keno has neither, so all nine fields are cleared.
    writeCommission(p->commission ? p->commission : commissionOfState(p->commissionState), info);

    // No preset sets a Description lock, so that control is always left enabled.
    ControlLocks locks;
    locks.Country = p->countryLocked;
    locks.State = p->state.locked;
    locks.NumbersDrawn = p->numbersDrawn.locked;
    locks.BonusNumbers = p->bonusNumbers.locked;
    locks.HighestNumber = p->highestNumber.locked;
    locks.LowestNumber = p->lowestNumber.locked;
    locks.DaysLocked = p->daysLocked;
    // Box locks are separate from the checked boxes: Tri-State checks only box 5 but locks only
    // box 0.
    for (int m = 0; m < 7; ++m)
        locks.MatchLocked[std::size_t(m)] = (p->lockedMatchBoxes >> m) & 1;
    locks.AllowDuplicates = p->allowDuplicates.locked;
    locks.HighestBonus = p->highestBonus.locked;
    return locks;
}

void applyStateCommission(int stateIndex, TLottoInfo &info)
{
    // The same writer as the presets use, so fax, e-mail and WWW are cleared even when a state row
    // is found.
    writeCommission(commissionOfState(stateIndex), info);
}

QString fileCode(const TLottoInfo &info)
{
    // The United States and Canada are handled before the prefix path because their rows have no
    // codePrefix.
    if (info.Country == kCountryUnitedStates)
        return unitedStatesCode(info);

    if (info.Country == kCountryCanada) {
        // State is read as a list position; position 0 or anything beyond 16 yields an empty code.
        for (const CanadianGame &game : kCanadianGames) {
            if (game.state == info.State)
                return QString::fromLatin1(game.code);
        }
        return {};
    }

    // Checked before indexing kCountries, so a damaged or unset Country gives an empty code.
    if (info.Country < 0 || info.Country >= int16_t(kCountries.size()))
        return {};
    const char *prefix = kCountries[std::size_t(info.Country)].codePrefix;
    // For example, Germany with regularCount() 6 and HighestNumber 49 gives "GE649".
    return QString::fromLatin1(prefix) + QString::number(info.regularCount()) + QString::number(info.HighestNumber);
}

int16_t storedGameType(int gameType)
{
    // Only 18 is remapped, to 5; every other value, including invalid ones, passes through
    // unchanged.
    return int16_t(gameType == kGameTypeDcBonusOne ? kGameTypePick34Daily : gameType);
}

int rememberUserGame(KeyValueStore &store, const QString &description, const QString &code)
{
    for (int slot = 1; slot <= kUserGameSlots; ++slot) {
        // A slot counts as free only when its description is empty; a filename left in that slot
        // is overwritten.
        if (store.value(descriptionKey(slot)).isEmpty()) {
            store.setValue(descriptionKey(slot), description);
            store.setValue(filenameKey(slot), code);
            return slot;
        }
    }
    return 0;
}

UserGame userGameSlot(const KeyValueStore &store, int slot)
{
    // Reads both keys as stored, with no range check on slot.
    return {slot, store.value(descriptionKey(slot)), store.value(filenameKey(slot))};
}

QList<UserGame> userGames(const KeyValueStore &store)
{
    QList<UserGame> games;
    for (int slot = 1; slot <= kUserGameSlots; ++slot) {
        UserGame game = userGameSlot(store, slot);
        // Skipped slots leave gaps, so the returned slot numbers need not be consecutive.
        if (!game.description.isEmpty())
            games.append(std::move(game));
    }
    return games;
}

} // namespace tallyvane
