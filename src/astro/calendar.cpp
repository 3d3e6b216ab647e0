/*
 * Converts between year counts without and with a year 0, and tests leap years in the latter,
 * where the years before 1583 need only a remainder by 4.
 */
#include "astro/calendar.h"

namespace vespra::astro {

int astronomical_year_from_historical(int year_historical) {
    return year_historical < 0 ? year_historical + 1 : year_historical;
}

int historical_year_from_astronomical(int year_astronomical) {
    return year_astronomical <= 0 ? year_astronomical - 1 : year_astronomical;
}

bool is_leap_year_astronomical(int year_astronomical) {
    // C++ remainders keep the sign of the dividend, so -4 % 4 == 0 and -3 % 4 == -3.
    if (year_astronomical < 1583) return year_astronomical % 4 == 0;
    return (year_astronomical % 4 == 0 && year_astronomical % 100 != 0) ||
           year_astronomical % 400 == 0;
}

int days_in_month(int year_historical, int month) {
    constexpr int month_length_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // This check also keeps the table index below within 0..11.
    if (month < 1 || month > 12) return 0;
    // February 1500 gets 29 days under the Julian rule, while February 1900 gets 28, as 1900
    // divides by 100 but not by 400.
    if (month == 2 && is_leap_year_astronomical(astronomical_year_from_historical(year_historical)))
        return 29;
    return month_length_days[month - 1];
}

bool is_date_dropped_by_gregorian_reform(int year_historical, int month, int day) {
    return year_historical == 1582 && month == 10 && day >= 5 && day <= 14;
}

}  // namespace vespra::astro
