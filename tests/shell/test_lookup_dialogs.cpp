// The lookup dialogs against the recording fakes: the find dialogs (modes, bad input,
// found on the chart, off the chart with the re-plot question, Cancel), the solar-system
// search with lock-on, the identification window and its buttons, the notes list, the
// photo viewer, the constellation selection, Jupiter's satellites and the notes editor.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>

#include "../catalog/catalog_fixtures.h"
#include "astro/constants.h"
#include "lookup/identify_window.h"
#include "lookup/jupiter_moons.h"
#include "lookup/lookup_windows.h"
#include "lookup_fixture.h"
#include "pm/gpi/bmp_file.h"
#include "resources/dialogs_lookup.h"
#include "shell/find_dialogs.h"
#include "shell/lookup_desktop.h"

namespace vespra::shell {
namespace {

using namespace catalog::testing;
using testing::LookupFixture;
namespace r = resources;
constexpr double deg = astro::degrees_to_radians;

// A star at the centre of a 20-degree region at 6 h +10, one far away; NGC 7 beside the
// centre, IC 5 far away, Mel 20 by its designation.
struct Catalogues {
    TempDir dir;
    Catalogues() {
        Bytes yale = header(2, 100, 600);
        append(yale, star_record(StarFields{-12, 6 * 36000, 36000, 300, 1, 0}));
        append(yale, star_record(StarFields{-13, 18 * 36000, -36000, 300, 2, 0}));
        dir.write("YALE.DAT", yale);
        dir.write_text("YALE.NAM", "Centre Star\nFar Star\n");
        Bytes ngc = header(3, 50, 100);
        append(ngc, deep_sky_record(DeepSkyFields{0, ' ', "Mel 20", 5 * 600, 2940, 50, 'G'}));
        append(ngc, deep_sky_record(DeepSkyFields{7, ' ', "M 99", 6 * 600 + 2, 610, 50, 'G'}));
        append(ngc, deep_sky_record(DeepSkyFields{-5, ' ', "", 20 * 600, -1200, 50, 'G'}));
        dir.write("NGC.DAT", ngc);
        dir.write_text("NGC.NAM", "");
    }
};

void region_chart(LookupFixture& f) {
    f.state.region_ra = 6.0 * astro::pi / 12.0;
    f.state.region_dec = 10.0 * deg;
    f.state.region_field = 20.0 * deg;
    f.chart(1018);
}

TEST(FindDialogs, StarSearchModesInputAndFoundOnTheChart) {
    Catalogues cat;
    LookupFixture f({cat.dir.path()});
    region_chart(f);
    StarSearchDialog logic(f.context);
    pm::RecordingDialog d(r::star_search_dialog());
    d.open(logic);
    // Common names first: the list filled and sorted, the number field disabled.
    EXPECT_TRUE(d.is_checked(r::id_star_common));
    EXPECT_FALSE(d.is_enabled(r::id_star_number));
    ASSERT_EQ(d.list_count(r::id_star_list), 2);
    EXPECT_EQ(d.list_item_text(r::id_star_list, 0), "Centre Star");
    // BS numbers out of range: 225, the dialog stays.
    d.click(logic, r::id_star_bs);
    EXPECT_TRUE(d.is_enabled(r::id_star_number));
    for (const char* bad : {"0", "258998", "abc", ""}) {
        d.type(logic, r::id_star_number, bad);
        d.press(logic, pm::DID_OK);
        EXPECT_EQ(f.messages.shown.back().string_id, 225) << bad;
        EXPECT_FALSE(d.dismissed());
    }
    // BS 14 does not exist: 228.
    d.type(logic, r::id_star_number, "14");
    d.press(logic, pm::DID_OK);
    EXPECT_EQ(f.messages.shown.back().string_id, 228);
    // BS 12 stands at the chart centre: pointed out after the dialog ends.
    d.type(logic, r::id_star_number, "12");
    d.press(logic, pm::DID_OK);
    ASSERT_TRUE(d.dismissed());
    ASSERT_TRUE(logic.point_out_at);
    EXPECT_EQ(logic.point_out_at->first, f.state.chart_geometry.centre_x);
    EXPECT_EQ(logic.point_out_at->second, f.state.chart_geometry.centre_y);
    EXPECT_EQ(f.state.star_search_mode, r::id_star_bs);  // remembered
    EXPECT_EQ(f.host.titles.front(), "Search in progress...please be patient");
    EXPECT_EQ(f.host.titles.back(), "Sky chart");
}

TEST(FindDialogs, OffTheChartAsksToReplotAndCancelRestoresTheMode) {
    Catalogues cat;
    LookupFixture f({cat.dir.path()});
    region_chart(f);
    StarSearchDialog logic(f.context);
    pm::RecordingDialog d(r::star_search_dialog());
    d.open(logic);
    d.select(logic, r::id_star_list, 1);  // "Far Star", 18 h -10
    f.messages.answers = {pm::MBID_NO};
    d.press(logic, pm::DID_OK);
    EXPECT_EQ(f.messages.shown.back().string_id, 222);
    EXPECT_FALSE(d.dismissed());  // No: the dialog stays
    f.messages.answers = {pm::MBID_YES};
    d.enter(logic, r::id_star_list, 1);  // a double click finds too
    ASSERT_TRUE(d.dismissed());
    EXPECT_FALSE(logic.point_out_at);
    EXPECT_NEAR(f.state.region_ra, 18.0 * astro::pi / 12.0, 1e-9);
    EXPECT_NEAR(f.state.region_dec, -10.0 * deg, 1e-9);
    EXPECT_EQ(f.state.region_ra_text, "18.000");
    EXPECT_EQ(f.state.region_dec_text, "-10.000");
    EXPECT_EQ(f.state.region_field_text, "20.000");
    EXPECT_TRUE(f.state.region_set);
    EXPECT_FALSE(f.state.region_alt_az);
    EXPECT_EQ(f.commands.posted, std::vector<int>{717});

    // Cancel after switching to SAO numbers: the mode the dialog opened with comes back.
    StarSearchDialog again(f.context);
    pm::RecordingDialog d2(r::star_search_dialog());
    d2.open(again);
    d2.click(again, r::id_star_sao);
    d2.press(again, pm::DID_CANCEL);
    EXPECT_EQ(f.state.star_search_mode, r::id_star_common);
}

TEST(FindDialogs, DeepSkyByNumberAndAlternativeNamesIndex) {
    Catalogues cat;
    LookupFixture f({cat.dir.path()});
    region_chart(f);
    DeepSkySearchDialog logic(f.context);
    pm::RecordingDialog d(r::deep_sky_search_dialog());
    d.open(logic);
    d.click(logic, r::id_dso_ngc);
    d.type(logic, r::id_dso_number, "10000");
    d.press(logic, pm::DID_OK);
    EXPECT_EQ(f.messages.shown.back().string_id, 226);
    // The alternative names: first the letters, then the names of a letter.
    d.click(logic, r::id_dso_alternative);
    EXPECT_EQ(d.item_text(pm::DID_OK), "~List Alt.Names");
    ASSERT_EQ(d.list_count(r::id_dso_list), 1);
    EXPECT_EQ(d.list_item_text(r::id_dso_list, 0), "M");
    d.press(logic, pm::DID_OK);
    EXPECT_EQ(d.item_text(pm::DID_OK), "~Find Object");
    ASSERT_EQ(d.list_count(r::id_dso_list), 2);
    EXPECT_EQ(d.list_item_text(r::id_dso_list, 0), "M 99");
    EXPECT_EQ(d.list_item_text(r::id_dso_list, 1), "Mel 20");
    d.select(logic, r::id_dso_list, 0);
    d.press(logic, pm::DID_OK);  // NGC 7, beside the centre
    ASSERT_TRUE(d.dismissed());
    ASSERT_TRUE(logic.point_out_at);
    EXPECT_NEAR(logic.point_out_at->first, f.state.chart_geometry.centre_x, 12);
    // IC numbers are negated: IC 5 lies off the chart.
    DeepSkySearchDialog ic(f.context);
    pm::RecordingDialog d2(r::deep_sky_search_dialog());
    d2.open(ic);
    d2.click(ic, r::id_dso_ic);
    d2.type(ic, r::id_dso_number, "5");
    f.messages.answers = {pm::MBID_NO};
    d2.press(ic, pm::DID_OK);
    EXPECT_EQ(f.messages.shown.back().string_id, 222);
}

TEST(FindDialogs, SolarSystemSearchPointsOutOrLocksOn) {
    LookupFixture f({});
    region_chart(f);
    f.state.solar_system_computed = true;
    astro::SolarSystemRow& jupiter = f.state.solar_system_table.rows[astro::object_jupiter];
    jupiter.computed = jupiter.visible = true;
    jupiter.ra_rad = 6.0 * astro::pi / 12.0;
    jupiter.dec_rad = 10.0 * deg;
    f.state.body_pixel_positions.at[astro::object_jupiter] = {123, 45};
    f.state.body_pixel_positions.drawn[astro::object_jupiter] = true;
    f.state.solar_system_table.rows[astro::object_pluto].delta = 100.0;

    SolarSystemSearchDialog logic(f.context);
    pm::RecordingDialog d(r::solar_system_search_dialog());
    d.open(logic);
    ASSERT_EQ(d.list_count(r::id_body_list), 10);
    EXPECT_EQ(d.list_item_text(r::id_body_list, 0), "Jupiter");
    d.press(logic, pm::DID_OK);
    EXPECT_EQ(f.messages.shown.back().string_id, 263);
    d.select(logic, r::id_body_list, 5);  // Pluto
    d.press(logic, pm::DID_OK);
    EXPECT_EQ(f.messages.shown.back().string_id, 264);
    d.select(logic, r::id_body_list, 0);
    d.press(logic, pm::DID_OK);  // drawn and no lock: pointed out
    ASSERT_TRUE(logic.point_out_at);
    EXPECT_EQ(*logic.point_out_at, std::make_pair(123, 45));
    EXPECT_TRUE(f.commands.posted.empty());

    // With lock on (switched on in a dialog opened with no locked body): the body becomes
    // the locked one and the chart is centred on it, the simulation started; Cancel in a
    // new dialog leaves it; Cancel right after switching lock on switches it off again.
    SolarSystemSearchDialog lock(f.context);
    pm::RecordingDialog d2(r::solar_system_search_dialog());
    d2.open(lock);
    d2.click(lock, r::id_lock_on);
    EXPECT_TRUE(f.state.lock_on_planet);
    d2.press(lock, pm::DID_CANCEL);
    EXPECT_FALSE(f.state.lock_on_planet);
    EXPECT_EQ(f.state.locked_body, 255);

    SolarSystemSearchDialog centre(f.context);
    pm::RecordingDialog d3(r::solar_system_search_dialog());
    d3.open(centre);
    d3.click(centre, r::id_lock_on);
    d3.select(centre, r::id_body_list, 0);
    f.messages.answers = {pm::MBID_YES};
    d3.press(centre, pm::DID_OK);
    EXPECT_EQ(f.messages.shown.back().string_id, 267);
    EXPECT_EQ(f.state.locked_body, astro::object_jupiter - 1);
    EXPECT_EQ(f.commands.posted, (std::vector<int>{698, 717}));
    EXPECT_NEAR(f.state.region_ra, jupiter.ra_rad, 1e-12);
}

TEST(IdentifyWindow, ButtonsFollowTheObjectsFiles) {
    TempDir dir;
    dir.write_text("NGC7.TXT", "notes\n");
    dir.write_text("REF", "NGC7\n");
    const pm::FileSearch files({dir.path()});
    lookup::ObjectInformation object;
    object.kind = lookup::FoundKind::deep_sky;
    object.key = "NGC7";
    object.rows[1] = "Name: Test";
    object.reference_path = dir / "REF";
    lookup::RecordingObjectMaterial material;
    std::string radius_text;
    const lookup::IdentifyPage page{{1.0, 0.2, 0.5 * deg}, &object};
    lookup::IdentifyWindow logic(page, pm::CLR_DARKBLUE, radius_text, files, material);
    pm::RecordingDialog d(r::identify_dialog());
    d.open(logic);
    EXPECT_EQ(d.title(), "Identify objects, search-radius: 00:30:00");
    EXPECT_EQ(radius_text, "00:30:00");
    EXPECT_TRUE(d.is_shown(r::id_notes));
    EXPECT_FALSE(d.is_shown(r::id_photo));  // no NGC7.BMP
    EXPECT_TRUE(d.is_shown(r::id_text));    // in the reference list
    EXPECT_TRUE(d.is_enabled(r::id_edit_notes));
    EXPECT_EQ(d.item_bitmap(r::id_identify_picture).width(), r::identify_picture_width);
    d.press(logic, r::id_notes);
    d.press(logic, r::id_text);
    d.press(logic, r::id_edit_notes);
    d.press(logic, r::id_controls);
    EXPECT_EQ(material.calls, (std::vector<std::string>{"notes NGC7.TXT", "text NGC7", "edit NGC7.TXT", "options"}));
    EXPECT_EQ(d.result(), lookup::result_controls);

    // The nothing-found page: Edit Notes disabled, the buttons hidden; the page differs with
    // the skip lines.
    lookup::ObjectInformation nothing;
    const lookup::IdentifyPage empty{{1.0, 0.2, 0.5 * deg}, &nothing};
    lookup::IdentifyWindow none(empty, pm::CLR_DARKBLUE, radius_text, files, material);
    pm::RecordingDialog d2(r::identify_dialog());
    d2.open(none);
    EXPECT_FALSE(d2.is_enabled(r::id_edit_notes));
    EXPECT_FALSE(d2.is_shown(r::id_notes));
    lookup::IdentifyPage skipped = empty;
    skipped.skip_solar_system = skipped.skip_stars = skipped.skip_deep_sky = true;
    EXPECT_NE(lookup::paint_identify_page(400, 400, pm::CLR_DARKBLUE, empty),
              lookup::paint_identify_page(400, 400, pm::CLR_DARKBLUE, skipped));
    // Black text on the light backgrounds, white on the dark ones.
    EXPECT_EQ(lookup::text_colour_on(pm::CLR_YELLOW), pm::CLR_BLACK);
    EXPECT_EQ(lookup::text_colour_on(pm::CLR_DARKBLUE), pm::CLR_WHITE);
    EXPECT_EQ(lookup::text_colour_on(pm::CLR_BLACK), pm::CLR_WHITE);
}

TEST(IdentifyWindow, DriverShowsEachObjectInTheWindowAndTheTitleDuringTheSearch) {
    Catalogues cat;
    LookupFixture f({cat.dir.path()});
    region_chart(f);
    std::vector<std::string> title_while_shown;
    auto find_more = [&](pm::RecordingDialog& d, pm::DialogLogic& l) {
        title_while_shown.push_back(f.host.titles.back());
        d.press(l, pm::DID_OK);
    };
    f.dialogs.scripts = {find_more, find_more};
    identify_in_window(f.context, 6.0 * astro::pi / 12.0, 10.0 * deg, 0.5 * deg);
    // While a window is up the title is the chart's again.
    EXPECT_EQ(title_while_shown, (std::vector<std::string>{"Sky chart", "Sky chart"}));
    // The star, NGC 7, then the nothing-found page.
    EXPECT_EQ(f.dialogs.opened, (std::vector<int>{160, 160, 160}));
    EXPECT_EQ(f.host.titles.front(), "Search in progress...please be patient");
    EXPECT_EQ(f.host.titles.back(), "Sky chart");
    EXPECT_EQ(f.state.search_radius_text, "00:30:00");
}

TEST(LookupWindows, NotesListTitleIncludesAndReadme) {
    TempDir dir;
    dir.write_text("Ori.TXT", ".* a comment\n.im INC.TXT\nlast line\n");
    dir.write_text("INC.TXT", "one\ntwo\nthree\n");
    dir.write_text("README.TXT", "read me\n");
    const pm::FileSearch files({dir.path()});
    lookup::NotesWindow notes(files, "Ori.TXT");
    pm::RecordingDialog d(r::notes_dialog());
    d.set_title("Object Notes");
    d.open(notes);
    EXPECT_EQ(d.title(), "Object Notes - File name: Ori.TXT");
    std::vector<std::string> lines;
    for (int i = 0; i < d.list_count(r::id_notes_list); ++i) lines.push_back(d.list_item_text(r::id_notes_list, i));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "last line"}));
    d.enter(notes, r::id_notes_list, 0);
    EXPECT_TRUE(d.dismissed());
    lookup::NotesWindow readme(files, "README.TXT");
    pm::RecordingDialog d2(r::notes_dialog());
    d2.set_title("Object Notes");
    d2.open(readme);
    EXPECT_EQ(d2.title(), "Object Notes");
    lookup::NotesWindow missing(files, "NGC1.TXT");
    pm::RecordingDialog d3(r::notes_dialog());
    d3.open(missing);
    EXPECT_EQ(d3.list_count(r::id_notes_list), 0);
}

