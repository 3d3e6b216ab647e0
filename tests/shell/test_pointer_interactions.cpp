// The pointer on a drawn chart: the inverse projection on every chart kind, the title-bar
// texts, the measuring line and the region circle in exclusive-or, recording to USER.DTA,
// the region drag with its limits, and the double click.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "../catalog/catalog_fixtures.h"
#include "astro/constants.h"
#include "astro/frames.h"
#include "catalog/star_catalog.h"
#include "lookup_fixture.h"
#include "pm/dos/output_file.h"
#include "pm/gpi/code_page_850.h"
#include "shell/pointer_interactions.h"

namespace vespra::shell {
namespace {

using pm::PointerEvent;
using pm::PointerEventKind;
using testing::LookupFixture;
constexpr double deg = astro::degrees_to_radians;

std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

PointerEvent at(PointerEventKind kind, int x, int y, bool shift = false) { return PointerEvent{kind, x, y, true, shift}; }

// Pel -> sky -> pel gives the same pel on every chart kind (so the read-out lies within
// half a pel of the forward projection), mirrored and inverted charts included.
TEST(PointerSky, RoundTripThroughTheForwardProjectionOnEveryChartKind) {
    for (std::uint16_t kind : {1013, 1014, 1015, 1016, 1017, 1018, 1020, 1021}) {
        for (bool mirrored : {false, true}) {
            LookupFixture f({});
            f.state.region_ra = 5.5 * astro::pi / 12.0;
            f.state.region_dec = -5.0 * deg;
            f.state.region_field = 30.0 * deg;
            f.state.chart_unmirrored = !mirrored;
            f.state.chart_inverted = mirrored;
            f.chart(kind);
            const chart::ChartGeometry& g = f.state.chart_geometry;
            const chart::ChartReductions& r = f.session.request.reductions;
            int pels = 0;
            for (int px = g.chart_left + 20; px < g.chart_right - 20; px += 37) {
                for (int py = g.chart_bottom + 20; py < g.chart_top - 20; py += 41) {
                    if (chart::outside_chart_circle(g, px, py)) continue;
                    ++pels;
                    const PointerSky sky = pointer_sky_at(g, r, px, py);
                    chart::ChartPoint back;
                    if (g.alt_az_mode) {
                        // The read-out's altitude and azimuth are the chart's own coordinates.
                        back = chart::project_to_chart(g, sky.az, sky.alt, astro::pi, true);
                        // ... and its equatorial position lies at the same place.
                        const chart::SkyPoint h = chart::epoch_to_horizontal(r, sky.ra, sky.dec);
                        const chart::ChartPoint eq = chart::project_to_chart(g, h.lon, h.lat, astro::pi, true);
                        EXPECT_LE(std::abs(eq.x - px) + std::abs(eq.y - py), 1) << kind << " " << px << "," << py;
                    } else {
                        back = chart::project_to_chart(g, sky.ra, sky.dec, astro::pi, false);
                        // The altitude and azimuth are those of the equatorial position.
                        const chart::SkyPoint h = chart::epoch_to_horizontal(r, sky.ra, sky.dec);
                        EXPECT_NEAR(h.lat, sky.alt, 1e-12);
                    }
                    EXPECT_EQ(back.x, px) << kind << (mirrored ? " mirrored" : "") << " at " << px << "," << py;
                    EXPECT_EQ(back.y, py) << kind << (mirrored ? " mirrored" : "") << " at " << px << "," << py;
                }
            }
            EXPECT_GT(pels, 20) << kind;
        }
    }
}

TEST(PointerSky, TitleTexts) {
    EXPECT_EQ(pm::utf8_from_cp850(position_text({6.0 * astro::pi / 12.0, -5.5 * deg, 12.25 * deg, 181.04 * deg})),
              "Dec: -5.50°  RA: 6.00 hr  <->  Alt: 12.2°  Azm: 181.0°");
    EXPECT_EQ(pm::utf8_from_cp850(angle_text((15.0 + 30.0 / 60.0 + 2.0 / 3600.0) * deg)), "Angle is:  15°:30':02\" ");
    EXPECT_EQ(pm::utf8_from_cp850(region_text(2.0 * deg, "90:00:00")),
              "Target Field-size:   2°:00':00\"  (from Field-size: 90:00:00)");
    EXPECT_EQ(user_dta_line({18.5 * astro::pi / 12.0, -38.78361 * deg, 0, 0}), "18.5000  -38.7836\n");
}

TEST(PointerInteractions, ReadOutMeasuringLineAndItsExclusiveOr) {
    catalog::testing::TempDir dir;
    LookupFixture f({dir.path()});
    f.chart(1021);
    PointerInteractions p(f.context, nullptr);
    const pm::Bitmap before = f.window.chart;
    p.pointer_event(at(PointerEventKind::move, 200, 200));
    ASSERT_FALSE(f.host.titles.empty());
    EXPECT_EQ(f.host.titles.back().rfind("Dec: ", 0), 0u) << f.host.titles.back();
    // A drag from the centre: the line is drawn, moved and erased; the chart is as before.
    p.pointer_event(at(PointerEventKind::button1_drag_start, 200, 200));
    EXPECT_TRUE(p.measuring());
    p.pointer_event(at(PointerEventKind::move, 260, 230));
    EXPECT_NE(f.window.chart, before);
    EXPECT_EQ(f.host.titles.back().rfind("Angle is: ", 0), 0u) << f.host.titles.back();
    // The angle shown is the one between the two sky positions.
    const PointerSky a = pointer_sky_at(f.state.chart_geometry, f.session.request.reductions, 200, 200);
    const PointerSky b = pointer_sky_at(f.state.chart_geometry, f.session.request.reductions, 260, 230);
    EXPECT_EQ(f.host.titles.back(), angle_text(astro::angular_separation(a.ra, a.dec, b.ra, b.dec)));
    p.pointer_event(at(PointerEventKind::move, 300, 100));
    p.pointer_event(at(PointerEventKind::button1_drag_end, 300, 100));
    EXPECT_FALSE(p.measuring());
    EXPECT_EQ(f.window.chart, before);
    EXPECT_FALSE(std::filesystem::exists(dir / "USER.DTA"));  // no Shift: nothing recorded

    // With position indication off the title keeps the chart title.
    f.state.position_indication = false;
    const std::size_t titles = f.host.titles.size();
    p.pointer_event(at(PointerEventKind::move, 210, 210));
    EXPECT_EQ(f.host.titles.size(), titles);
    // Resized window: the pointer does nothing.
    f.state.position_indication = true;
    f.window.resize(500, 401);
    p.pointer_event(at(PointerEventKind::move, 220, 220));
    EXPECT_EQ(f.host.titles.size(), titles);
}

TEST(PointerInteractions, ShiftDragAppendsToUserDtaAndKeepsWhatItHeld) {
    catalog::testing::TempDir dir;
    dir.write_text("USER.DTA", "@D\n1.0000  2.0000\n\n");
    LookupFixture f({dir.path()});
    f.chart(1021);
    PointerInteractions p(f.context, nullptr);
    p.pointer_event(at(PointerEventKind::button1_drag_start, 200, 200, true));
    EXPECT_TRUE(p.recording());
    p.pointer_event(at(PointerEventKind::move, 210, 200));
    p.pointer_event(at(PointerEventKind::move, 220, 200));
    p.pointer_event(at(PointerEventKind::button1_drag_end, 220, 200));
    const chart::ChartReductions& r = f.session.request.reductions;
    const std::string expected = "@D\n1.0000  2.0000\n\n@D\n" +
                                 user_dta_line(pointer_sky_at(f.state.chart_geometry, r, 210, 200)) +
                                 user_dta_line(pointer_sky_at(f.state.chart_geometry, r, 220, 200)) + "\n";
    EXPECT_EQ(read_file(dir / "USER.DTA"), expected);
    // 800 Hz at the start, 1200 Hz at the end.
    ASSERT_EQ(f.tones.played.size(), 2u);
    EXPECT_EQ(f.tones.played[0].steps, (std::vector<pm::ToneStep>{{800, 200}}));
    EXPECT_EQ(f.tones.played[1].steps, (std::vector<pm::ToneStep>{{1200, 200}}));

    // A working directory that cannot be written: message 250, no recording.
    LookupFixture g({"/proc/nonexistent-dir"});
    g.chart(1021);
    PointerInteractions q(g.context, nullptr);
    q.pointer_event(at(PointerEventKind::button1_drag_start, 200, 200, true));
    EXPECT_FALSE(q.recording());
    ASSERT_EQ(g.messages.shown.size(), 1u);
    EXPECT_EQ(g.messages.shown[0].string_id, 250);
}

// A writer killed in the middle of appending leaves the earlier lines whole: each line
// reaches the file in one append at its end.
TEST(PointerInteractions, AKilledRecordingLeavesTheEarlierLines) {
    catalog::testing::TempDir dir;
    const std::string earlier = "@D\n5.5000  -5.0000\n\n";
    dir.write_text("USER.DTA", earlier);
    const std::filesystem::path path = dir / "USER.DTA";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        (void)pm::append_to_file(path, "@D\n");
        for (int i = 0;; ++i) (void)pm::append_to_file(path, user_dta_line({i * 1e-4, 0.1, 0, 0}));
    }
    // Let it write a few thousand bytes (or give up after a while, failing below).
    for (int wait = 0; wait < 10000 && read_file(path).size() < earlier.size() + 2000; ++wait) usleep(1000);
    ASSERT_GE(read_file(path).size(), earlier.size() + 2000) << "the writer wrote nothing";
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string after = read_file(path);
    ASSERT_EQ(after.compare(0, earlier.size(), earlier), 0);
    // Every recorded line is complete but perhaps the last one.
    std::size_t pos = earlier.size() + 3;
    while (true) {
        const std::size_t end = after.find('\n', pos);
        if (end == std::string::npos) break;
        EXPECT_EQ(end - pos, std::string("0.0000  5.7296").size()) << after.substr(pos, end - pos);
        pos = end + 1;
    }
}

TEST(PointerInteractions, RegionDragPlotsTheRegionWithinItsLimits) {
    LookupFixture f({});
    f.chart(1021);
    PointerInteractions p(f.context, nullptr);
    const pm::Bitmap before = f.window.chart;
    p.pointer_event(at(PointerEventKind::button2_drag_start, 200, 200));
    EXPECT_TRUE(p.region_dragging());
    const PointerSky centre = pointer_sky_at(f.state.chart_geometry, f.session.request.reductions, 200, 200);
    EXPECT_DOUBLE_EQ(f.state.region_ra, centre.ra);
    p.pointer_event(at(PointerEventKind::move, 240, 200));
    EXPECT_NE(f.window.chart, before);  // the circle
    EXPECT_EQ(f.window.pointers.back(), pm::PointerShape::none);
    EXPECT_EQ(f.host.titles.back().rfind("Target Field-size: ", 0), 0u);
    p.pointer_event(at(PointerEventKind::button2_drag_end, 240, 200));
    EXPECT_EQ(f.window.chart, before);  // erased
    const PointerSky edge = pointer_sky_at(f.state.chart_geometry, f.session.request.reductions, 240, 200);
    const double field = 2.0 * astro::angular_separation(centre.ra, centre.dec, edge.ra, edge.dec);
    EXPECT_NEAR(f.state.region_field, field, 1e-12);
    EXPECT_TRUE(f.state.region_set);
    EXPECT_EQ(f.state.plot_command, 1018);
    EXPECT_EQ(f.commands.posted, std::vector<int>{1018});
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", field / deg);
    EXPECT_EQ(f.state.region_field_text, text);

    // One pel on a whole-sky chart zooms in by more than 50: only the warning tone.
    p.pointer_event(at(PointerEventKind::button2_drag_start, 200, 200));
    p.pointer_event(at(PointerEventKind::button2_drag_end, 201, 200));
    EXPECT_EQ(f.commands.posted.size(), 1u);
    EXPECT_EQ(f.tones.alarms(), std::vector<pm::Tone>{pm::Tone::warning});

    // With zoom animation on: a zoom-in command with the ratio, the field left as it is.
    f.state.zoom_animation_on = true;
    p.pointer_event(at(PointerEventKind::button2_drag_start, 200, 200));
    p.pointer_event(at(PointerEventKind::button2_drag_end, 300, 200));
    EXPECT_EQ(f.state.zoom_command, 68);
    EXPECT_DOUBLE_EQ(f.state.region_field, f.state.chart_geometry.field_size);
    EXPECT_GT(f.state.zoom_ratio, 1.0);

    // On a resized window: message 223 and no drag.
    f.window.resize(300, 300);
    p.pointer_event(at(PointerEventKind::button2_drag_start, 100, 100));
    EXPECT_FALSE(p.region_dragging());
    ASSERT_FALSE(f.messages.shown.empty());
    EXPECT_EQ(f.messages.shown.back().string_id, 223);
}

TEST(PointerInteractions, DoubleClickIdentifiesWithTheRadiusOfTheField) {
    LookupFixture f({});
    f.chart(1018);  // a region of 30 degrees: 1.5 %
    f.state.region_field = 30.0 * deg;
    std::vector<std::array<double, 3>> calls;
    PointerInteractions p(f.context, [&](DesktopContext&, double ra, double dec, double r) {
        calls.push_back({ra, dec, r});
    });
    f.state.settings_changed = true;
    p.pointer_event(at(PointerEventKind::button1_double_click, 150, 250));
    ASSERT_EQ(calls.size(), 1u);
    const PointerSky sky = pointer_sky_at(f.state.chart_geometry, f.session.request.reductions, 150, 250);
    EXPECT_DOUBLE_EQ(calls[0][0], sky.ra);
    EXPECT_DOUBLE_EQ(calls[0][1], sky.dec);
    EXPECT_NEAR(calls[0][2], 0.015 * f.state.chart_geometry.field_size, 1e-15);
    ASSERT_EQ(f.messages.shown.size(), 1u);  // 255 once, and the flag cleared
    EXPECT_EQ(f.messages.shown[0].string_id, 255);
    EXPECT_FALSE(f.state.settings_changed);
    f.state.use_search_radius = true;
    f.state.search_radius_text = "00:30:00";
    p.pointer_event(at(PointerEventKind::button1_double_click, 150, 250));
    EXPECT_NEAR(calls.back()[2], 0.5 * deg, 1e-12);
    // After the window was resized: message 223, nothing identified.
    f.window.resize(402, 401);
    p.pointer_event(at(PointerEventKind::button1_double_click, 150, 250));
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(f.messages.shown.back().string_id, 223);
}

}  // namespace
}  // namespace vespra::shell

