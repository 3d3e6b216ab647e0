// `vespra chart` run as a program: the default chart of tonight, every chart kind with its
// frame read back from the PNG, bad usage, the profile and the options over it, a missing
// catalogue, the solar-system file options and Ctrl-C during a long plot.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/julian_day.h"
#include "astro/sexagesimal.h"
#include "astro/sidereal_time.h"
#include "catalog/constellations.h"
#include "chart/chart_geometry.h"
#include "chart/constellation_regions.h"
#include "chart/projection.h"
#include "pm/gpi/colour.h"
#include "pm/gpi/png_file.h"
#include "pm/gpi/rgb_image.h"
#include "pm/prf/profile.h"
#include "pm/win/message_box.h"
#include "resources/string_table.h"
#include "run_program.h"
#include "shell/program_state.h"
#include "shell/settings_record.h"

namespace {

namespace fs = std::filesystem;
using namespace vespra;
using apptest::ChildProgram;
using apptest::ProgramContext;
using apptest::ProgramRun;

// Berlin at 22:00 local time (UT+1) on 2024 January 15: a fixed instant and place.
const std::vector<std::string> berlin_evening = {"--date", "2024-01-15", "--time", "22:00", "--dst", "0",
                                                 "--lat",  "52:31",      "--lon",  "13:25", "--lag", "1:00"};

// The window colour outside the chart when no setting changes it.
const pm::Rgb background_rgb = pm::pel_palette[*pm::pel_of_colour(pm::CLR_DARKBLUE)];

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Expected texts come from the string table by number, so a test follows a change in the wording
// of a message but not a change of its number.
std::string message_text(int id) { return resources::load_string(id); }

// The layout the engine gives a chart of this kind in a window of w x h pels.
chart::ChartGeometry layout(std::uint16_t kind, int w, int h) {
    chart::ChartGeometry g;
    chart::layout_chart(g, {0, 0, w, h}, kind);
    // The half disc is derived from the geometry that layout_chart has just filled in, so this
    // step has to come second.
    if (chart::is_horizon_kind(kind)) chart::apply_horizon_half_disc(g);
    return g;
}

// Each test works in its own scratch tree: data/ is passed as --data, cwd/ is the child's current
// directory, and pictures go directly under the root. The program runs as a separate process, so
// tests influence it through arguments, environment and files, and judge it by exit status,
// standard error and the picture read back.
class ChartCommand : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(apptest::vespra_program())) << "build the vespra program first";
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run side by side from sharing a tree;
        // remove_all clears one left by an earlier process that had the same id.
        root_ = fs::temp_directory_path() /
                ("vespra_chart_test_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(root_);
        fs::create_directories(data_dir());
        fs::create_directories(cwd());
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path data_dir() const { return root_ / "data"; }  // the working directory, empty unless a test fills it
    fs::path cwd() const { return root_ / "cwd"; }
    fs::path out(const std::string& name) const { return root_ / name; }

    // `vespra chart --data DATA ARGS...` in the scratch cwd.
    ProgramRun chart(std::vector<std::string> args, ProgramContext context = {}) const {
        args.insert(args.begin(), {"chart", "--data", data_dir().string()});
        // A context that names no directory gets the scratch one, so a chart written under its
        // default name lands in the tree that TearDown removes.
        if (context.cwd.empty()) context.cwd = cwd();
        return apptest::run_program(std::move(args), context);
    }
    // The same with the fixed instant and place.
    ProgramRun berlin_chart(std::vector<std::string> args, ProgramContext context = {}) const {
        // The fixed options go before the test's own, and chart() then puts the command and --data
        // before both.
        args.insert(args.begin(), berlin_evening.begin(), berlin_evening.end());
        return chart(std::move(args), std::move(context));
    }

    fs::path root_;
};

// The chart's pels at `radius_offset` pels from its circle, every 15 degrees of the circle
// from `from_deg` to `to_deg`, that lie in the image.
std::vector<std::pair<int, int>> pels_along_circle(const chart::ChartGeometry& g, const pm::RgbImage& image,
                                                   int radius_offset, int from_deg, int to_deg) {
    std::vector<std::pair<int, int>> pels;
    for (int a = from_deg; a <= to_deg; a += 15) {
        // Angle 0 points right and the rows of the image count upwards, so 0 to 180 degrees is the
        // upper half of the circle. With radius 100 and offset -4, 60 degrees gives a pel 48 to
        // the right of the centre and 83 above it.
        const double t = a * 3.141592653589793 / 180.0;
        const int x = g.centre_x + static_cast<int>(std::lround((g.chart_radius + radius_offset) * std::cos(t)));
        const int y = g.centre_y + static_cast<int>(std::lround((g.chart_radius + radius_offset) * std::sin(t)));
        // A chart fitted to one side of the window can reach beyond the other, so some points have
        // no pel. The result may even be empty, which callers must check before they loop over it.
        if (x >= 0 && y >= 0 && x < image.width && y < image.height) pels.emplace_back(x, y);
    }
    return pels;
}

