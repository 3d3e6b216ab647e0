// Dialogs with checked entry fields: limiting magnitudes 611 (bright limit), positional
// accuracy 720 (epoch), ambient conditions 740, sky region 710, ephemerides 766,
// identification options 831 and the editor name 531. One case on each side of every
// bound, the refusal of a failed check, and what Cancel restores.
#include <gtest/gtest.h>

#include <cmath>

#include "resources/dialogs_settings.h"
#include "settings_dialog_fixture.h"
#include "shell/accuracy_dialogs.h"
#include "shell/editor_name_dialog.h"
#include "shell/ephemeris_dialog.h"
#include "shell/identify_options_dialog.h"
#include "shell/limit_dialogs.h"
#include "shell/region_dialog.h"

namespace vespra::shell {
namespace {

using testing::DialogServices;

// Some results are compared with EXPECT_EQ and not with a tolerance, so this literal must be
// precise enough to give the same double as the dialogs' own pi.
constexpr double pi = 3.141592653589793;

// Both readers return an empty result unless the entire text is a number. Spaces around it and one
// leading plus are accepted, but a second sign, trailing letters and a decimal comma are not.
// Infinity and NaN are refused, as is 1e999, which is too large for a double.
TEST(WholeAndDecimalNumbers, ReadTheWholeTextOnly) {
    EXPECT_EQ(read_whole_number(" -2 "), -2);
    EXPECT_EQ(read_whole_number("+25"), 25);
    EXPECT_FALSE(read_whole_number("2.5"));
    EXPECT_FALSE(read_whole_number("12a"));
    EXPECT_FALSE(read_whole_number(""));
    EXPECT_FALSE(read_whole_number("+-3"));
    EXPECT_EQ(read_decimal_number("-1.5"), -1.5);
    EXPECT_EQ(read_decimal_number(" +.5 "), 0.5);
    EXPECT_EQ(read_decimal_number("2451545"), 2451545.0);
    EXPECT_EQ(read_decimal_number("1e3"), 1000.0);
    EXPECT_FALSE(read_decimal_number("1,5"));
    EXPECT_FALSE(read_decimal_number("inf"));
    EXPECT_FALSE(read_decimal_number("nan"));
    EXPECT_FALSE(read_decimal_number("1e999"));
    EXPECT_FALSE(read_decimal_number("-"));
}

// ---- Limiting magnitudes (611) ----

struct LimitDialog {
    DialogServices f;
    pm::RecordingDialog d{resources::limiting_magnitude_dialog()};
    std::unique_ptr<LimitingMagnitudeDialog> logic;
    // Kept apart from construction so that a test can first set f.state, which the logic reads
    // when the dialog opens.
    void open() {
        logic = std::make_unique<LimitingMagnitudeDialog>(f.state, f.services);
        d.open(*logic);
    }
};

TEST(LimitingMagnitudeDialog, OpeningChecksTheLastMatchingRadio) {
    // The radio ids are 650 plus the magnitude, so 1200 (12.00) checks 662; the last one, 671,
    // stands for 2999. A limit equal to no table entry, such as 450 or 0, falls back to 654.
    const std::vector<std::pair<std::int16_t, int>> rows = {
        {100, 651}, {200, 652}, {500, 655}, {1200, 662}, {2000, 670}, {2999, 671}, {450, 654}, {0, 654}};
    for (const auto& [limit, radio] : rows) {
        LimitDialog t;
        t.f.state.star_limit_mag100 = limit;
        t.open();
        for (int id = 651; id <= 671; ++id) EXPECT_EQ(t.d.is_checked(id), id == radio) << limit << " " << id;
    }
    LimitDialog t;
    // Index 4 belongs to radio 655 (651 + 4). With 400 in it, it repeats the value of index 3,
    // radio 654.
    t.f.state.limit_mag_table[4] = 400;  // two entries of 4.00: the later one is checked
    t.f.state.star_limit_mag100 = 400;
    t.open();
    EXPECT_TRUE(t.d.is_checked(655));
    EXPECT_FALSE(t.d.is_checked(654));
}

TEST(LimitingMagnitudeDialog, RadiosSetTheTableEntryAndRepaintThePreview) {
    LimitDialog t;
    t.open();
    for (int id = 651; id <= 671; ++id) {
        t.d.click(*t.logic, id);
        // The ids step by one magnitude: 652 gives (652 - 650) * 100 = 200. Radio 671 would give
        // 2100 by that rule, but its table entry is 2999.
        EXPECT_EQ(t.f.state.star_limit_mag100, id == 671 ? 2999 : (id - 650) * 100) << id;
    }
    // With 2.0 the samples fainter than 2.01 disappear: the preview differs from 20.0.
    const pm::Bitmap faint = t.d.item_bitmap(resources::id_preview);
    // faint is a copy taken while the loop's last radio, 671, was still on, so it keeps the old
    // picture when this click repaints the preview.
    t.d.click(*t.logic, 652);
    const pm::Bitmap bright = t.d.item_bitmap(resources::id_preview);
    EXPECT_NE(faint, bright);
    const int x = bright.width() / 2;
    // The sixth sample (4.01) stands 11 steps... at the rows of the flagged preview.
    const int y5 = resources::preview_height - resources::preview_height / 24 - 5 * (resources::preview_height / 12);
    EXPECT_EQ(*faint.colour_at(x, y5), pm::CLR_CYAN);
    EXPECT_EQ(*bright.colour_at(x, y5), pm::CLR_BLACK);
    EXPECT_FALSE(t.d.item_bitmap(resources::id_magnitude_scale).empty());
}

TEST(LimitingMagnitudeDialog, BrightLimitBoxChecksItsFieldOnBothSidesOfTheBounds) {
    struct Row {
        const char* text;
        bool accepted;
        std::int16_t mag100;
    };
    // Whole magnitudes from -2 to 25 are accepted, both ends included, and stored times 100, so
    // "7" becomes 700. "2.5" fails because the field takes whole numbers only. The third value is
    // not compared in the refused rows.
    const std::vector<Row> rows = {{"-3", false, 0}, {"-2", true, -200}, {"25", true, 2500},
                                   {"26", false, 0}, {"7", true, 700},   {"x", false, 0},
                                   {"", false, 0},   {"2.5", false, 0}};
    for (const Row& r : rows) {
        LimitDialog t;
        t.f.state.bright_limit_on = false;
        // 300 hundredths appear in the field as "3". The value is also the mark that shows whether
        // a refused entry has changed anything.
        t.f.state.bright_limit_mag100 = 300;
        t.open();
        EXPECT_EQ(t.d.item_text(616), "3");
        EXPECT_FALSE(t.d.is_enabled(616));
        EXPECT_EQ(t.d.text_limit(616), 3);
        // The text goes in while the box is still off and the field disabled. The click on 615 is
        // what checks it, and a failed check must leave the box off.
        t.d.type(*t.logic, 616, r.text);
        t.d.click(*t.logic, 615);
        EXPECT_EQ(t.f.state.bright_limit_on, r.accepted) << r.text;
        EXPECT_EQ(t.d.is_checked(615), r.accepted) << r.text;
        EXPECT_EQ(t.d.is_enabled(616), r.accepted) << r.text;
        if (r.accepted) {
            EXPECT_EQ(t.f.state.bright_limit_mag100, r.mag100) << r.text;
            t.f.expect_quiet(r.text);
        } else {
            EXPECT_EQ(t.f.state.bright_limit_mag100, 300) << r.text;
            // The arguments are the field that is refused and the number of the message shown,
            // here 616 and 617.
            t.f.expect_refused(t.d, 616, 617, r.text);
        }
    }
}

TEST(LimitingMagnitudeDialog, BrightLimitOffAtOnceAndCheckedAgainOnOk) {
    LimitDialog t;
    t.f.state.bright_limit_on = true;
    t.f.state.bright_limit_mag100 = 500;
    t.open();
    EXPECT_TRUE(t.d.is_checked(615));
    EXPECT_TRUE(t.d.is_enabled(616));
    t.d.type(*t.logic, 616, "99");  // ignored: switching off needs no check
    t.d.click(*t.logic, 615);
    EXPECT_FALSE(t.f.state.bright_limit_on);
    EXPECT_FALSE(t.d.is_enabled(616));
    t.f.expect_quiet();

    // With the box on, OK repeats the check that the box made when it was switched on. A bad text
    // keeps the dialog open and settings_changed false; of these rows only "25" passes, hence the
    // fixed 2500 below.
    for (const auto& [text, accepted] : std::vector<std::pair<const char*, bool>>{{"26", false}, {"-3", false}, {"25", true}}) {
        LimitDialog u;
        u.f.state.bright_limit_on = true;
        u.f.state.bright_limit_mag100 = 500;
        u.open();
        u.d.type(*u.logic, 616, text);
        u.d.press(*u.logic, pm::DID_OK);
        EXPECT_EQ(u.d.dismissed(), accepted) << text;
        EXPECT_EQ(u.f.state.settings_changed, accepted) << text;
        if (accepted)
            EXPECT_EQ(u.f.state.bright_limit_mag100, 2500);
        else
            u.f.expect_refused(u.d, 616, 617, text);
    }
}

TEST(LimitingMagnitudeDialog, CancelRestoresBothLimits) {
    LimitDialog t;
    t.f.state.star_limit_mag100 = 500;
    t.f.state.bright_limit_on = false;
    t.f.state.bright_limit_mag100 = -200;
    t.open();
    t.d.click(*t.logic, 662);  // magnitude 12
    t.d.type(*t.logic, 616, "3");
    // Switching the box on stores the typed 3 at once, so Cancel has three changed values to put
    // back: the faint limit, the box and the bright limit.
    t.d.click(*t.logic, 615);
    EXPECT_EQ(t.f.state.star_limit_mag100, 1200);
    EXPECT_TRUE(t.f.state.bright_limit_on);
    t.d.press(*t.logic, pm::DID_CANCEL);
    EXPECT_EQ(t.f.state.star_limit_mag100, 500) << "the one faint limit of stars and deep-sky objects";
    EXPECT_FALSE(t.f.state.bright_limit_on);
    EXPECT_EQ(t.f.state.bright_limit_mag100, -200);
    EXPECT_FALSE(t.f.state.settings_changed);
}

// ---- Positional accuracy (720) ----

struct AccuracyDialog {
    DialogServices f;
    pm::RecordingDialog d{resources::accuracy_dialog()};
    std::unique_ptr<PositionalAccuracyDialog> logic;
    void open() {
        logic = std::make_unique<PositionalAccuracyDialog>(f.state, f.services);
        d.open(*logic);
    }
};

TEST(PositionalAccuracyDialog, OpeningChoosesTheRadioOfTheEpochName) {
    // The names are matched exactly, including case: "j2000" is not one of the four known names
    // and so, like the number, selects 729, the radio of the entered Julian day.
    const std::vector<std::pair<const char*, int>> rows = {
        {"J2000", 725}, {"B1950", 726}, {"B1900", 727}, {"DATE", 728}, {"2451545", 729}, {"j2000", 729}};
    for (const auto& [name, radio] : rows) {
        AccuracyDialog t;
        t.f.state.epoch_name = name;
        t.open();
        for (int id = 725; id <= 729; ++id) EXPECT_EQ(t.d.is_checked(id), id == radio) << name << " " << id;
        // The Julian day field can be used only while radio 729 is on.
        EXPECT_EQ(t.d.is_enabled(730), radio == 729) << name;
        // The field does not take its text from the epoch name. The rows set nothing but the name,
        // so even "2451545" leaves "0.0" here.
        EXPECT_EQ(t.d.item_text(730), "0.0");
        EXPECT_EQ(t.d.text_limit(730), 12);
    }
    AccuracyDialog t;
    t.f.state.epoch_name = "2440000.5";
    t.f.state.epoch_jd_text = "2440000.5";
    // With an entered day in force, the field opens with the text as it was typed and is enabled.
    t.f.state.epoch_jd_entered = true;
    t.open();
    EXPECT_EQ(t.d.item_text(730), "2440000.5");
    EXPECT_TRUE(t.d.is_enabled(730));
}

TEST(PositionalAccuracyDialog, EpochRadiosSetTheFlagsAtOnceAndTheEpochOnOk) {
    struct Row {
        int radio;
        const char* name;
        double jd;
        bool precess;
        bool chart_date;
    };
    // J2000 needs no precession, the other three do. DATE has no fixed day: its value is the
    // chart_jd set below, copied into epoch_jd on OK.
    const std::vector<Row> rows = {{725, "J2000", 2451545.0, false, false},
                                   {726, "B1950", 2433282.42345905, true, false},
                                   {727, "B1900", 2415020.31352, true, false},
                                   {728, "DATE", 2460325.375, true, true}};
    for (const Row& r : rows) {
        AccuracyDialog t;
        t.f.state.chart_jd = 2460325.375;
        t.f.state.epoch_name = "B1900";
        // Starts as true so that the check after OK shows that a named epoch clears it.
        t.f.state.epoch_jd_entered = true;
        t.open();
        // Goes through 729 first to enable the day field; the radio clicked next must then disable
        // it again.
        t.d.click(*t.logic, 729);
        EXPECT_TRUE(t.d.is_enabled(730));
        t.d.click(*t.logic, r.radio);
        EXPECT_FALSE(t.d.is_enabled(730));
        EXPECT_EQ(t.f.state.precess_to_epoch, r.precess) << r.name;
        EXPECT_EQ(t.f.state.epoch_is_chart_date, r.chart_date) << r.name;
        EXPECT_EQ(t.f.state.epoch_name, "B1900") << "the epoch changes only on OK";
        t.d.press(*t.logic, pm::DID_OK);
        EXPECT_TRUE(t.d.dismissed());
        EXPECT_EQ(t.f.state.epoch_name, r.name);
        EXPECT_EQ(t.f.state.epoch_jd, r.jd) << r.name;
        EXPECT_FALSE(t.f.state.epoch_jd_entered);
        EXPECT_TRUE(t.f.state.settings_changed);
    }
    // OK without touching a radio keeps the epoch of the opened radio.
    AccuracyDialog t;
    t.f.state.epoch_name = "B1950";
    // A value that fits no epoch, so the day found after OK must come from the radio that opening
    // selected.
    t.f.state.epoch_jd = 0.0;
    t.open();
    t.d.press(*t.logic, pm::DID_OK);
    EXPECT_EQ(t.f.state.epoch_jd, 2433282.42345905);
}

TEST(PositionalAccuracyDialog, JulianDayFieldBoundsAndItsTextAsTheName) {
    struct Row {
        const char* text;
        bool accepted;
        double jd;
    };
    // The range is 1.0 to 9999999.0 with both ends allowed; 0.99 and 9999999.1 lie just outside.
    // Text that is not a number gets the same message as a number out of range.
    const std::vector<Row> rows = {{"0.5", false, 0},      {"0.99", false, 0},  {"1.0", true, 1.0},
                                   {"9999999.0", true, 9999999.0}, {"9999999.1", false, 0},
                                   {"2451545", true, 2451545.0},  {"abc", false, 0}, {"", false, 0}};
    for (const Row& r : rows) {
        AccuracyDialog t;
        t.open();
        t.d.click(*t.logic, 729);
        EXPECT_TRUE(t.f.state.precess_to_epoch);
        t.d.type(*t.logic, 730, r.text);
        t.d.press(*t.logic, pm::DID_OK);
        if (r.accepted) {
            EXPECT_TRUE(t.d.dismissed()) << r.text;
            EXPECT_EQ(t.f.state.epoch_jd, r.jd) << r.text;
            // The typed text itself becomes the epoch name, without reformatting: "1.0" stays
            // "1.0". That is why opening treats an unknown name as an entered day.
            EXPECT_EQ(t.f.state.epoch_name, r.text);
            EXPECT_EQ(t.f.state.epoch_jd_text, r.text);
            EXPECT_TRUE(t.f.state.epoch_jd_entered);
            t.f.expect_quiet(r.text);
        } else {
            t.f.expect_refused(t.d, 730, 706, r.text);
            // Nothing in this test sets the name, so "J2000" is the default and shows that a
            // refused day stores nothing.
            EXPECT_EQ(t.f.state.epoch_name, "J2000") << r.text;
            EXPECT_FALSE(t.f.state.settings_changed);
        }
    }
}

TEST(PositionalAccuracyDialog, CheckBoxesAndCancel) {
    AccuracyDialog t;
    t.f.state.epoch_is_chart_date = true;
    t.f.state.precess_to_epoch = false;
    t.f.state.epoch_name = "DATE";
    t.open();
    t.d.click(*t.logic, 723);
    EXPECT_TRUE(t.f.state.apparent_places);
    // Proper motion needs an epoch to carry the stars to, so switching it on also sets
    // precess_to_epoch and clears epoch_is_chart_date.
    t.d.click(*t.logic, 724);
    EXPECT_TRUE(t.f.state.proper_motion);
    EXPECT_TRUE(t.f.state.precess_to_epoch) << "proper motion on precesses";
    EXPECT_FALSE(t.f.state.epoch_is_chart_date);
    t.d.click(*t.logic, 725);
    // 5 would be a valid day, but Cancel neither checks nor stores it; the flags that the clicks
    // changed at once go back to their values at opening.
    t.d.type(*t.logic, 730, "5");
    t.d.press(*t.logic, pm::DID_CANCEL);
    EXPECT_FALSE(t.f.state.apparent_places);
    EXPECT_FALSE(t.f.state.proper_motion);
    EXPECT_FALSE(t.f.state.precess_to_epoch);
    EXPECT_TRUE(t.f.state.epoch_is_chart_date);
    EXPECT_EQ(t.f.state.epoch_name, "DATE");
    EXPECT_FALSE(t.f.state.settings_changed);

    AccuracyDialog u;
    u.f.state.proper_motion = true;
    u.f.state.precess_to_epoch = false;
    u.open();
    // The coupling works in one direction only: switching proper motion off leaves
    // precess_to_epoch as it was, here false.
    u.d.click(*u.logic, 724);  // off: the other flags stay
    EXPECT_FALSE(u.f.state.proper_motion);
    EXPECT_FALSE(u.f.state.precess_to_epoch);
}

// ---- Ambient conditions (740) ----

TEST(AmbientConditionsDialog, OpeningFormatsTheFields) {
    DialogServices f;
    f.state.height_m = 34.6;
    f.state.temperature_c = -5.4;
    // Height and temperature are rounded to whole numbers, pressure to one decimal. 1013.25 is
    // exact in binary and so a true tie, which goes to the even digit: 1013.2 and not 1013.3.
    f.state.pressure_mbar = 1013.25;
    pm::RecordingDialog d(resources::ambient_dialog());
    AmbientConditionsDialog logic(f.state, f.services);
    d.open(logic);
    EXPECT_EQ(d.item_text(745), "35");
    EXPECT_EQ(d.item_text(744), "-5");
    EXPECT_EQ(d.item_text(743), "1013.2");
    EXPECT_EQ(d.text_limit(745), 5);
    EXPECT_EQ(d.text_limit(744), 3);
    EXPECT_EQ(d.text_limit(743), 7);
}

// The fields are checked in the order height, pressure, temperature, and the first failure decides
// the message's field. With "x", "100", "-1" all three are bad and 745 is refused; with a good
// height the pressure, 743, comes before the temperature, 744.
TEST(AmbientConditionsDialog, BoundsOfEachFieldInTheirOrder) {
    struct Row {
        const char* height;
        const char* temperature;
        const char* pressure;
        int refused;  // 0: accepted
    };
    const std::vector<Row> rows = {
        {"-100", "-99", "0", 0},      {"8848", "99", "2000", 0},   {"-101", "10", "1000", 745},
        {"8849", "10", "1000", 745},  {"0", "10", "-0.1", 743},    {"0", "10", "2000.1", 743},
        {"0", "-100", "1000", 744},   {"0", "100", "1000", 744},   {"x", "100", "-1", 745},
        {"0", "100", "-1", 743},      {"0", "1a", "1000", 744},    {"", "10", "1000", 745}};
    for (const Row& r : rows) {
        DialogServices f;
        pm::RecordingDialog d(resources::ambient_dialog());
        AmbientConditionsDialog logic(f.state, f.services);
        d.open(logic);
        // The texts as they stand, also beyond the fields' limits (-100 does not fit the
        // temperature's three characters, but the check must still refuse it).
        d.set_item_text(745, r.height);
        d.set_item_text(744, r.temperature);
        d.set_item_text(743, r.pressure);
        d.press(logic, pm::DID_OK);
        const std::string where = std::string(r.height) + " " + r.temperature + " " + r.pressure;
        if (r.refused == 0) {
            EXPECT_TRUE(d.dismissed()) << where;
            // The dereference is sound in this branch: the row was accepted, so its texts are
            // numbers.
            EXPECT_EQ(f.state.height_m, *read_decimal_number(r.height));
            EXPECT_EQ(f.state.temperature_c, *read_decimal_number(r.temperature));
            EXPECT_EQ(f.state.pressure_mbar, *read_decimal_number(r.pressure));
            EXPECT_TRUE(f.state.settings_changed);
        } else {
            f.expect_refused(d, r.refused, 706, where);
            // A fresh state supplies the expected values. The height passes in several refused
            // rows, so finding its default here shows that no field is stored as soon as it
            // passes.
            const ProgramState defaults;
            EXPECT_EQ(f.state.height_m, defaults.height_m) << "nothing stored before all pass";
            EXPECT_EQ(f.state.pressure_mbar, defaults.pressure_mbar);
        }
    }
}

TEST(AmbientConditionsDialog, CancelChangesNothing) {
    DialogServices f;
    pm::RecordingDialog d(resources::ambient_dialog());
    AmbientConditionsDialog logic(f.state, f.services);
    d.open(logic);
    // 500 is within the height's range, so it is Cancel and not a failed check that keeps it from
    // being stored.
    d.type(logic, 745, "500");
    d.press(logic, pm::DID_CANCEL);
    EXPECT_EQ(f.state.height_m, 0.0);
    EXPECT_FALSE(f.state.settings_changed);
    EXPECT_EQ(d.result(), pm::DID_CANCEL);
}

// ---- Sky region (710) ----

struct RegionDialog {
    DialogServices f;
    pm::RecordingDialog d{resources::sky_region_dialog()};
    std::unique_ptr<SkyRegionDialog> logic;
    int simulation_opened = 0;
    void open(bool with_simulation = true) {
        // Left empty, the function stands for a simulation dialog that cannot be opened, and
        // button 699 must then stay disabled. The lambda holds this, so a RegionDialog must not be
        // moved once it is open.
        std::function<void()> simulation;
        if (with_simulation) simulation = [this] { ++simulation_opened; };
        logic = std::make_unique<SkyRegionDialog>(f.state, f.services, simulation);
        d.open(*logic);
    }
};

TEST(SkyRegionDialog, OpeningWithoutARegionStartsAtThePole) {
    RegionDialog t;
    t.f.state.plot_command = 1018;
    t.open();
    EXPECT_EQ(t.d.title(), "Specify sky-region size and center");
    EXPECT_EQ(t.d.item_text(713), "90:00");
    EXPECT_EQ(t.d.item_text(714), "90:00");
    EXPECT_EQ(t.d.item_text(715), "0:0:0");
    // Opening alone already writes the starting region to the state, before OK: 90 degrees is pi /
    // 2 for both the field size and the declination.
    EXPECT_EQ(t.f.state.region_field, pi / 2);
    EXPECT_EQ(t.f.state.region_dec, pi / 2);
    EXPECT_EQ(t.f.state.region_ra, 0.0);
    EXPECT_FALSE(t.d.is_shown(293));
    EXPECT_FALSE(t.d.is_read_only(714));
    EXPECT_FALSE(t.d.is_enabled(699)) << "no simulation";
    EXPECT_EQ(t.d.text_limit(713), 8);
    EXPECT_EQ(t.d.text_limit(714), 12);
    EXPECT_EQ(t.d.text_limit(715), 12);

    RegionDialog u;
    // With a region already set, opening shows the stored texts as they were typed and does not
    // replace them with the pole.
    u.f.state.region_set = true;
    u.f.state.region_field_text = "10";
    u.f.state.region_dec_text = "-20:30";
    u.f.state.region_ra_text = "5:35";
    u.open();
    EXPECT_EQ(u.d.item_text(713), "10");
    EXPECT_EQ(u.d.item_text(714), "-20:30");
    EXPECT_EQ(u.d.item_text(715), "5:35");
}

TEST(SkyRegionDialog, LockedSimulationTitleLockBoxAndReadOnlyCentre) {
    RegionDialog t;
    t.f.state.simulation_on = true;
    // While the simulation is locked on a planet the centre is not the user's to choose: both
    // centre fields become read-only, and the lock box is shown checked but disabled. The field
    // size can still be edited.
    t.f.state.lock_on_planet = true;
    t.open();
    EXPECT_EQ(t.d.title(), "Specify field-size for LOCKED simulation");
    EXPECT_TRUE(t.d.is_shown(293));
    EXPECT_TRUE(t.d.is_checked(293));
    EXPECT_FALSE(t.d.is_enabled(293));
    EXPECT_TRUE(t.d.is_read_only(714));
    EXPECT_TRUE(t.d.is_read_only(715));
    EXPECT_FALSE(t.d.is_read_only(713));
    EXPECT_TRUE(t.d.is_enabled(699));
    t.d.press(*t.logic, 699);
    EXPECT_EQ(t.simulation_opened, 1);

    RegionDialog u;
    u.f.state.simulation_on = true;  // not locked: the usual title, 699 enabled
    u.open();
    EXPECT_EQ(u.d.title(), "Specify sky-region size and center");
    EXPECT_FALSE(u.d.is_shown(293));
    EXPECT_TRUE(u.d.is_enabled(699));
    RegionDialog v;
    v.f.state.simulation_on = true;
    // Button 699 needs both a running simulation and a dialog to open; here the second is lacking.
    v.open(false);  // the simulation dialog is not available
    EXPECT_FALSE(v.d.is_enabled(699));
}

TEST(SkyRegionDialog, FieldChecksOnBothSidesOfTheBounds) {
    struct Row {
        const char* field;
        const char* dec;
        const char* ra;
        int refused;  // 0: accepted
    };
    // The field size runs from 0:0:1 to 320, the declination from -90 to 90 and the right
    // ascension from 0 to 24, ends included. One second beyond an end is refused, as in "24:0:1".
    // Colons, spaces, a comma and decimals are accepted in the texts, letters are not, and the
    // last row shows that a bad character in a later field is reported before a range error in an
    // earlier one.
    const std::vector<Row> rows = {
        {"0:0:2", "0", "0", 0},     {"0:0:1", "0", "0", 0},      {"0:0:0.5", "0", "0", 713},
        {"320", "0", "0", 0},       {"321", "0", "0", 713},      {"320:0:1", "0", "0", 713},
        {"10", "-90", "0", 0},      {"10", "+90", "0", 0},       {"10", "-90:0:1", "0", 714},
        {"10", "90:1", "0", 714},   {"10", "0", "24", 0},        {"10", "0", "24:0:1", 715},
        {"1a", "0", "0", 713},      {"10", "2O", "0", 714},      {"10", "0", "5h", 715},
        {"-10", "0", "0", 713},     {"10", "0", "-1", 715},      {"12,5", "1.5", "5 35 10", 0},
        {"", "0", "0", 713},        {"321", "0", "x", 715},  // characters are checked before ranges
    };
    for (const Row& r : rows) {
        RegionDialog t;
        t.f.state.plot_command = 1017;
        t.open();
        t.d.type(*t.logic, 713, r.field);
        t.d.type(*t.logic, 714, r.dec);
        t.d.type(*t.logic, 715, r.ra);
        t.d.press(*t.logic, pm::DID_OK);
        const std::string where = std::string(r.field) + " | " + r.dec + " | " + r.ra;
        if (r.refused == 0) {
            EXPECT_TRUE(t.d.dismissed()) << where;
            EXPECT_TRUE(t.f.state.region_set) << where;
            // OK posts the chart command held in plot_command, so that the region is drawn; a
            // refused entry must post nothing.
            EXPECT_EQ(t.f.commands.posted, std::vector<int>{1017}) << where;
            t.f.expect_quiet(where);
        } else {
            t.f.expect_refused(t.d, r.refused, 706, where);
            EXPECT_FALSE(t.f.state.region_set) << where;
            EXPECT_TRUE(t.f.commands.posted.empty()) << where;
        }
    }
}

TEST(SkyRegionDialog, OkStoresTheRegionAndPostsItsChartCancelDoesNothing) {
    RegionDialog t;
    t.f.state.plot_command = 1018;
    // Starts as true so that the check below shows OK clearing it: the region is now given by
    // declination and right ascension.
    t.f.state.region_alt_az = true;
    t.open();
    t.d.type(*t.logic, 713, "15");
    t.d.type(*t.logic, 714, "-5:23:28");
    t.d.type(*t.logic, 715, "5:35:17");
    t.d.press(*t.logic, pm::DID_OK);
    const ProgramState& s = t.f.state;
    EXPECT_NEAR(s.region_field, 15 * pi / 180, 1e-12);
    // The minus sign covers the minutes and seconds too: -5:23:28 is -(5 + 0.3833 + 0.0078) =
    // -5.3911 degrees, not -5 plus the rest.
    EXPECT_NEAR(s.region_dec, -(5 + 23 / 60.0 + 28 / 3600.0) * pi / 180, 1e-12);
    // Right ascension is entered in hours, and 24 of them make a full circle, hence pi / 12 for
    // each. 5:35:17 is about 5.5881 hours or 83.82 degrees.
    EXPECT_NEAR(s.region_ra, (5 + 35 / 60.0 + 17 / 3600.0) * pi / 12, 1e-12);
    EXPECT_EQ(s.region_field_text, "15");
    EXPECT_EQ(s.region_dec_text, "-5:23:28");
    EXPECT_EQ(s.region_ra_text, "5:35:17");
    EXPECT_FALSE(s.region_alt_az);
    EXPECT_EQ(t.f.commands.posted, std::vector<int>{1018});

    RegionDialog u;
    u.f.state.region_set = true;
    u.f.state.region_field_text = "10";
    u.open();
    u.d.type(*u.logic, 713, "20");
    u.d.press(*u.logic, pm::DID_CANCEL);
    EXPECT_EQ(u.f.state.region_field_text, "10");
    EXPECT_TRUE(u.f.commands.posted.empty());
    EXPECT_EQ(u.d.result(), pm::DID_CANCEL);
}

// ---- Ephemerides (766) ----

struct EphemerisTest {
    DialogServices f;
    pm::RecordingDialog d{resources::ephemeris_dialog()};
    std::unique_ptr<EphemerisDialog> logic;
    int simulation_opened = 0;
    void open() {
        // The callback holds this, so the struct must stay in place while the logic exists.
        logic = std::make_unique<EphemerisDialog>(f.state, f.services, [this] { ++simulation_opened; });
        d.open(*logic);
    }
};

TEST(EphemerisDialog, OpeningShowsTheObjectsAndFieldsAndMarksTheDialogOpen) {
    EphemerisTest t;
    // The index of a body is its check box id less 770: 8 belongs to box 778 and 10 to box 780.
    t.f.state.ephemeris_objects[8] = 1;  // Mars
    t.f.state.ephemeris_objects[10] = 1; // Moon
    t.f.state.ephemeris_interval_days = 2.5;
    t.f.state.ephemeris_points = 12;
    t.open();
    for (int id = 771; id <= 780; ++id) EXPECT_EQ(t.d.is_checked(id), id == 778 || id == 780) << id;
    EXPECT_EQ(t.d.item_text(768), "2.50");
    EXPECT_EQ(t.d.item_text(769), "12");
    EXPECT_EQ(t.d.text_limit(768), 10);
    EXPECT_EQ(t.d.text_limit(769), 3);
    // Opening sets this flag, which this dialog shares with the simulation dialog; it had been
    // false, so button 699 is enabled all the same.
    EXPECT_TRUE(t.f.state.sim_dialog_open);
    EXPECT_TRUE(t.d.is_enabled(699));
    t.d.press(*t.logic, 699);
    EXPECT_EQ(t.simulation_opened, 1);
}

TEST(EphemerisDialog, SimulationButtonDisabledWhenTheOtherDialogIsOpenOrASimulationDraws) {
    struct Row {
        bool open;
        bool simulation;
        std::int16_t busy;
        bool enabled;
    };
    // The flag must be judged as it stood before this dialog set it. A simulation disables the
    // button only with busy at 1, and busy at 1 without a simulation does not.
    const std::vector<Row> rows = {{true, false, 0, false}, {false, true, 1, false}, {false, true, 2, true},
                                   {false, false, 1, true}, {false, false, 0, true}};
    for (const Row& r : rows) {
        EphemerisTest t;
        t.f.state.sim_dialog_open = r.open;
        t.f.state.simulation_on = r.simulation;
        t.f.state.plot_busy = r.busy;
        t.open();
        EXPECT_EQ(t.d.is_enabled(699), r.enabled) << r.open << r.simulation << r.busy;
        t.d.press(*t.logic, pm::DID_CANCEL);
        // Closing restores the earlier value and does not simply clear the flag: in the first row
        // it was true before opening and must be true again.
        EXPECT_EQ(t.f.state.sim_dialog_open, r.open) << "closing puts the flag back";
    }
}

TEST(EphemerisDialog, IntervalAndPoints) {
    struct Row {
        const char* interval;
        const char* points;
        int message;  // 0 accepted; 764 zero interval; 765 points; 706 not a number
        double stored_interval;
    };
    // Zero is the one number refused as an interval; negative steps are allowed. The interval is
    // stored before the points are checked, so "3" with "0" points is refused and still leaves 3.0
    // in the state. Text that is not a number leaves the default 1.0.
    const std::vector<Row> rows = {{"0", "7", 764, 0.0},       {"0.00", "7", 764, 0.0}, {"-1.5", "7", 0, -1.5},
                                   {"0.01", "1", 0, 0.01},     {"3", "999", 0, 3.0},    {"3", "0", 765, 3.0},
                                   {"3", "1000", 765, 3.0},    {"3", "x", 765, 3.0},    {"x", "7", 706, 1.0}};
    for (const Row& r : rows) {
        EphemerisTest t;
        t.open();
        t.d.set_item_text(768, r.interval);
        t.d.set_item_text(769, r.points);  // 1000 is beyond the field's three characters
        t.d.press(*t.logic, pm::DID_OK);
        const std::string where = std::string(r.interval) + " " + r.points;
        EXPECT_EQ(t.f.state.ephemeris_interval_days, r.stored_interval) << where;
        if (r.message == 0) {
            EXPECT_TRUE(t.d.dismissed()) << where;
            EXPECT_EQ(t.f.state.ephemeris_points, *read_whole_number(r.points));
            EXPECT_FALSE(t.f.state.sim_dialog_open);
            t.f.expect_quiet(where);
        } else if (r.message == 764) {
            // A zero interval has its own message with an OK button, so it is checked by
            // expect_message and the focus is tested separately.
            t.f.expect_message(764, pm::MB_MOVEABLE_OK, where);
            EXPECT_FALSE(t.d.dismissed());
            EXPECT_EQ(t.d.focus(), 768);
        } else {
            // Message 765 concerns the points in field 769, message 706 the interval in field 768.
            t.f.expect_refused(t.d, r.message == 765 ? 769 : 768, r.message, where);
            EXPECT_EQ(t.f.state.ephemeris_points, 7) << where;
        }
    }
}

TEST(EphemerisDialog, OkSetsTheTrackFlagCancelRestoresEverything) {
    EphemerisTest t;
    t.open();
    t.d.click(*t.logic, 777);
    EXPECT_EQ(t.f.state.ephemeris_objects[7], 1);
    t.d.press(*t.logic, pm::DID_OK);
    EXPECT_EQ(t.f.state.ephemeris_on, 1);

    EphemerisTest u;
    u.f.state.ephemeris_objects[7] = 1;
    u.f.state.ephemeris_on = 1;
    u.open();
    // Box 777 was the only body selected, and this click clears it. OK works out ephemeris_on from
    // the boxes, so it falls from 1 to 0.
    u.d.click(*u.logic, 777);
    u.d.press(*u.logic, pm::DID_OK);
    EXPECT_EQ(u.f.state.ephemeris_on, 0) << "no body left";

    EphemerisTest v;
    v.open();
    for (int id = 771; id <= 780; ++id) v.d.click(*v.logic, id);
    v.d.type(*v.logic, 768, "0");
    v.d.type(*v.logic, 769, "50");
    // The zero interval is refused, so the dialog stays open with 0.0 already in the state. Cancel
    // must therefore undo a stored value as well as the ten clicks.
    v.d.press(*v.logic, pm::DID_OK);  // 764: the interval is stored already
    EXPECT_EQ(v.f.state.ephemeris_interval_days, 0.0);
    v.d.press(*v.logic, pm::DID_CANCEL);
    const ProgramState defaults;
    EXPECT_EQ(v.f.state.ephemeris_interval_days, defaults.ephemeris_interval_days);
    EXPECT_EQ(v.f.state.ephemeris_points, defaults.ephemeris_points);
    EXPECT_EQ(v.f.state.ephemeris_on, 0);
    EXPECT_EQ(v.f.state.ephemeris_objects, defaults.ephemeris_objects);
    EXPECT_FALSE(v.f.state.sim_dialog_open);
}

TEST(EphemerisDialog, RunsModallyThroughTheDialogRunner) {
    DialogServices f;
    // The script plays the user: the runner calls it while the modal dialog is open, and it has to
    // end with a button that closes the dialog.
    f.runner.script = [](pm::RecordingDialog& d, pm::DialogLogic& logic) {
        d.click(logic, 776);
        d.press(logic, pm::DID_OK);
    };
    EXPECT_EQ(run_ephemeris_dialog(f.state, f.services), pm::DID_OK);
    EXPECT_EQ(f.runner.opened, std::vector<int>{766});
    EXPECT_EQ(f.state.ephemeris_objects[6], 1);
    EXPECT_EQ(f.state.ephemeris_on, 1);
    // When the runner cannot open the dialog, the caller gets DID_ERROR, which differs from both
    // OK and Cancel.
    f.runner.fail = true;
    EXPECT_EQ(run_ephemeris_dialog(f.state, f.services), pm::DID_ERROR);
}

// ---- Identification options (831) ----

TEST(IdentifyOptionsDialog, OpeningAndTheRadiusField) {
    // The search radius box, 836, governs field 837. Starting from both values shows that one
    // click enables or disables the field at once.
    for (const bool use : {false, true}) {
        DialogServices f;
        f.state.use_search_radius = use;
        f.state.full_search = true;
        pm::RecordingDialog d(resources::identify_options_dialog());
        IdentifyOptionsDialog logic(f.state, f.services);
        d.open(logic);
        EXPECT_EQ(d.item_text(837), "02:00:00");
        EXPECT_EQ(d.text_limit(837), 10);
        EXPECT_EQ(d.is_enabled(837), use);
        // The focus goes to the radius only if the field can be used; 0 means that the logic set
        // no focus.
        EXPECT_EQ(d.focus(), use ? 837 : 0);
        EXPECT_TRUE(d.is_checked(835));
        EXPECT_EQ(d.is_checked(836), use);
        d.click(logic, 836);
        EXPECT_EQ(f.state.use_search_radius, !use);
        EXPECT_EQ(d.is_enabled(837), !use);
    }
}

TEST(IdentifyOptionsDialog, AllThreeSkipsWarnButStay) {
    DialogServices f;
    pm::RecordingDialog d(resources::identify_options_dialog());
    IdentifyOptionsDialog logic(f.state, f.services);
    d.open(logic);
    d.click(logic, 832);
    d.click(logic, 833);
    f.expect_quiet("two skips");
    // The third skip leaves nothing to search for, so message 266 appears, but the flag is kept.
    // Two skips are still accepted silently.
    d.click(logic, 834);
    f.expect_message(266, pm::MB_MOVEABLE_CANCEL_INFO);
    EXPECT_TRUE(f.state.skip_solar_system && f.state.skip_stars && f.state.skip_deep_sky);
    // Drops what has been recorded so far, so that the next check sees only the message caused by
    // the next click.
    f.clear();
    d.click(logic, 835);  // any click while all three are set warns again
    f.expect_message(266, pm::MB_MOVEABLE_CANCEL_INFO);
    f.clear();
    d.click(logic, 833);
    f.expect_quiet("a skip off");
    EXPECT_FALSE(f.state.skip_stars);
}

TEST(IdentifyOptionsDialog, RadiusBoundsAndItsStoredForm) {
    struct Row {
        const char* text;
        const char* stored;  // nullptr: refused
    };
    // The radius must lie between 0:0:1 and 10, ends included. It is stored in a fixed form of two
    // digits each: "1.5" is one and a half and becomes 01:30:00.
    const std::vector<Row> rows = {{"10", "10:00:00"},     {"10:0:1", nullptr}, {"1.5", "01:30:00"},
                                   {"0:0:1", "00:00:01"},  {"0:0:0.5", nullptr}, {"0", nullptr},
                                   {"2:30:15", "02:30:15"}, {"-1", nullptr},     {"abc", nullptr}};
    for (const Row& r : rows) {
        // A bad radius blocks OK even when the box is off and the field disabled.
        for (const bool use : {false, true}) {  // checked whatever the box holds
            DialogServices f;
            f.state.use_search_radius = use;
            pm::RecordingDialog d(resources::identify_options_dialog());
            IdentifyOptionsDialog logic(f.state, f.services);
            d.open(logic);
            d.type(logic, 837, r.text);
            d.press(logic, pm::DID_OK);
            if (r.stored != nullptr) {
                EXPECT_TRUE(d.dismissed()) << r.text;
                EXPECT_EQ(f.state.search_radius_text, r.stored);
            } else {
                f.expect_refused(d, 837, 706, r.text);
                EXPECT_EQ(f.state.search_radius_text, "02:00:00");
            }
        }
    }
}

TEST(IdentifyOptionsDialog, CancelRestoresTheFlagsNotTheRadius) {
    DialogServices f;
    pm::RecordingDialog d(resources::identify_options_dialog());
    IdentifyOptionsDialog logic(f.state, f.services);
    d.open(logic);
    // Clicks the three skips, the full search and the radius box, all of which start off, so
    // Cancel has five flags to clear again.
    for (int id = 832; id <= 836; ++id) d.click(logic, id);
    d.type(logic, 837, "5");
    d.press(logic, pm::DID_CANCEL);
    EXPECT_FALSE(f.state.skip_solar_system || f.state.skip_stars || f.state.skip_deep_sky ||
                 f.state.full_search || f.state.use_search_radius);
    // The typed "5" never reached the state, since the radius is written only by OK; there is
    // nothing to restore.
    EXPECT_EQ(f.state.search_radius_text, "02:00:00");
}

// ---- Editor name (531) ----

TEST(EditorNameDialog, AcceptsOnlyAProgramFoundAlongThePath) {
    struct Row {
        const char* text;
        bool accepted;
    };
    // The name is passed on as typed: " nano" keeps its leading space and is not found. A name of
    // nothing but spaces is refused even though the lookup below says yes to it, so blank names
    // have a check of their own.
    const std::vector<Row> rows = {{"nano", true},  {"", false},   {" nano", false},
                                   {"   ", false},  {"nothere", false}};
    for (const Row& r : rows) {
        DialogServices f;
        std::vector<std::string> looked_up;
        pm::RecordingDialog d(resources::editor_name_dialog());
        // Stands in for the search along the path, so that the result does not depend on the
        // programs installed on the machine running the test.
        EditorNameDialog logic(f.state, f.services, [&](std::string_view name) {
            looked_up.emplace_back(name);
            return name == "nano" || name == "   ";
        });
        d.open(logic);
        EXPECT_EQ(d.item_text(532), "E.EXE");
        EXPECT_EQ(d.text_limit(532), 12);
        d.type(logic, 532, r.text);
        d.press(logic, pm::DID_OK);
        EXPECT_EQ(d.dismissed(), r.accepted) << r.text;
        if (r.accepted) {
            EXPECT_EQ(f.state.editor_name, r.text);
        } else {
            f.expect_message(2271, pm::MB_MOVEABLE_OK, r.text);
            EXPECT_EQ(f.state.editor_name, "E.EXE");
            EXPECT_EQ(d.focus(), 532);
        }
    }
    DialogServices f;
    pm::RecordingDialog d(resources::editor_name_dialog());
    // This lookup accepts every name, so only Cancel can be the reason that "vi" is not stored.
    EditorNameDialog logic(f.state, f.services, [](std::string_view) { return true; });
    d.open(logic);
    d.type(logic, 532, "vi");
    d.press(logic, pm::DID_CANCEL);
    EXPECT_EQ(f.state.editor_name, "E.EXE");
}

}  // namespace
}  // namespace vespra::shell