TEST(LookupWindows, PhotoViewerSizesScalesAndRefusesBadFiles) {
    TempDir dir;
    pm::RgbImage picture(100, 50, pm::Rgb{10, 20, 30});
    picture.at(99, 49) = pm::Rgb{255, 0, 0};
    const std::vector<std::uint8_t> bytes = pm::encode_bmp(picture, {24, false});
    dir.write("P.BMP", Bytes(bytes.begin(), bytes.end()));
    const std::vector<std::uint8_t> old = pm::encode_bmp(picture, {8, true});
    dir.write("OLD.BMP", Bytes(old.begin(), old.end()));
    dir.write("CUT.BMP", Bytes(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)));
    dir.write_text("TEXT.BMP", "not a picture");
    const pm::FileSearch files({dir.path()});
    LookupFixture f({dir.path()});
    f.dialogs.scripts = {[](pm::RecordingDialog& d, pm::DialogLogic& l) {
        // The picture area has the photo's size; scaled when the window changes.
        EXPECT_EQ(d.title(), "Test");
        EXPECT_EQ(d.item_image(r::id_photo_picture).width, 100);
        l.resized(d, r::id_photo_picture, 50, 25);
        const pm::RgbImage& shrunk = d.item_image(r::id_photo_picture);
        EXPECT_EQ(shrunk.width, 50);
        EXPECT_EQ(shrunk.height, 25);
        EXPECT_EQ(shrunk.at(49, 24), (pm::Rgb{10, 20, 30}));  // lines dropped
        l.resized(d, r::id_photo_picture, 200, 100);
        EXPECT_EQ(d.item_image(r::id_photo_picture).at(199, 99), (pm::Rgb{255, 0, 0}));
    }};
    EXPECT_TRUE(lookup::run_photo_viewer(f.dialogs, 1, files, "P.BMP", "Test", f.messages));
    EXPECT_TRUE(lookup::run_photo_viewer(f.dialogs, 1, files, "OLD.BMP", "Old", f.messages));
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_FALSE(lookup::run_photo_viewer(f.dialogs, 1, files, "NONE.BMP", "x", f.messages));
    EXPECT_EQ(f.messages.shown.back().string_id, 246);
    EXPECT_FALSE(lookup::run_photo_viewer(f.dialogs, 1, files, "CUT.BMP", "x", f.messages));
    EXPECT_EQ(f.messages.shown.back().string_id, 248);
    EXPECT_FALSE(lookup::run_photo_viewer(f.dialogs, 1, files, "TEXT.BMP", "x", f.messages));
    EXPECT_EQ(f.messages.shown.back().string_id, 248);
    EXPECT_EQ(f.dialogs.opened, (std::vector<int>{166, 166}));
}