// The chart centre in the final title "Sky chart for: R.A: 5.53 Hours, Dec: -37.50 ...":
// right ascension in hours and declination in degrees.
std::optional<std::pair<double, double>> title_centre(const std::string& err) {
    const std::string marker = "Sky chart for: R.A: ";
    // Searching from the end finds the last title when the program has printed several during the
    // plot.
    const std::size_t at = err.rfind(marker);
    if (at == std::string::npos) return std::nullopt;
    double ra_h = 0.0, dec_deg = 0.0;
    // Both numbers must be read: "5.53 Hours, Dec: -37.50" gives 5.53 and -37.5, while a title cut
    // off after the hours yields no value instead of a declination of 0.
    if (std::sscanf(err.c_str() + at + marker.size(), "%lf Hours, Dec: %lf", &ra_h, &dec_deg) != 2)
        return std::nullopt;
    return std::pair{ra_h, dec_deg};
}

TEST_F(ChartCommand, WithoutOptionsWritesTonightsZenithChartIntoTheCurrentDirectory) {
    // No option at all: the default working directory comes from XDG_DATA_HOME, empty here.
    const ProgramRun r = apptest::run_program({"chart"}, {cwd(), {{"XDG_DATA_HOME", data_dir().string()}}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_TRUE(has(r.err, "written: tonight.png")) << r.err;
    const std::optional<pm::RgbImage> image = pm::read_png(cwd() / "tonight.png");
    ASSERT_TRUE(image);
    // The instant comes from the clock here, so the picture changes from run to run and its size
    // is what can be compared.
    EXPECT_EQ(image->width, 800);
    EXPECT_EQ(image->height, 800);

    const fs::path f = out("small.png");
    const ProgramRun sized = chart({"--size", "300x200", "--output", f.string()});
    ASSERT_EQ(sized.status, 0) << sized.err;
    const std::optional<pm::RgbImage> small = pm::read_png(f);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 300);
    EXPECT_EQ(small->height, 200);
}

// Each case is checked in two independent ways: the centre printed in the last title against a
// position worked out here, and the pels around the chart circle against the layout expected for
// the kind. The first shows that the options chose the right piece of sky, the second that it was
// drawn at the right place and scale.
TEST_F(ChartCommand, EveryChartKindIsDrawnInItsFrameAboutItsCentre) {
    // The centre of each chart on the sky: right ascension as an offset from the local
    // sidereal time or absolute, declination; the horizon views look at altitude 0.
    const double lst_h = astro::local_sidereal_time(astro::julian_day_from_date(2024, 1, 15, 21, 0, 0),
                                                    astro::parse_dms_strict("13:25").value()) *
                         astro::radians_to_hours;
    // 52:31 is 52.5167 degrees.
    const double latitude_deg = 52.0 + 31.0 / 60.0;
    // The expected centre comes from the same region table the chart code uses, so this case tests
    // the way from the option to the region, not the numbers in the table.
    const chart::ConstellationRegion orion = *chart::constellation_region(catalog::find_constellation("Ori"));
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::uint16_t kind;
        double centre_ra_h;
        double centre_dec_deg;
    };
    // The zenith has the sidereal time as right ascension and the latitude as declination. The
    // north point is 12 h away at declination 90 - 52.517 = 37.483 degrees, the south point on the
    // meridian at -37.483, and the east and west points lie on the equator, 6 h to either side.
    // The sidereal time is taken for 21:00 UT, which is 22:00 at UT+1. The second case leaves out
    // --zenith, so it also covers the default kind.
    const Case cases[] = {
        {"zenith_fit_x", {"--zenith", "--fit", "x"}, chart::kind_zenith_x_size, lst_h, latitude_deg},
        {"zenith_fit_y", {"--fit", "y"}, chart::kind_zenith_y_size, lst_h, latitude_deg},
        {"horizon_north", {"--horizon", "north"}, chart::kind_horizon_north, lst_h + 12.0, 90.0 - latitude_deg},
        {"horizon_east", {"--horizon", "east"}, chart::kind_horizon_east, lst_h + 6.0, 0.0},
        {"horizon_south", {"--horizon", "south"}, chart::kind_horizon_south, lst_h, latitude_deg - 90.0},
        {"horizon_west", {"--horizon", "west"}, chart::kind_horizon_west, lst_h - 6.0, 0.0},
        {"region", {"--region", "5:35:00", "-5:00", "30:00:00"}, chart::kind_region_x_size, 5.0 + 35.0 / 60.0, -5.0},
        {"region_fit_y",
         {"--region", "5:35:00", "-5:00", "30:00:00", "--fit", "y"},
         chart::kind_region_y_size,
         5.0 + 35.0 / 60.0,
         -5.0},
        {"constellation",
         {"--constellation", "Ori"},
         chart::kind_region_x_size,
         orion.centre_ra_rad * astro::radians_to_hours,
         orion.centre_dec_rad * astro::radians_to_degrees},
    };
    // The sides differ on purpose: in a square window, fitting to x and fitting to y could not be
    // told apart. The numbers must agree with the --size text given below.
    constexpr int w = 300, h = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path png = out(std::string(c.name) + ".png");
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--size", "300x200", "--output", png.string()});
        const ProgramRun r = berlin_chart(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::optional<pm::RgbImage> image = pm::read_png(png);
        // A failed ASSERT leaves the whole test, not just this case; it is needed here because the
        // lines below dereference the image.
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, w);
        ASSERT_EQ(image->height, h);

        // The final title gives the centre to 0.01 h and 0.01 degree, in the chart's epoch
        // (J2000; the sidereal time is of date, 24 years of precession away).
        const std::optional<std::pair<double, double>> centre = title_centre(r.err);
        ASSERT_TRUE(centre) << r.err;
        // A separation on the sphere is compared because the expected right ascension may lie
        // outside 0 to 24 h, as lst_h + 12 can. Half a degree leaves room for precession, about 24
        // * 50.3 arc seconds = 0.34 degree, and for the rounding of the title, at most 0.005 h =
        // 0.075 degree in right ascension.
        EXPECT_LT(astro::angular_separation(centre->first * astro::hours_to_radians,
                                            centre->second * astro::degrees_to_radians,
                                            c.centre_ra_h * astro::hours_to_radians,
                                            c.centre_dec_deg * astro::degrees_to_radians),
                  0.5 * astro::degrees_to_radians)
            << r.err;

        // Sky just inside the chart circle, the window's background just outside it; a
        // horizon view has its circle above the horizon line only.
        const chart::ChartGeometry g = layout(c.kind, w, h);
        // For a horizon view the angles run from 15 to 165 degrees, because 0 and 180 fall on the
        // horizon line itself. The 4 pels either way keep the samples off the circle's own line.
        const bool horizon = chart::is_horizon_kind(c.kind);
        const auto inside = pels_along_circle(g, *image, -4, horizon ? 15 : 0, horizon ? 165 : 345);
        const auto outside = pels_along_circle(g, *image, +4, horizon ? 15 : 0, horizon ? 165 : 345);
        // With no pel to look at, the loops below would pass without having checked anything.
        ASSERT_FALSE(inside.empty());
        ASSERT_FALSE(outside.empty());
        // Sky is recognised only by not being the background colour, so a star or a line under a
        // sample does no harm.
        for (const auto& [x, y] : inside) EXPECT_NE(image->at(x, y), background_rgb) << "sky at " << x << "," << y;
        for (const auto& [x, y] : outside) EXPECT_EQ(image->at(x, y), background_rgb) << "outside at " << x << "," << y;
        if (horizon) {
            // Half way between the direction labels: sky 4 pels above the horizon line,
            // background 6 pels below it.
            for (const int x : {g.centre_x - g.chart_radius / 2, g.centre_x + g.chart_radius / 2}) {
                EXPECT_NE(image->at(x, g.horizon_y + 4), background_rgb) << "above the horizon at " << x;
                EXPECT_EQ(image->at(x, g.horizon_y - 6), background_rgb) << "below the horizon at " << x;
            }
        }
    }
}

