/*
 * Looks up constellation and Greek letter texts by number in two constant tables, and turns a
 * constellation name back into its number. Lookups by number go through constellation() and
 * greek(), which send a number out of range to row 0, so the public functions need no range check
 * of their own. The reverse lookup reduces both the given text and the table texts with
 * name_match_key and compares the results for equality. The returned views point at string
 * literals, so they stay valid for the whole run, and no call changes any state.
 */
#include "catalog/constellations.h"

#include <array>
#include <string>

#include "pm/dos/file_search.h"

namespace vespra::catalog {
namespace {

// The row position in the table below is the constellation's number: Cir is 19, Cnc is 20. Sorting
// the rows or inserting one would therefore change the meaning of numbers already stored in data
// files. A part in brackets in the English name is taken by find_constellation as a second name.
struct ConstellationTexts {
    std::string_view abbreviation;  // with one trailing blank
    std::string_view latin;
    std::string_view english;
};

// Index 0 is number 0; 1..88 in the program's numbering (not strictly alphabetical).
constexpr std::array<ConstellationTexts, constellation_count + 1> constellation_table{{
    {"", "Latin", "English"},
    {"And ", "Andromeda", "Andromeda"},
    {"Ant ", "Antlia", "Airpump"},
    {"Aps ", "Apus", "Bee"},
    {"Aql ", "Aquila", "Eagle"},
    {"Aqr ", "Aquarius", "Water-bearer"},
    {"Ara ", "Ara", "Altar"},
    {"Ari ", "Aries", "Ram"},
    {"Aur ", "Auriga", "Charioteer"},
    {"Boo ", "Bootes", "Herdsman"},
    {"Cae ", "Caelum", "Graving Tool"},
    {"Cam ", "Camelopardalis", "Giraffe"},
    {"Cap ", "Capricornus", "Sea Goat"},
    {"Car ", "Carina", "Keel of Argo"},
    {"Cas ", "Cassiopeia", "Cassiopeia"},
    {"Cen ", "Centaurus", "Centaur"},
    {"Cep ", "Cepheus", "Cepheus"},
    {"Cet ", "Cetus", "Whale"},
    {"Cha ", "Chamaeleon", "Chameleon"},
    {"Cir ", "Circinus", "Compasses"},
    {"Cnc ", "Cancer", "Crab"},
    {"Col ", "Columba", "Dove"},
    {"Com ", "Coma Berenices", "Berenice's Hair"},
    {"Crt ", "Crater", "Cup"},
    {"Cru ", "Crux", "Southern Cross"},
    {"Crv ", "Corvus", "Crow"},
    {"CrA ", "Corona Australis", "Southern Crown"},
    {"CrB ", "Corona Borealis", "Northern Crown"},
    {"Cyg ", "Cygnus", "Swan"},
    {"CMa ", "Canis Major", "Great Dog"},
    {"CMi ", "Canis Minor", "Little Dog"},
    {"CVn ", "Canes Venatici", "Hunting Dogs"},
    {"Del ", "Delphinus", "Dolphin"},
    {"Dor ", "Dorado", "Swordfish"},
    {"Dra ", "Draco", "Dragon"},
    {"Equ ", "Equuleus", "Little Horse"},
    {"Eri ", "Eridanus", "Eridanus (River)"},
    {"For ", "Fornax", "Furnace"},
    {"Gem ", "Gemini", "Twins"},
    {"Gru ", "Grus", "Crane"},
    {"Her ", "Hercules", "Hercules"},
    {"Hor ", "Horologium", "Clock"},
    {"Hya ", "Hydra", "Sea Serpent"},
    {"Hyi ", "Hydrus", "Little Snake"},
    {"Ind ", "Indus", "Indian"},
    {"Lac ", "Lacerta", "Lizard"},
    {"Leo ", "Leo", "Lion"},
    {"Lep ", "Lepus", "Hare"},
    {"Lib ", "Libra", "Scales"},
    {"Lup ", "Lupus", "Wolf"},
    {"Lyn ", "Lynx", "Lynx"},
    {"Lyr ", "Lyra", "Lyre (Harp)"},
    {"LMi ", "Leo Minor", "Little Lion"},
    {"Men ", "Mensa", "Table Mountain"},
    {"Mic ", "Microscopium", "Microscope"},
    {"Mon ", "Monoceros", "Unicorn"},
    {"Mus ", "Musca", "Southern Fly"},
    {"Nor ", "Norma", "Rule"},
    {"Oct ", "Octans", "Octant"},
    {"Oph ", "Ophiuchus", "Serpent Bearer"},
    {"Ori ", "Orion", "Orion (Hunter)"},
    {"Pav ", "Pavo", "Peacock"},
    {"Peg ", "Pegasus", "Flying Horse"},
    {"Per ", "Perseus", "Perseus"},
    {"Phe ", "Phoenix", "Phoenix"},
    {"Pic ", "Pictor", "Painter"},
    {"Psc ", "Pisces", "Fishes"},
    {"PsA ", "Piscis Austrinus", "Southern Fish"},
    {"Pup ", "Puppis", "Poop of Argo"},
    {"Pyx ", "Pyxis", "Compass"},
    {"Ret ", "Reticulum", "Net"},
    {"Scl ", "Sculptor", "Sculptor"},
    {"Sco ", "Scorpius", "Scorpion"},
    {"Sct ", "Scutum", "Shield"},
    {"Ser ", "Serpens", "Serpent"},
    {"Sex ", "Sextans", "Sextant"},
    {"Sge ", "Sagitta", "Arrow"},
    {"Sgr ", "Sagittarius", "Archer"},
    {"Tau ", "Taurus", "Bull"},
    {"Tel ", "Telescopium", "Telescope"},
    {"Tri ", "Triangulum", "Triangle"},
    {"TrA ", "Triangulum Australe", "Southern Triangle"},
    {"Tuc ", "Tucana", "Toucan"},
    {"UMa ", "Ursa Major", "Big Dipper"},
    {"UMi ", "Ursa Minor", "Little Dipper"},
    {"Vel ", "Vela", "Sail of Argos"},
    {"Vir ", "Virgo", "Virgin"},
    {"Vol ", "Volans", "Flying Fish"},
    {"Vul ", "Vulpecula", "Fox"},
}};

struct GreekLetter {
    std::string_view name;
    std::string_view abbreviation;
};

// Row 0 is empty so that letter n stands at index n (1 Alpha, 24 Omega); it is also the answer for
// numbers out of range.
constexpr std::array<GreekLetter, greek_letter_count + 1> greek_letters{{
    {"", ""},
    {"Alpha", "alf"}, {"Beta", "bet"}, {"Gamma", "gam"}, {"Delta", "dlt"},
    {"Epsilon", "eps"}, {"Zeta", "zet"}, {"Eta", "eta"}, {"Theta", "tht"},
    {"Iota", "iot"}, {"Kappa", "kap"}, {"Lambda", "lam"}, {"Mu", "mu"},
    {"Nu", "nu"}, {"Xi", "xi"}, {"Omicron", "omi"}, {"Pi", "pi"},
    {"Rho", "rho"}, {"Sigma", "sig"}, {"Tau", "tau"}, {"Upsilon", "ups"},
    {"Phi", "phi"}, {"Chi", "chi"}, {"Psi", "psi"}, {"Omega", "omg"},
}};

// Numbers such as -1, 0 or 89 share row 0, so a caller gets its placeholder texts instead of an
// access outside the array.
const ConstellationTexts& constellation(int n) {
    return constellation_table[(n >= 1 && n <= constellation_count) ? n : 0];
}

const GreekLetter& greek(int n) { return greek_letters[(n >= 1 && n <= greek_letter_count) ? n : 0]; }

}  // namespace

std::string_view constellation_abbreviation(int n) { return constellation(n).abbreviation; }
std::string_view constellation_latin_name(int n) { return constellation(n).latin; }
std::string_view constellation_english_name(int n) { return constellation(n).english; }

std::string_view constellation_key(int n) {
    // Trimming shortens the view and copies nothing. The test for empty in the loop is needed for
    // row 0, whose abbreviation is "", because back() on an empty view is undefined.
    std::string_view a = constellation(n).abbreviation;
    while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
    return a;
}

// Both sides of a comparison must pass through this function: "Berenice's Hair" becomes
// "bereniceshair", which a raw table text would never equal. Digits, brackets and bytes beyond
// ASCII are kept as they are.
std::string name_match_key(std::string_view text) {
    std::string key;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '_' || c == '-' || c == '\'') continue;
        // The explicit A to Z range keeps the result independent of the locale and avoids passing
        // a negative char to tolower.
        key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

// Rows are tried in ascending number and the first match wins. Within a row the order is
// abbreviation, Latin and English name, then the bracket parts, then the additional names. Only
// whole keys match, so "Urs" finds nothing.
int find_constellation(std::string_view text) {
    const std::string key = name_match_key(text);
    // A text of nothing but blanks, hyphens and the like ends here, without a pass over the table.
    if (key.empty()) return 0;
    // English names used beside the table's, by abbreviation.
    struct OtherName {
        std::string_view abbreviation;
        std::string_view english;
    };
    // The abbreviations are compared exactly with constellation_key, so they must be written
    // without the trailing blank and in the table's case.
    constexpr OtherName other_names[] = {{"UMa", "Great Bear"}, {"UMi", "Little Bear"}};
    for (int n = 1; n <= constellation_count; ++n) {
        const std::string_view english = constellation(n).english;
        if (key == name_match_key(constellation_key(n)) || key == name_match_key(constellation(n).latin) ||
            key == name_match_key(english))
            return n;
        const std::size_t bracket = english.find('(');
        if (bracket != std::string_view::npos) {
            const std::size_t close = english.find(')', bracket);
            // For "Lyre (Harp)" bracket is 5 and close is 10: the first part is "Lyre ", whose
            // blank the key drops, and the second is the 10 - 5 - 1 = 4 characters from position
            // 6, "Harp".
            if (key == name_match_key(english.substr(0, bracket)) ||
                key == name_match_key(english.substr(bracket + 1, close - bracket - 1)))
                return n;
        }
        for (const OtherName& o : other_names)
            if (o.abbreviation == constellation_key(n) && key == name_match_key(o.english)) return n;
    }
    return 0;
}

std::string_view greek_letter_name(int n) { return greek(n).name; }
std::string_view greek_letter_abbreviation(int n) { return greek(n).abbreviation; }

}  // namespace vespra::catalog
