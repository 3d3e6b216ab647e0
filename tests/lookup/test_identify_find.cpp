// Identification and find over small fixture catalogues: the order of the passes, the
// radius and its options, Find More, Cancel and Controls, the nothing-found page, the
// right-ascension window across 0 h; find by every mode and the chart place of what it
// finds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../catalog/catalog_fixtures.h"
#include "astro/constants.h"
#include "chart/chart_reductions.h"
#include "chart/projection.h"
#include "lookup/find.h"
#include "lookup/identify.h"

namespace {

using namespace vespra;
using catalog::testing::append;
using catalog::testing::Bytes;
using catalog::testing::DeepSkyFields;
using catalog::testing::header;
using catalog::testing::StarFields;
using catalog::testing::TempDir;
using lookup::FoundKind;
using lookup::IdentifyAnswer;

constexpr double deg = astro::degrees_to_radians;

std::int32_t ra01s(double hours) { return static_cast<std::int32_t>(hours * 36000.0 + 0.5); }
std::int16_t ra6s(double hours) { return static_cast<std::int16_t>(hours * 600.0 + 0.5); }

// Stars near 0 h (23:59:00 and 0:01:00 at +10 degrees), one far away, and deep-sky objects
// around 0 h with a big and a small major axis.
struct Fixture {
    TempDir dir;
    Fixture() {
        Bytes yale = header(4, 100, 600);
        append(yale, catalog::testing::star_record(StarFields{-11, ra01s(0.0 + 1.0 / 60.0), 36000, 300, 1, 0}));
        append(yale, catalog::testing::star_record(StarFields{-12, ra01s(6.0), 36000, 300, 2, 0}));
        append(yale, catalog::testing::star_record(StarFields{-13, ra01s(12.0), -36000, 300, 3, 0}));
        append(yale, catalog::testing::star_record(StarFields{-10, ra01s(23.0 + 59.0 / 60.0), 36000, 300, 0, 0}));
        dir.write("YALE.DAT", yale);
        dir.write_text("YALE.NAM", "Near Zero\nSix Hours\n*Hidden\n");
        dir.write_text("YALE.CON", "");
        // SAO1 holds a star with a BS number, which a BS search must never find.
        Bytes sao = header(2, 100, 600);
        append(sao, catalog::testing::star_record(StarFields{-12, ra01s(1.0), 0, 300, 0, 0}, 16));
        append(sao, catalog::testing::star_record(StarFields{258997, ra01s(2.0), 0, 300, 1, 0}, 16));
        dir.write("SAO1.DAT", sao);
        dir.write_text("SAO1.NAM", "Six Hours\n");
        for (int k = 2; k <= 6; ++k) dir.write("SAO" + std::to_string(k) + ".DAT", header(0, 100, 600));
        Bytes ngc = header(3, 50, 100);
        append(ngc, catalog::testing::deep_sky_record(DeepSkyFields{-5, ' ', "", ra6s(3.0), 0, 50, 'G'}));
        append(ngc, catalog::testing::deep_sky_record(DeepSkyFields{0, ' ', "Mel 20", ra6s(3.5), 2940, 50, 'G'}));
        // NGC 1 at 23:59:48 +10:20, 20' from the pointer, with a major axis of 60' (so it
        // reaches 15' further).
        Bytes big = catalog::testing::deep_sky_record(DeepSkyFields{1, ' ', "M 99", 14398, 620, 50, 'G'});
        big[18] = 600 & 0xFF;
        big[19] = 600 >> 8;
        big[30] = 1;  // name line 1
        append(ngc, big);
        dir.write("NGC.DAT", ngc);
        dir.write_text("NGC.NAM", "Big One\n");
    }
    pm::FileSearch files() const { return pm::FileSearch({dir.path()}); }
};

class Recorder final : public lookup::IdentifyPresenter {
public:
    std::vector<IdentifyAnswer> answers;  // by shown object; Find More after them
    std::vector<std::string> shown;       // keys; "-" for the nothing-found page
    int searching_calls = 0;
    IdentifyAnswer show(const lookup::SearchRequest&, const lookup::ObjectInformation& object) override {
        shown.push_back(object.kind == FoundKind::nothing ? "-" : object.key);
        if (object.kind == FoundKind::nothing) {
            for (const std::string& row : object.rows) EXPECT_TRUE(row.empty());
        }
        const std::size_t i = shown.size() - 1;
        return i < answers.size() ? answers[i] : IdentifyAnswer::find_more;
    }
    void searching(bool) override { ++searching_calls; }
};

lookup::CatalogueTextContext context() {
    lookup::CatalogueTextContext c;
    c.chart.chart_jd = astro::jd_j2000;
    c.chart.epoch_jd = astro::jd_j2000;
    c.chart.observer.latitude_rad = 50.0 * deg;
    return c;
}

lookup::IdentifySettings settings() {
    lookup::IdentifySettings s;
    s.star_limits = catalog::MagnitudeLimits{600, false, -200};
    s.deep_sky_filter.limits = s.star_limits;
    return s;
}

// Jupiter a few arcminutes from 0 h, +10 degrees.
astro::SolarSystemTable jupiter_near_zero() {
    astro::SolarSystemTable t;
    astro::SolarSystemRow& sun = t.rows[astro::object_sun];
    sun.computed = true;
    sun.ra_rad = 12.0 * astro::pi / 12.0;
    sun.delta = 1.0;
    sun.r_au = 1.0;
    astro::SolarSystemRow& jupiter = t.rows[astro::object_jupiter];
    jupiter.computed = true;
    jupiter.ra_rad = 0.001;
    jupiter.dec_rad = 10.0 * deg;
    jupiter.delta = 5.0;
    jupiter.r_au = 5.2;
    return t;
}

const lookup::SearchRequest near_zero{(23.0 + 59.0 / 60.0 + 50.0 / 3600.0) * astro::pi / 12.0, 10.0 * deg, 0.5 * deg};

TEST(Identify, PassesInOrderAcrossZeroHoursThenTheNothingFoundPage) {
    Fixture f;
    const pm::FileSearch files = f.files();
    pm::RecordingMessageBoxes boxes;
    const astro::SolarSystemTable table = jupiter_near_zero();
    Recorder r;
    const lookup::IdentifyOutcome out =
        lookup::identify_at(near_zero, settings(), context(), {&files, &boxes, &table}, r);
    // Jupiter; the star at 23:59 (first piece of the window, to 24 h), the one at 0:01
    // (second piece from 0 h); NGC 1; then the page.
    EXPECT_EQ(r.shown, (std::vector<std::string>{"Jupiter", "BS10", "BS11", "NGC1", "-"}));
    EXPECT_EQ(out.objects_shown, 4);
    EXPECT_FALSE(out.cancelled);
    EXPECT_TRUE(out.nothing_found_shown);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(Identify, CancelAndControlsEndTheSearchAtOnce) {
    Fixture f;
    const pm::FileSearch files = f.files();
    pm::RecordingMessageBoxes boxes;
    for (IdentifyAnswer answer : {IdentifyAnswer::cancel, IdentifyAnswer::controls}) {
        Recorder r;
        r.answers = {IdentifyAnswer::find_more, answer};  // Find More on Jupiter, then end on 23:59
        const astro::SolarSystemTable table = jupiter_near_zero();
        const lookup::IdentifyOutcome out =
            lookup::identify_at(near_zero, settings(), context(), {&files, &boxes, &table}, r);
        EXPECT_EQ(r.shown, (std::vector<std::string>{"Jupiter", "BS10"}));
        EXPECT_TRUE(out.cancelled);
        EXPECT_EQ(out.controls, answer == IdentifyAnswer::controls);
        EXPECT_FALSE(out.nothing_found_shown);
    }
}

TEST(Identify, SkipOptionsAndRadius) {
    Fixture f;
    const pm::FileSearch files = f.files();
    pm::RecordingMessageBoxes boxes;
    const astro::SolarSystemTable table = jupiter_near_zero();
    lookup::IdentifySettings all_skipped = settings();
    all_skipped.skip_solar_system = all_skipped.skip_stars = all_skipped.skip_deep_sky = true;
    Recorder none;
    lookup::identify_at(near_zero, all_skipped, context(), {&files, &boxes, &table}, none);
    EXPECT_EQ(none.shown, std::vector<std::string>{"-"});
    EXPECT_EQ(none.searching_calls, 0);

    // A radius of 15': the 0:01 star (17' away) is left out; NGC 1, 20' away, is found
    // because a quarter of its major axis bridges the gap.
    lookup::SearchRequest small = near_zero;
    small.radius_rad = 15.0 / 60.0 * deg;
    lookup::IdentifySettings stars_only = settings();
    stars_only.skip_solar_system = true;
    Recorder r;
    lookup::identify_at(small, stars_only, context(), {&files, &boxes, &table}, r);
    EXPECT_EQ(r.shown, (std::vector<std::string>{"BS10", "NGC1", "-"}));
    // 4': nothing (the 23:59 star lies 12' away; NGC 1 just falls out, 4' + 15' < 20').
    small.radius_rad = 4.0 / 60.0 * deg;
    Recorder r2;
    lookup::identify_at(small, stars_only, context(), {&files, &boxes, &table}, r2);
    EXPECT_EQ(r2.shown, (std::vector<std::string>{"-"}));
}

TEST(Identify, PointerInAnotherEpochIsComparedInJ2000) {
    Fixture f;
    const pm::FileSearch files = f.files();
    pm::RecordingMessageBoxes boxes;
    // The 6 h star's position referred to B1950, with a radius of 1': found only when the
    // pointer is carried back to J2000.
    lookup::CatalogueTextContext b1950 = context();
    b1950.chart.epoch_jd = 2433282.4235;
    double ra = 6.0 * astro::pi / 12.0, dec = 10.0 * deg;
    astro::precess_equatorial(astro::jd_j2000, b1950.chart.epoch_jd, ra, dec);
    lookup::IdentifySettings stars_only = settings();
    stars_only.skip_solar_system = stars_only.skip_deep_sky = true;
    Recorder r;
    lookup::identify_at({ra, dec, 1.0 / 60.0 * deg}, stars_only, b1950, {&files, &boxes, nullptr}, r);
    EXPECT_EQ(r.shown, (std::vector<std::string>{"BS12", "-"}));
}

TEST(Identify, RaWindowAndRadiusRules) {
    // Across 0 h the window wraps (from > to); near a pole it is the whole circle.
    const lookup::RaWindow wrap = lookup::search_ra_window(23.95 * astro::pi / 12.0, 0.0, 1.0 * deg, false);
    EXPECT_GT(wrap.from, wrap.to);
    EXPECT_NEAR(wrap.from, 357.75 * deg, 1e-6);  // w = 1 degree on the equator
    EXPECT_NEAR(wrap.to, 0.75 * deg, 1e-6);
    const lookup::RaWindow pole = lookup::search_ra_window(1.0, 89.0 * deg, 1.0 * deg, false);
    EXPECT_EQ(pole.from, 0.0);
    EXPECT_EQ(pole.to, astro::two_pi);
    const lookup::RaWindow full = lookup::search_ra_window(1.0, 0.0, 1.0 * deg, true);
    EXPECT_EQ(full.to, astro::two_pi);
    // 1 % of a field of exactly 45 degrees, 1.5 % of exactly 15, 2 % below.
    EXPECT_NEAR(lookup::search_radius_for(false, "", 45.0 * deg), 0.45 * deg, 1e-12);
    EXPECT_NEAR(lookup::search_radius_for(false, "", 15.0 * deg), 0.225 * deg, 1e-12);
    EXPECT_NEAR(lookup::search_radius_for(false, "", 14.0 * deg), 0.28 * deg, 1e-12);
    EXPECT_NEAR(lookup::search_radius_for(true, "00:30:00", 90.0 * deg), 0.5 * deg, 1e-12);
    EXPECT_EQ(lookup::search_radius_text_of(1.8 * deg), "01:48:00");
    EXPECT_EQ(lookup::search_radius_text_of((2.0 - 0.1 / 3600.0) * deg), "02:00:00");
}

TEST(Find, StarsByNumberAndName) {
    Fixture f;
    const pm::FileSearch files = f.files();
    pm::RecordingMessageBoxes boxes;
    const catalog::StarDatabases all{true, false, false, false, true};
    // BS 12 lies in YALE (6 h) and, wrongly numbered, in SAO1: a BS search never reads SAO.
    std::optional<lookup::LocatedStar> s = lookup::locate_star(-12, {}, all, files, boxes);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->selection.index, 0);
    EXPECT_EQ(s->record.ra_01s, ra01s(6.0));
    s = lookup::locate_star(-12, {}, catalog::StarDatabases{false, false, false, false, true}, files, boxes);
    EXPECT_FALSE(s);
    // SAO 258 997 in SAO1.
    s = lookup::locate_star(258997, {}, all, files, boxes);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->selection.index, 4);
    // A name in two files is found in the lower-index one; names compare exactly.
    s = lookup::locate_star(0, "Six Hours", all, files, boxes);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->selection.index, 0);
    EXPECT_FALSE(lookup::locate_star(0, "six hours", all, files, boxes));
    EXPECT_TRUE(lookup::locate_star(0, "six hours", all, files, boxes, true));
    EXPECT_TRUE(boxes.shown.empty());
    // The list: every name but placeholders, sorted.
    EXPECT_EQ(lookup::star_common_names(all, files, boxes),
              (std::vector<std::string>{"Near Zero", "Six Hours", "Six Hours"}));
}