// The pictures are compared byte by byte, which works because instant, place and size are the same
// for every name.
TEST_F(ChartCommand, ConstellationByAbbreviationLatinOrEnglishNameIsOneChart) {
    const std::vector<std::vector<std::string>> groups = {{"UMa", "Ursa Major", "big dipper"}, {"Ori", "orion"}};
    std::vector<std::string> first_of_group;
    for (const auto& names : groups) {
        std::string first;
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const fs::path png = out("c.png");
            const ProgramRun r = berlin_chart({"--constellation", name, "--size", "120x120", "--output", png.string()});
            ASSERT_EQ(r.status, 0) << r.err;
            // The runs write to the same path; the status check before this keeps a failed run
            // from being judged by the picture of the previous name.
            const std::string bytes = apptest::read_whole_file(png);
            ASSERT_FALSE(bytes.empty());
            // The picture was just found not to be empty, so this holds for the first name of a
            // group only, and the later names are compared with it.
            if (first.empty()) first = bytes;
            EXPECT_EQ(bytes, first);
        }
        first_of_group.push_back(first);
    }
    // Without this, a command that ignored the name and drew one fixed chart would pass.
    EXPECT_NE(first_of_group[0], first_of_group[1]);
}

// Bad usage has status 2, in contrast to status 1 for data or output that fails. Each case must
// also be refused early: no title, no plotting phase and no file.
TEST_F(ChartCommand, BadUsageExitsTwoWithAMessageAndWritesNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Numbers just past a limit stand beside text that is no number at all. A field of 0 or 321
    // degrees is refused, latitude 91 gives message 209, longitude 181 gives 208 and a time lag of
    // 13 hours gives 207. 1e400 is well formed but exceeds the largest double, about 1.8e308.
    const Case cases[] = {
        {{"--region", "5:00:00", "0:00", "0:00:00"}, "--region: field size"},
        {{"--region", "5:00:00", "0:00", "321:00:00"}, "--region: field size"},
        {{"--date", "2024-01-15", "--lat", "91:00", "--lon", "13:25", "--lag", "1:00"}, message_text(209)},
        {{"--date", "2024-01-15", "--lat", "52:31", "--lon", "181:00", "--lag", "1:00"}, message_text(208)},
        {{"--date", "2024-01-15", "--lat", "52:31", "--lon", "13:25", "--lag", "13:00"}, message_text(207)},
        {{"--date", "2023-02-29", "--city", "Berlin"}, message_text(2205)},
        {{"--wat"}, "unknown option '--wat'"},
        {{"--city", "Atlantis"}, "'Atlantis' is not in VESPRA.CTY"},
        {{"--faint", "30"}, "--faint"},
        {{"--faint", "-2.5"}, "--faint"},
        {{"--ephemeris", "Vulcan"}, "unknown body 'Vulcan'"},
        {{"--ephemeris-points", "0"}, "--ephemeris-points"},
        {{"--ephemeris-points", "7x"}, "--ephemeris-points"},
        {{"--constellation", "Atlantis"}, "unknown constellation"},
        {{"--horizon", "up"}, "--horizon: north, east, south or west"},
        {{"--zenith", "--horizon", "south"}, "give one of --zenith, --horizon"},
        {{"--region", "5:00:00", "0:00", "1:00:00", "--constellation", "Ori"}, "give one of"},
        {{"--ut", "--dst", "60"}, "--ut excludes --dst"},
        {{"--epoch", "B2000"}, "give J2000, B1950, B1900, DATE (the chart's date) or a Julian day"},
        {{"--city", "Berln"}, "'Berln' is not in VESPRA.CTY; nearest: Berlin"},
        // Numbers that are not finite, or beyond the double range, are no numbers.
        {{"--epoch", "nan"}, "--epoch"},
        {{"--epoch", "13e9223372036854775807"}, "--epoch"},
        {{"--faint", "nan"}, "--faint"},
        {{"--bright", "nan"}, "--bright"},
        {{"--temp", "nan"}, "--temp"},
        {{"--temp", "1e400"}, "--temp"},
        {{"--pressure", "inf"}, "--pressure"},
        {{"--height", "-nan"}, "--height"},
        {{"--region", "nan", "0:00", "10:00:00"}, "--region: right ascension"},
        {{"--region", "5:00:00", "13e9223372036854775807", "10:00:00"}, "--region: declination"},
        {{"--date", "2024-01-15", "--lat", "nan", "--lon", "13:25", "--lag", "1:00"}, message_text(209)},
        {{"--date", "2024-01-15", "--time", "22:00:nan", "--city", "Berlin"}, message_text(206)},
    };
    const fs::path png = out("bad.png");
    for (const Case& c : cases) {
        // The second word is optional because a case such as --wat consists of one word.
        SCOPED_TRACE(c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : ""));
        std::vector<std::string> args = c.args;
        // The added options are valid, so the refusal can only come from the case's own words.
        args.insert(args.end(), {"--size", "100x100", "--output", png.string()});
        // The plain chart() is used because the Berlin options already hold a date, a place and
        // --dst, which would mix with the cases that test exactly these; --ut, for one, excludes
        // --dst.
        const ProgramRun r = chart(args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_TRUE(has(r.err, c.message)) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        // Refused before anything of a chart is shown: no title, no phase.
        EXPECT_FALSE(has(r.err, " Hours")) << r.err;
        EXPECT_FALSE(has(r.err, "Plotting")) << r.err;
        EXPECT_FALSE(fs::exists(png));
        // A file written by mistake is removed so that it is reported for one case and not for all
        // that follow. It also means that the control run below starts without a file.
        fs::remove(png);
    }
    // The control: 29 February of a leap year is a date.
    const ProgramRun leap = chart({"--date", "2024-02-29", "--city", "Berlin", "--size", "100x100", "--output",
                                   png.string(), "--quiet"});
    EXPECT_EQ(leap.status, 0) << leap.err;
    EXPECT_TRUE(fs::exists(png));
}