TEST(LookupWindows, JupiterMoonsDiagramPels) {
    // Callisto at u = 90 degrees: 79 pels west (left) of Jupiter's column.
    EXPECT_EQ(lookup::moon_column(560, 26.3649), 280 - 79);
    // On Jupiter's column behind or before the disc: exclusive-or; 5 pels away: overpaint.
    EXPECT_TRUE(lookup::moon_drawn_exclusive_or(560, 180.0, 280));
    EXPECT_TRUE(lookup::moon_drawn_exclusive_or(560, 91.0, 284));
    EXPECT_FALSE(lookup::moon_drawn_exclusive_or(560, 180.0, 285));
    EXPECT_FALSE(lookup::moon_drawn_exclusive_or(560, 45.0, 280));
    const int w = 560, h = 480;
    const pm::Bitmap b = lookup::paint_jupiter_moons(w, h, pm::CLR_DARKBLUE, 2024, 1, 7);
    // Jupiter's bar: brown inside, yellow outline, from 60 pels above the bottom to 60
    // below the top.
    EXPECT_EQ(b.colour_at(w / 2, h / 2), pm::CLR_BROWN);
    EXPECT_EQ(b.colour_at(w / 2 - 3, h / 2), pm::CLR_YELLOW);
    EXPECT_EQ(b.colour_at(w / 2, 30), pm::CLR_DARKBLUE);
    // Each satellite of the first row where the table puts it, in its colour (unless it
    // stands on Jupiter, where it is drawn in exclusive-or).
    const std::vector<lookup::JupiterMoonsRow> rows = lookup::jupiter_moons_table(2024, 1, 7);
    const int p = (h - 120) / 13;
    const int y = h - 60 - p / 2;
    const pm::ColourIndex colours[] = {pm::CLR_PINK, pm::CLR_GREEN, pm::CLR_CYAN, pm::CLR_PALEGRAY};
    for (int moon : {0, 1, 3}) {
        const int x = lookup::moon_column(w, rows[0].positions.x_radii[static_cast<std::size_t>(moon)]);
        if (std::abs(x - w / 2) < 8) continue;
        const int probe_x = moon == 3 ? x + 2 : x;  // Callisto's circle: on its outline
        EXPECT_EQ(b.colour_at(probe_x, y), colours[moon]) << lookup::jupiter_moon_name(moon) << " at " << x;
    }
}