TEST(Find, DeepSkyByEveryMode) {
    Fixture f;
    const pm::FileSearch files = f.files();
    pm::RecordingMessageBoxes boxes;
    const catalog::DeepSkyDatabases ngc{true, false, false, false};
    using lookup::DeepSkyNameMode;
    auto key_of = [&](int number, const char* name, DeepSkyNameMode mode, bool loose = false) {
        const std::optional<lookup::LocatedDeepSky> d = lookup::locate_deep_sky(number, name, mode, ngc, files, boxes, loose);
        return d ? d->record.catalogue_number * 100 + (d->record.alternative[0] == ' ' ? 0 : 1) : -99999;
    };
    EXPECT_EQ(key_of(1, "", DeepSkyNameMode::common_name), 101);                 // NGC 1 (M 99)
    EXPECT_EQ(key_of(-5, "", DeepSkyNameMode::common_name), -500);               // IC 5
    EXPECT_EQ(key_of(0, "Mel 20", DeepSkyNameMode::alternative_name), 1);        // by designation
    EXPECT_EQ(key_of(0, "mel20", DeepSkyNameMode::alternative_name), -99999);
    EXPECT_EQ(key_of(0, "mel20", DeepSkyNameMode::alternative_name, true), 1);
    EXPECT_EQ(key_of(0, "Big One", DeepSkyNameMode::common_name), 101);          // common name
    EXPECT_EQ(key_of(2, "", DeepSkyNameMode::common_name), -99999);
    EXPECT_EQ(lookup::alternative_name_letters(ngc, files), (std::vector<std::string>{"M"}));
    EXPECT_EQ(lookup::alternative_names_starting('M', ngc, files), (std::vector<std::string>{"M 99", "Mel 20"}));
}

