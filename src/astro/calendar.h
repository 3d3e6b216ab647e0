// Calendar rules for checking dates typed by the user: leap years and month lengths in
// the calendar the Julian-day routines use (Julian before 1583, Gregorian from 1583).
#pragma once

namespace vespra::astro {

// Astronomical year (1 BC = 0, 2 BC = -1) of a historical year (1 BC = -1, no year 0).
int astronomical_year_from_historical(int year_historical);

// Historical year of an astronomical year; inverse of astronomical_year_from_historical.
int historical_year_from_astronomical(int year_astronomical);

// Whether an astronomical year is a leap year: every fourth year before 1583 (Julian
// calendar, so 0 = 1 BC and -4 = 5 BC are leap years), the Gregorian rule from 1583 on.
bool is_leap_year_astronomical(int year_astronomical);

// Number of days of a month (1..12) of a historical year; 0 for a month outside 1..12.
// February of 1 BC (-1) has 29 days, that of 4 BC (-4) 28.
int days_in_month(int year_historical, int month);

// Whether a date is one of 1582 October 5..14, the days the Gregorian reform dropped
// (julian_day_from_date takes them as Gregorian dates, the same days as Julian
// September 25 .. October 4).
bool is_date_dropped_by_gregorian_reform(int year_historical, int month, int day);

}  // namespace vespra::astro