TEST(LookupDesktop, NotesEditorProgramAndItsFailure) {
    TempDir bin;
    auto program = [&](const char* name) {
        const std::filesystem::path p = bin / name;
        bin.write_text(name, "#!/bin/sh\nexit 0\n");
        chmod(p.c_str(), 0755);
    };
    setenv("VESPRA_TEST_PATH", bin.path().c_str(), 1);
    // Nothing on the path: no editor.
    EXPECT_FALSE(notes_editor_program("E.EXE", "VESPRA_TEST_PATH"));
    // The default name falls back to the desktop's editor, then to xdg-open.
    program("xdg-open");
    EXPECT_EQ(notes_editor_program("E.EXE", "VESPRA_TEST_PATH"), "xdg-open");
    program("mousepad");
    EXPECT_EQ(notes_editor_program("E.EXE", "VESPRA_TEST_PATH"), "mousepad");
    // A name of the user's: that program or none.
    program("myedit");
    EXPECT_EQ(notes_editor_program("myedit", "VESPRA_TEST_PATH"), "myedit");
    EXPECT_FALSE(notes_editor_program("vi-not-there", "VESPRA_TEST_PATH"));
    EXPECT_FALSE(notes_editor_program("   ", "VESPRA_TEST_PATH"));
    unsetenv("VESPRA_TEST_PATH");

    // An editor that cannot start: message 2270.
    LookupFixture f({bin.path()});
    f.state.editor_name = "no-such-editor-anywhere";
    edit_notes_file(f.context, "Ori.TXT");
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].string_id, 2270);
}