TEST(Find, AlternativeLettersStopAt36) {
    TempDir dir;
    Bytes ngc = header(40, 50, 100);
    const std::string letters = "ZYXWVUTSRQPONMLKJIHGFEDCBA9876543210abcd";
    for (int i = 0; i < 40; ++i)
        append(ngc, catalog::testing::deep_sky_record(
                        DeepSkyFields{0, ' ', std::string(1, letters[static_cast<std::size_t>(i)]) + " 1",
                                      static_cast<std::int16_t>(i), 0, 80, 'G'}));
    dir.write("NGC.DAT", ngc);
    const std::vector<std::string> found =
        lookup::alternative_name_letters({true, false, false, false}, pm::FileSearch({dir.path()}));
    ASSERT_EQ(found.size(), 36u);
    EXPECT_EQ(found.front(), "0");
    EXPECT_EQ(found.back(), "Z");  // 'a' .. 'd' came after the 36th
}

TEST(Find, ChartPlaceVisibleOffChartAndBelowTheHorizon) {
    chart::ChartGeometry g;
    chart::layout_chart(g, chart::WindowRect{0, 0, 401, 401}, 1018);
    g.centre_ra = 6.0 * astro::pi / 12.0;
    g.centre_dec = 10.0 * deg;
    g.field_size = 20.0 * deg;
    astro::Observer observer;
    observer.latitude_rad = 50.0 * deg;
    const chart::ChartReductions reductions =
        chart::prepare_chart_reductions(astro::jd_j2000, astro::jd_j2000, observer, false, false, false);
    lookup::ChartPlace p = lookup::chart_place_of(g.centre_ra, g.centre_dec, nullptr, g, reductions);
    EXPECT_EQ(p.status, lookup::FindStatus::visible);
    EXPECT_EQ(p.x, g.centre_x);
    EXPECT_EQ(p.y, g.centre_y);
    // 9 degrees north: inside, above the centre; 11 degrees: beyond the circle.
    p = lookup::chart_place_of(g.centre_ra, g.centre_dec + 9.0 * deg, nullptr, g, reductions);
    EXPECT_EQ(p.status, lookup::FindStatus::visible);
    EXPECT_GT(p.y, g.centre_y);
    EXPECT_EQ(lookup::chart_place_of(g.centre_ra, g.centre_dec + 11.0 * deg, nullptr, g, reductions).status,
              lookup::FindStatus::off_chart);
    // A horizon chart: a star below the horizon is off the chart.
    chart::ChartGeometry h;
    chart::layout_chart(h, chart::WindowRect{0, 0, 401, 401}, 1015);
    chart::apply_horizon_half_disc(h);
    h.horizon_chart = true;
    h.centre_az = astro::pi;
    h.field_size = astro::pi;
    const chart::SkyPoint south_pole = {0.0, -89.0 * deg};
    EXPECT_EQ(lookup::chart_place_of(south_pole.lon, south_pole.lat, nullptr, h, reductions).status,
              lookup::FindStatus::off_chart);
}

TEST(Find, BodyNames) {
    EXPECT_EQ(lookup::sorted_body_names(),
              (std::vector<std::string>{"Jupiter", "Mars", "Mercury", "Moon", "Neptune", "Pluto", "Saturn", "Sun", "Uranus",
                                        "Venus"}));
    EXPECT_EQ(lookup::body_named("jupiter"), astro::object_jupiter);
    EXPECT_EQ(lookup::body_named("Vulcan"), 0);
}

}  // namespace