#include "lookup/find.h"

namespace vespra::shell {
namespace {

// A drag from the Pleiades (Alcyone) to Aldebaran reads their angular distance, 13.65
// degrees, in the title bar (within the size of a pel on a 30-degree chart).
TEST(PointerInteractions, DragFromThePleiadesToAldebaranMeasuresTheirAngle) {
    LookupFixture f({VESPRA_SHIPPED_DATA_DIR});
    f.state.region_ra = 4.2 * astro::pi / 12.0;
    f.state.region_dec = 20.0 * deg;
    f.state.region_field = 30.0 * deg;
    f.chart(1018);
    pm::RecordingMessageBoxes boxes;
    auto pel_of = [&](const char* name) {
        const std::optional<lookup::LocatedStar> s =
            lookup::locate_star(0, name, catalog::StarDatabases{}, f.files, boxes);
        EXPECT_TRUE(s) << name;
        const astro::EquatorialPosition p = catalog::star_position(s->record);
        const lookup::ChartPlace place =
            lookup::chart_place_of(p.ra_rad, p.dec_rad, &s->record, f.state.chart_geometry, f.session.request.reductions);
        EXPECT_EQ(place.status, lookup::FindStatus::visible) << name;
        return std::make_pair(place, p);
    };
    const auto [alcyone, a] = pel_of("Alcyone");
    const auto [aldebaran, b] = pel_of("Aldebaran");
    PointerInteractions p(f.context, nullptr);
    p.pointer_event(at(PointerEventKind::button1_drag_start, alcyone.x, alcyone.y));
    p.pointer_event(at(PointerEventKind::move, aldebaran.x, aldebaran.y));
    const std::string title = pm::utf8_from_cp850(f.host.titles.back());
    int degrees = 0, minutes = 0, seconds = 0;
    ASSERT_EQ(std::sscanf(title.c_str(), "Angle is: %d°:%d':%d", &degrees, &minutes, &seconds), 3) << title;
    const double measured = degrees + minutes / 60.0 + seconds / 3600.0;
    const double true_angle = astro::angular_separation(a.ra_rad, a.dec_rad, b.ra_rad, b.dec_rad) / deg;
    EXPECT_NEAR(true_angle, 13.65, 0.01);  // 3:47:29 +24:06 to 4:35:55 +16:31
    EXPECT_NEAR(measured, true_angle, 0.15) << title;
    p.pointer_event(at(PointerEventKind::button1_drag_end, aldebaran.x, aldebaran.y));
}

}  // namespace
}  // namespace vespra::shell