TEST(LookupDesktop, PointOutDrawsThirtyCirclesAndLeadsThePointer) {
    LookupFixture f({});
    region_chart(f);
    const pm::Bitmap before = f.window.chart;
    point_out(f.context, 100, 120, 0);
    EXPECT_EQ(f.window.repaints, 60);
    EXPECT_EQ(f.window.chart, before);
    EXPECT_EQ(f.window.warps, (std::vector<std::pair<int, int>>{{104, 124}}));
}

TEST(LookupDesktop, ConstellationSelectionPlotsTheRegion) {
    TempDir dir;
    dir.write_text("Ori.TXT", "notes\n");
    dir.write_text("VESPRA.CON", std::string(59, '\n'));
    LookupFixture f({dir.path()});
    lookup::RecordingObjectMaterial material;
    ConstellationSelectDialog logic(f.context, material);
    pm::RecordingDialog d(r::constellation_select_dialog());
    d.open(logic);
    ASSERT_EQ(d.list_count(r::id_constellation_list), 88);
    EXPECT_EQ(d.list_item_text(r::id_constellation_list, 0), "Andromeda  (And , )");
    EXPECT_EQ(d.list_selection(r::id_constellation_list), 0);
    EXPECT_FALSE(d.is_shown(r::id_constellation_notes));
    int orion = -1;
    for (int i = 0; i < 88; ++i)
        if (d.list_item_text(r::id_constellation_list, i).rfind("Orion ", 0) == 0) orion = i;
    ASSERT_GE(orion, 0);
    d.select(logic, r::id_constellation_list, orion);
    EXPECT_TRUE(d.is_shown(r::id_constellation_notes));
    d.press(logic, r::id_constellation_text);
    EXPECT_EQ(material.calls, std::vector<std::string>{"text Ori"});
    d.press(logic, r::id_plot_region);
    EXPECT_TRUE(d.dismissed());
    EXPECT_TRUE(f.state.region_set);
    EXPECT_NEAR(f.state.region_ra * 12.0 / astro::pi, 5.6, 0.3);
    EXPECT_EQ(f.commands.posted, std::vector<int>{717});
    EXPECT_EQ(f.state.selected_constellation, orion + 1);
}

}  // namespace
}  // namespace vespra::shell