// One pel in the corner between the chart's square and its circle tells the two shapes apart: a
// rectangular chart has sky there, a circular one the window background.
TEST_F(ChartCommand, TheProfileIsHonouredAndOptionsOverrideIt) {
    {
        auto s = std::make_unique<shell::ProgramState>();
        // This is the one setting changed from its default, so a difference between the runs below
        // comes from it. The profile must be saved before the first run, because the program reads
        // it from the file in its own process.
        s->rectangular_chart = true;
        pm::Profile profile = pm::Profile::open(data_dir() / "VESPRA.INI");
        pm::RecordingMessageBoxes boxes;
        ASSERT_TRUE(shell::save_settings(*s, profile, boxes));
    }
    // A zenith chart wider than the window is tall: the top-left corner of the window lies
    // in the chart square but outside its circle.
    constexpr int w = 300, h = 200;
    // The runs below give neither a kind nor --fit, so the probe is right only as long as the
    // zenith chart fitted to the width is the default.
    const chart::ChartGeometry g = layout(chart::kind_zenith_x_size, w, h);
    // The square may reach past the window, so the corner is first limited to it and then moved 2
    // pels inwards. If chart_top is above the last row, 199, the probe lies in row 197.
    const int corner_x = std::max(g.chart_left, 0) + 2;
    const int corner_y = std::min(g.chart_top, h - 1) - 2;
    // This guards the probe itself: it must be clear of the circle by more than 4 pels, or a
    // circular chart would show sky there too.
    ASSERT_GT(std::hypot(corner_x - g.centre_x, corner_y - g.centre_y), g.chart_radius + 4.0);

    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool corner_is_sky;
    };
    // The profile alone gives the rectangle, --circular overrides it, and --no-profile falls back
    // to the built-in default, which is circular.
    const Case cases[] = {
        {"profile", {}, true},
        {"circular", {"--circular"}, false},
        {"no_profile", {"--no-profile"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path png = out(std::string(c.name) + ".png");
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--size", "300x200", "--output", png.string()});
        const ProgramRun r = berlin_chart(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(has(r.err, "[message")) << r.err;
        const std::optional<pm::RgbImage> image = pm::read_png(png);
        ASSERT_TRUE(image);
        // Both sides are bool: the pel must differ from the background exactly when sky is
        // expected.
        EXPECT_EQ(image->at(corner_x, corner_y) != background_rgb, c.corner_is_sky);
    }
}

// The command line saves no settings: a missing profile is no news, a damaged one is.
TEST_F(ChartCommand, AMissingProfileIsSilentAndADamagedOneGivesMessage219) {
    const fs::path png = out("p.png");
    // SetUp leaves the data folder empty, so there is no VESPRA.INI for this run.
    const ProgramRun missing = berlin_chart({"--size", "100x100", "--output", png.string()});
    ASSERT_EQ(missing.status, 0) << missing.err;
    EXPECT_FALSE(has(missing.err, message_text(219))) << missing.err;
    {
        // The inner block closes the stream, so the bytes are in the file before the child process
        // opens it.
        std::ofstream damaged(data_dir() / "VESPRA.INI", std::ios::binary);
        damaged << "\x01\x02 not a profile";
    }
    const ProgramRun damaged = berlin_chart({"--size", "100x100", "--output", png.string()});
    // A damaged profile costs a message but not the chart: the status stays 0.
    EXPECT_EQ(damaged.status, 0) << damaged.err;
    EXPECT_TRUE(has(damaged.err, message_text(219))) << damaged.err;
}

// A command that writes one picture must not be held up or cut short by a simulation or zoom that
// the saved settings switch on. The run has to end by itself with status 0, no abort message and a
// finished file.
TEST_F(ChartCommand, AnimationSettingsOfTheProfileStillGiveAStillChart) {
    {
        auto s = std::make_unique<shell::ProgramState>();
        s->simulation_on = true;
        s->zoom_animation_on = true;
        s->zoom_auto_start = true;
        pm::Profile profile = pm::Profile::open(data_dir() / "VESPRA.INI");
        pm::RecordingMessageBoxes boxes;
        ASSERT_TRUE(shell::save_settings(*s, profile, boxes));
    }
    const fs::path png = out("still.png");
    const ProgramRun r = berlin_chart({"--size", "100x100", "--output", png.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(has(r.err, message_text(403))) << r.err;  // not "Plotting aborted..."
    EXPECT_TRUE(has(r.err, "Plotting NGC")) << r.err;  // every phase ran
    EXPECT_TRUE(fs::exists(png));
}

// The file in the working folder is used in place of the shipped one, so a city list without
// entries there hides the complete list.
TEST_F(ChartCommand, ACityFileWithoutCitiesIsSaidAsSuchAndNotNeededForAPlace) {
    const fs::path png = out("city.png");
    for (const char* text : {"", "* only a comment\n\n"}) {
        SCOPED_TRACE(text);
        // The temporary stream truncates the file, writes and closes it within this statement, so
        // the second text replaces the first and is complete before the program starts.
        std::ofstream(data_dir() / "VESPRA.CTY") << text;
        fs::remove(png);
        // No place is given, so the program has to look one up in the city list. The command line
        // itself is in order, which is why the status is 1 and not 2.
        const ProgramRun city = chart({"--date", "2024-01-15", "--size", "100x100", "--output", png.string()});
        EXPECT_EQ(city.status, 1) << city.err;
        EXPECT_TRUE(has(city.err, message_text(2910))) << city.err;
        EXPECT_FALSE(fs::exists(png));
        // A place given by latitude, longitude and time lag needs no city list.
        const ProgramRun place = berlin_chart({"--size", "100x100", "--output", png.string()});
        EXPECT_EQ(place.status, 0) << place.err;
        EXPECT_FALSE(has(place.err, "[message")) << place.err;
        EXPECT_TRUE(fs::exists(png));
    }
}

TEST_F(ChartCommand, AMissingCatalogueFailsButTheChartIsWritten) {
    const fs::path empty = root_ / "no_shipped_data";
    fs::create_directories(empty);
    const fs::path png = out("missing.png");
    // The data folder is empty as well, so no catalogue can be found in either place. The empty
    // first member is the current directory, which chart() fills in.
    const ProgramRun r = berlin_chart({"--size", "100x100", "--output", png.string()},
                                      {{}, {{"VESPRA_DATA_DIR", empty.string()}}});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(has(r.err, message_text(215))) << r.err;
    EXPECT_TRUE(has(r.err, message_text(403))) << r.err;  // plotting aborted
    // Reading the picture back shows that an aborted plot still leaves a valid PNG of the
    // requested size, not just a file.
    const std::optional<pm::RgbImage> image = pm::read_png(png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 100);
}

// Each damaged file lies in the working folder, where it takes the place of the shipped one. The
// message tells which catalogue failed: 215 for YALE.DAT, 217 for NGC.DAT.
TEST_F(ChartCommand, ADamagedCatalogueFailsWithItsMessage) {
    struct Case {
        const char* file;
        const char* what;
        std::function<void(const fs::path&)> damage;
        int message;
    };
    // The inner lambda holds its own copy of the size, since it is called long after cut_to has
    // returned.
    const auto cut_to = [](std::uintmax_t size) { return [size](const fs::path& p) { fs::resize_file(p, size); }; };
    const Case cases[] = {
        {"YALE.DAT", "empty", cut_to(0), 215},
        {"YALE.DAT", "5 bytes", cut_to(5), 215},
        {"YALE.DAT", "header only", cut_to(8), 215},
        {"YALE.DAT", "truncated inside a record", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 7); }, 215},
        {"YALE.DAT", "random bytes",
         [](const fs::path& p) {
             // The length is kept and only the contents change, so a check of the file size alone
             // does not notice this damage.
             std::string bytes(fs::file_size(p), '\0');
             std::uint32_t x = 12345;
             // A linear congruential generator with a fixed start gives the same bytes in every
             // run. The arithmetic is unsigned and wraps at 2^32, and the top 8 bits are used: the
             // first step gives 3554416254, hence the byte 211.
             for (char& c : bytes) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
             std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
         },
         215},
        {"NGC.DAT", "truncated inside a record", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 3); }, 217},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.what);
        const fs::path copy = data_dir() / c.file;
        // Every case starts from a fresh copy, because the damage is done in place and must never
        // reach the shipped file.
        fs::copy_file(fs::path(VESPRA_SHIPPED_DATA_DIR) / c.file, copy, fs::copy_options::overwrite_existing);
        c.damage(copy);
        const ProgramRun r = berlin_chart({"--size", "100x100", "--output", out("damaged.png").string()});
        EXPECT_EQ(r.term_signal, 0);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_TRUE(has(r.err, message_text(c.message))) << r.err;
        // Left in place, a damaged YALE.DAT would also fail the NGC.DAT case and blur which file
        // caused the message.
        fs::remove(copy);
    }
    // The intact copies are no damage.
    for (const char* file : {"YALE.DAT", "NGC.DAT"})
        fs::copy_file(fs::path(VESPRA_SHIPPED_DATA_DIR) / file, data_dir() / file);
    // This run shows that the failures above come from the damage and not from keeping a catalogue
    // in the working folder.
    const ProgramRun intact = berlin_chart({"--size", "100x100", "--output", out("intact.png").string()});
    EXPECT_EQ(intact.status, 0) << intact.err;
}

