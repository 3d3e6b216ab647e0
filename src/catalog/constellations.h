// The numbering 1-88 of the constellations (used by the designation file, the deep-sky
// record and the national-names file) and the Greek letters of Bayer designations.
#pragma once

#include <string>
#include <string_view>

namespace vespra::catalog {

inline constexpr int constellation_count = 88;

// Texts of constellation n (1..88): the IAU abbreviation kept with one trailing blank
// ("And "), the Latin and the English name. Number 0 and any number out of range give "",
// "Latin" and "English".
std::string_view constellation_abbreviation(int n);
std::string_view constellation_latin_name(int n);
std::string_view constellation_english_name(int n);
// The abbreviation without its trailing blank ("And", "CMa"); "" for 0 and out of range.
std::string_view constellation_key(int n);
// The number (1..88) whose abbreviation, Latin or English name equals `text` ignoring
// case, blanks, underscores, hyphens and apostrophes (the abbreviation without its blank;
// "Great Bear", "Southern Cross", "Water Bearer", "canes_venatici"). An English name with
// a part in brackets also matches without it and by that part ("Orion", "Hunter"), and the
// two bears match by their English names besides the dippers of the table. 0 when none.
int find_constellation(std::string_view text);

// `text` reduced for matching a name: letters in lower case and digits, blanks,
// underscores, hyphens and apostrophes dropped.
std::string name_match_key(std::string_view text);

inline constexpr int greek_letter_count = 24;
// Bayer letter n (1..24): the full name with a capital ("Alpha") for information texts and
// the short form ("alf") for chart labels; "" for 0 and out of range.
std::string_view greek_letter_name(int n);
std::string_view greek_letter_abbreviation(int n);

}  // namespace vespra::catalog