namespace vespra::shell {
namespace {

// A re-plot asked for from a horizon view keeps the altitude-azimuth layout: the region
// chart is centred on the object's altitude and azimuth, with the object at its centre.
TEST(FindDialogs, FromAHorizonViewTheRegionIsLaidOutInAltitudeAndAzimuth) {
    LookupFixture f({});
    f.chart(1015);
    f.state.chart_geometry.field_size = 30.0 * deg;  // the current field of the new region
    const double ra = 5.5 * astro::pi / 12.0, dec = 5.0 * deg;
    replot_centred_on(f.context, ra, dec);
    EXPECT_TRUE(f.state.region_alt_az);
    EXPECT_EQ(f.commands.posted, std::vector<int>{717});
    f.chart(1018);
    const chart::ChartGeometry& g = f.state.chart_geometry;
    EXPECT_TRUE(g.alt_az_mode);
    EXPECT_FALSE(g.horizon_chart);
    const chart::SkyPoint h = chart::epoch_to_horizontal(f.session.request.reductions, ra, dec);
    EXPECT_DOUBLE_EQ(g.centre_az, h.lon);
    EXPECT_DOUBLE_EQ(g.centre_alt, h.lat);
    const lookup::ChartPlace place = lookup::chart_place_of(ra, dec, nullptr, g, f.session.request.reductions);
    EXPECT_EQ(place.status, lookup::FindStatus::visible);
    EXPECT_EQ(place.x, g.centre_x);
    EXPECT_EQ(place.y, g.centre_y);
    // The region dialog's and a region drag's charts are equatorial again.
    f.state.region_alt_az = false;
    f.chart(1018);
    EXPECT_FALSE(f.state.chart_geometry.alt_az_mode);
}

}  // namespace
}  // namespace vespra::shell