// The folder of the output does not exist, and the command does not create it; the system's reason
// is passed on in the message.
TEST_F(ChartCommand, AnOutputThatCannotBeWrittenFails) {
    const fs::path png = root_ / "no_such_folder" / "chart.png";
    const ProgramRun r = berlin_chart({"--size", "100x100", "--output", png.string()});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(has(r.err, "cannot write '" + png.string() + "': No such file or directory")) << r.err;
    EXPECT_FALSE(has(r.err, "written:")) << r.err;
    EXPECT_FALSE(has(r.err, "Plotting")) << r.err;  // found before the plot
}

TEST_F(ChartCommand, CitiesAndConstellationsByTheirEverydayNamesAndTheUniversalTimeTitle) {
    const fs::path png = out("c.png");
    const ProgramRun cape = chart({"--city", "cape town", "--date", "2024-01-15", "--size", "100x100", "--output",
                                   png.string()});
    ASSERT_EQ(cape.status, 0) << cape.err;
    // The name is matched without regard to case, with a blank for the underscore, but the title
    // shows it as the file spells it. The newline matters: without it this text would also match a
    // title that ends in "Hours UT".
    EXPECT_TRUE(has(cape.err, "Cape_Town: Monday 15 January 2024, 22:0:0 Hours\n")) << cape.err;

    const ProgramRun ut = chart({"--city", "Berlin", "--ut", "--date", "2024-01-15", "--size", "100x100",
                                 "--output", png.string()});
    ASSERT_EQ(ut.status, 0) << ut.err;
    EXPECT_TRUE(has(ut.err, "Berlin: Monday 15 January 2024, 22:0:0 Hours UT\n")) << ut.err;

    // The English names of the table and besides it, and the national names of VESPRA.CON.
    std::string first;
    // The last name is split into two literals because a hex escape takes every hex digit that
    // follows, and the e of "er" is one; \xC3\x9F must stay a single UTF-8 letter.
    for (const char* name : {"UMa", "Great Bear", "great_bear", "Gro\xC3\x9F" "er B\xC3\xA4r"}) {
        SCOPED_TRACE(name);
        const ProgramRun r = berlin_chart({"--constellation", name, "--size", "120x120", "--output", png.string()});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string bytes = apptest::read_whole_file(png);
        if (first.empty()) first = bytes;
        EXPECT_EQ(bytes, first);
    }
    // There is no second spelling to compare with here, so it is enough that the name is accepted.
    EXPECT_EQ(berlin_chart({"--constellation", "Southern Cross", "--size", "120x120", "--output", png.string()}).status, 0);

    // Labels de-cluttered by default; --off label_declutter lets them overprint.
    const std::vector<std::string> labelled = {"--constellation", "Ori", "--size", "400x400", "--on",
                                               "star_common_names,star_bayer,star_catalogue_numbers,deep_sky_names"};
    // Both runs start from the same options and differ only in label_declutter and the output
    // path, so a difference in the pictures comes from that switch.
    std::vector<std::string> on = labelled, off = labelled;
    on.insert(on.end(), {"--output", out("on.png").string()});
    off.insert(off.end(), {"--off", "label_declutter", "--output", out("off.png").string()});
    ASSERT_EQ(berlin_chart(on).status, 0);
    ASSERT_EQ(berlin_chart(off).status, 0);
    EXPECT_NE(apptest::read_whole_file(out("on.png")), apptest::read_whole_file(out("off.png")));

    // Place texts split at ':' and blanks; the first two numbers count.
    for (const char* lat : {"52 30", "52:31:30"}) {
        SCOPED_TRACE(lat);
        // "52 30" reaches the program as one argument with a blank inside it, since no shell
        // splits the words.
        const ProgramRun r = chart({"--date", "2024-01-15", "--lat", lat, "--lon", "13:25", "--lag", "1:00",
                                    "--size", "100x100", "--output", png.string()});
        EXPECT_EQ(r.status, 0) << r.err;
    }
}

// A device that refuses every write for lack of space stands in for a full disk. The output must
// be written to the node itself: writing a new file and renaming it over the path would leave a
// regular file there.
TEST_F(ChartCommand, AFullDeviceFailsWithTheSystemsReasonAndStaysADevice) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a private device node (mknod) needs root";
    const fs::path full = out("full");
    ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)), 0) << "the full device is 1,7";
    const ProgramRun r = berlin_chart({"--size", "100x100", "--output", full.string()});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(has(r.err, "cannot write '" + full.string() + "': No space left on device")) << r.err;
    // lstat looks at the path itself and does not follow a link, so a node swapped for a link
    // would be noticed as well.
    struct stat st {};
    ASSERT_EQ(::lstat(full.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device was replaced";
}

TEST_F(ChartCommand, OutputToStandardOutputAndThroughASymbolicLink) {
    const ProgramRun piped = berlin_chart({"--size", "100x100", "--output", "-"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    // This must stop the test if it fails, because the comparison below needs the first 8 bytes.
    ASSERT_GT(piped.out.size(), 8u);
    // The PNG signature has to be the very first output, so no text may come before it on standard
    // output; messages go to standard error.
    EXPECT_EQ(piped.out.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    fs::create_directories(out("charts"));
    const fs::path target = out("charts") / "tonight.png";
    const fs::path link = out("link.png");
    // The target does not exist yet, so the link dangles and the program has to create the file at
    // its far end.
    fs::create_symlink(target, link);
    std::ofstream(out("link.png.partial")) << "not ours";  // a file beside it is left alone
    const ProgramRun linked = berlin_chart({"--size", "100x100", "--output", link.string()});
    EXPECT_EQ(linked.status, 0) << linked.err;
    // A program that renamed a finished file over the path would have replaced the link and left
    // the target missing.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(apptest::read_whole_file(target), piped.out);  // the same chart
    EXPECT_EQ(apptest::read_whole_file(out("link.png.partial")), "not ours");
}

// Two kinds of trouble are told apart here: a file that is not there, which leaves the rest of the
// chart complete, and a file with an unusable number, which stops the plot. Both give status 1,
// and both still write a picture.
TEST_F(ChartCommand, UserCoordinateAndElementFiles) {
    // A coordinate or element file that cannot be found is reported and fails the command;
    // the chart is still complete and written.
    const fs::path png = out("files.png");
    struct Missing {
        const char* option;
        int message;
    };
    for (const Missing m : {Missing{"--dta", 233}, Missing{"--orb", 234}}) {
        SCOPED_TRACE(m.option);
        // Each run must write the file anew, or the check at the end would find the one from the
        // previous round.
        fs::remove(png);
        const ProgramRun missing =
            berlin_chart({"--size", "100x100", "--output", png.string(), m.option, (root_ / "none").string()});
        EXPECT_EQ(missing.status, 1) << missing.err;
        EXPECT_TRUE(has(missing.err, message_text(m.message))) << missing.err;
        EXPECT_TRUE(has(missing.err, "written:")) << missing.err;
        EXPECT_TRUE(fs::exists(png));
    }

    // An element file with a number that is not finite stops the plot; the same file with
    // a finite perihelion distance is drawn.
    for (const char* q : {"nan", "1e999", "0.9"}) {
        SCOPED_TRACE(q);
        const fs::path orb = root_ / "comet.orb";
        // The second number of the element line is the perihelion distance and the only thing that
        // changes. 1e999 is written like an ordinary number but lies beyond the double range, so
        // it must be treated like nan.
        std::ofstream(orb) << "2451545.0\n@O C/Test\n2460400.5 " << q << " 1 100 0 0 30 60\n";
        fs::remove(png);
        const ProgramRun r = berlin_chart({"--size", "100x100", "--output", png.string(), "--orb", orb.string()});
        const bool finite = std::string(q) == "0.9";
        EXPECT_EQ(r.status, finite ? 0 : 1) << r.err;
        // This compares two bools: message 269 must appear for nan and 1e999 and must be absent
        // for 0.9.
        EXPECT_EQ(has(r.err, message_text(269)), !finite) << r.err;
        EXPECT_TRUE(fs::exists(png));
    }
}

// The signal has to arrive while the plot is running, so the test loads the chart heavily, waits
// for the first phase title and only then interrupts. The command must catch the signal, stop
// drawing, save the unfinished picture and exit by itself.
TEST_F(ChartCommand, InterruptStopsTheChartAndWritesWhatWasDrawn) {
    const fs::path png = out("interrupted.png");
    // A large picture, a very faint magnitude limit and many databases and label kinds make the
    // plot last long enough to be interrupted.
    std::vector<std::string> args = {"chart", "--data", data_dir().string(), "--size", "2000x2000", "--faint", "29",
                                     "--output", png.string(), "--on",
                                     "db_sao,db_star1,db_star2,db_star3,db_deepsky1,db_deepsky2,db_deepsky3,"
                                     "dso_dark_nebulae,dso_unknown_magnitude,dso_unknown_type,"
                                     "star_common_names,star_bayer,star_flamsteed,star_catalogue_numbers,"
                                     "deep_sky_names,deep_sky_catalogue_names,constellation_boundaries,"
                                     "constellation_lines,constellation_full_names,milky_way,coordinate_lines"};
    args.insert(args.end(), berlin_evening.begin(), berlin_evening.end());
    // The child runs alongside the test, unlike in run_program, which returns only when the
    // program has ended.
    ChildProgram child(args, {cwd(), {}});
    ASSERT_TRUE(child.started());

    // Wait for the first phase title: the plot has started and Ctrl-C is handled.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string before;
    // The newline before the word accepts only a line that begins with it. The loop looks once a
    // millisecond and gives up at the deadline, so a program that hangs or fails early cannot
    // block the test for ever.
    while ((before = child.err_so_far()).find("\nDrawing") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // This tells a title that was seen from a wait that ran out; after a time-out there would be
    // no plot to interrupt.
    ASSERT_TRUE(has(before, "\nDrawing")) << before;
    kill(child.pid(), SIGINT);
    const ProgramRun r = child.wait();

    // The plot takes over a second after its first title; should it still have ended
    // before the signal arrived, there is nothing to check.
    if (r.status == 0 && !has(r.err, "interrupted")) GTEST_SKIP() << "the plot ended before the signal";
    // Without a handler SIGINT would end the process and be reported here as signal 2; 0 means
    // that the command caught it and exited with a status of its own.
    EXPECT_EQ(r.term_signal, 0);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(has(r.err, "vespra chart: interrupted")) << r.err;
    EXPECT_TRUE(has(r.err, message_text(403))) << r.err;  // plotting aborted
    const std::optional<pm::RgbImage> image = pm::read_png(png);
    ASSERT_TRUE(image);
    // The picture keeps its full size; only the drawing in it is incomplete.
    EXPECT_EQ(image->width, 2000);
}

}  // namespace
