// Deep-sky symbols pel by pel: sizes from the axes and the chart scale, the symbol of each
// type code, the type settings, the orientation after the position angle, and the photo
// box.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "catalog/deep_sky_catalog.h"
#include "chart/deep_sky_orientation.h"
#include "chart/deep_sky_photos.h"
#include "chart/deep_sky_plotting.h"
#include "fixtures/stars_dso/catalogue_fixture.h"
#include "pm/dos/file_search.h"

namespace vespra::chart {
namespace {

using pm::ColourIndex;
using pm::Point;

// Draws single deep-sky symbols into a small black bitmap and checks the resulting pels against
// expected offsets from the centre. A test builds a record, adjusts the geometry or the settings
// of a fresh chart, draws once, and then reads colours back from the bitmap. Settings must
// therefore be changed before the draw, since geometry and state are read at that moment. The pel
// counts rest on one fixed chart scale, so a change to that scale shifts nearly every expected
// number.
constexpr int cx = 100;
// With cx this is the middle of the 201 by 201 bitmap, leaving 100 pels on each side.
constexpr int cy = 100;
// The chart's width is 198 pels (chart_left 1 .. chart_right 199); at this field one unit
// of 0.1 arcminute gives a semi-axis of 0.1 pel.
constexpr double tenth_pel_field_rad = 1.454441043328608e-05 * 198.0 / 0.1;

// Axes are in units of 0.1 arcminute, and 0 means the axis is missing. With the position angle
// left unknown the major axis lies horizontally, which lets tests probe a along x and b along y.
catalog::DeepSkyRecord record_of(char code, std::int16_t major, std::int16_t minor,
                                 std::int16_t pa = catalog::deep_sky_pa_unknown) {
    catalog::DeepSkyRecord r;
    r.catalogue_number = 1;
    r.type_code = code;
    r.major_axis_01arcmin = major;
    r.minor_axis_01arcmin = minor;
    r.position_angle_deg = pa;
    r.magnitude_mag10 = 80;
    return r;
}

// Member order matters: ps is constructed on bitmap, so bitmap has to be declared before it.
struct SymbolChart {
    explicit SymbolChart(double field = tenth_pel_field_rad)
        : g(test::region_chart(0.0, 0.0, field)), bitmap(201, 201, pm::CLR_BLACK), ps(bitmap) {}
    int draw(const catalog::DeepSkyRecord& r, bool sample = false) {
        // The orientation is worked out anew from g on each call, so signs changed after
        // construction take effect. The result is 1 for a drawn symbol and 0 for one switched off.
        return draw_deep_sky_symbol(ps, g, state, sample, cx, cy, r, centre_sky_orientation(g));
    }
    // The result of colour_at is dereferenced unchecked, so offsets must stay within 100 pels of
    // the centre.
    ColourIndex at(int dx, int dy) const { return *bitmap.colour_at(cx + dx, cy + dy); }
    bool set(int dx, int dy) const { return at(dx, dy) != pm::CLR_BLACK; }
    std::vector<Point> drawn() const { return test::drawn_pels(bitmap, pm::CLR_BLACK); }
    // Window angle (degrees, 0..180) of the drawn pel farthest from the centre.
    double major_axis_angle_deg() const {
        // Starting below zero lets even a lone centre pel count; with nothing drawn the angle
        // stays 0.
        double best = -1.0, angle = 0.0;
        for (const Point& p : drawn()) {
            const double d = std::hypot(p.x - cx, p.y - cy);
            if (d > best) {
                best = d;
                angle = std::atan2(p.y - cy, p.x - cx) * 180.0 / test::pi;
            }
        }
        // An axis has no direction, so both ends must give one angle: a pel at (0, -20) yields -90
        // and becomes 90, and one at (-20, 0) yields 180 and becomes 0.
        return angle < 0.0 ? angle + 180.0 : (angle >= 180.0 ? angle - 180.0 : angle);
    }
    ChartGeometry g;
    pm::Bitmap bitmap;
    pm::PresentationSpace ps;
    DeepSkySymbolState state;
};

TEST(DeepSkySymbol, SemiAxesFollowTheAxesAndTheChartScale) {
    struct Row {
        char code;
        std::int16_t major, minor;
        int a, b;
    };
    const std::vector<Row> rows = {
        {'N', 100, 50, 10, 5},
        {'N', 100, 0, 10, 10},  // a missing minor axis gives a circle ...
        {'X', 100, 0, 10, 5},   // ... or, for a galaxy, half the major semi-axis
        {'N', 10, 5, 4, 2},     // at least 4 and 2 pels
        {'X', 20, 0, 4, 2},
        {'N', 156, 34, 16, 3},  // 15.6 and 3.4 pels, rounded
    };
    // Each row gets a new chart, because pels left by an earlier outline would upset the checks
    // that a pel is unset.
    for (const Row& row : rows) {
        SymbolChart c;
        ASSERT_EQ(c.draw(record_of(row.code, row.major, row.minor)), 1);
        EXPECT_TRUE(c.set(row.a, 0) && c.set(-row.a, 0)) << row.code << row.major;
        // The pel just beyond the axis must be black, which pins the semi-axis exactly: 156 units
        // give 15.6 pels, so 16 is set and 17 is not.
        EXPECT_FALSE(c.set(row.a + 1, 0)) << row.code << row.major;
        EXPECT_TRUE(c.set(0, row.b) && c.set(0, -row.b)) << row.code << row.major;
        EXPECT_FALSE(c.set(0, row.b + 1)) << row.code << row.major;
        EXPECT_FALSE(c.set(0, 0)) << "an outline only";
    }
    // A sample has a major semi-axis of 4 pels whatever the chart.
    SymbolChart sample(1.0);
    // At a field of 1 radian, 3000 units would come to about 8.6 pels, so a set pel at 4 and a
    // black one at 5 show that the chart scale was ignored.
    sample.draw(record_of('N', 3000, 0), true);
    EXPECT_TRUE(sample.set(4, 0));
    EXPECT_FALSE(sample.set(5, 0));
}

TEST(DeepSkySymbol, EachTypeCodeHasItsColourLineTypeAndShape) {
    // Shape tells what is expected with and without a size: twin adds an inner ellipse, and
    // marker_when_sizeless is an ordinary solid ellipse until both axes are 0.
    enum Shape { single, twin, marker_when_sizeless };
    struct Row {
        char code;
        ColourIndex colour;
        bool dotted;
        Shape shape;
    };
    const std::vector<Row> rows = {
        {'K', pm::CLR_DARKCYAN, false, twin},   {'X', pm::CLR_DARKCYAN, false, single},
        {'Y', pm::CLR_DARKCYAN, false, twin},   {'d', pm::CLR_DARKRED, true, single},
        {'N', pm::CLR_BROWN, false, single},    {'F', pm::CLR_BROWN, true, single},
        {'f', pm::CLR_BROWN, true, single},     {'P', pm::CLR_BROWN, false, twin},
        {'C', pm::CLR_DARKGRAY, true, single},  {'c', pm::CLR_DARKGRAY, true, single},
        {'O', pm::CLR_DARKGREEN, true, single}, {'G', pm::CLR_PINK, true, single},
        {'g', pm::CLR_PINK, true, single},      {'A', pm::CLR_DARKCYAN, false, marker_when_sizeless},
        {'1', pm::CLR_DARKGRAY, false, marker_when_sizeless}, {'4', pm::CLR_DARKGRAY, false, marker_when_sizeless},
        {'2', pm::CLR_PALEGRAY, false, marker_when_sizeless}, {'5', pm::CLR_PALEGRAY, false, marker_when_sizeless},
        {'3', pm::CLR_DARKGREEN, false, marker_when_sizeless}, {'M', pm::CLR_DARKGREEN, false, marker_when_sizeless},
        {'Q', pm::CLR_YELLOW, false, marker_when_sizeless},  {'-', pm::CLR_GREEN, false, marker_when_sizeless},
        {'?', pm::CLR_GREEN, false, marker_when_sizeless},   {'D', pm::CLR_GREEN, false, marker_when_sizeless},
        {'z', pm::CLR_GREEN, false, marker_when_sizeless},
    };
    // A solid circle of radius 10 serves as the yardstick: twin symbols need more pels, dotted
    // ones fewer than 60 percent, and the remaining ones exactly as many.
    SymbolChart solid_reference;
    solid_reference.draw(record_of('N', 100, 100));
    const std::size_t solid_pels = solid_reference.drawn().size();
    for (const Row& row : rows) {
        SymbolChart c;
        // Codes drawn as unknown types depend on this setting, so it is turned on for all rows.
        c.state.dso_unknown_type = true;
        ASSERT_EQ(c.draw(record_of(row.code, 100, 100)), 1) << row.code;
        const std::vector<Point> pels = c.drawn();
        for (const Point& p : pels) ASSERT_EQ(*c.bitmap.colour_at(p.x, p.y), row.colour) << row.code;
        if (row.shape == twin) {
            EXPECT_TRUE(c.set(8, 0) && c.set(0, -8)) << row.code << ": a second ellipse 2 pels smaller";
            EXPECT_GT(pels.size(), solid_pels) << row.code;
        } else if (row.dotted) {
            EXPECT_LT(pels.size(), solid_pels * 6 / 10) << row.code << " is dotted";
        } else {
            EXPECT_EQ(pels.size(), solid_pels) << row.code;
        }
        // A dotted symbol must put the line type back, or whatever is drawn next in the same space
        // would be dotted too.
        EXPECT_EQ(c.ps.line_type(), pm::LINETYPE_DEFAULT) << row.code;

        // Without a size: the small circle marker (radius 2), or an ellipse of 4 pels.
        SymbolChart sizeless;
        sizeless.state.dso_unknown_type = true;
        sizeless.draw(record_of(row.code, 0, 0));
        if (row.shape == marker_when_sizeless) {
            EXPECT_TRUE(sizeless.set(2, 0) && !sizeless.set(3, 0) && !sizeless.set(0, 0)) << row.code;
        } else {
            EXPECT_TRUE(sizeless.set(4, 0) && !sizeless.set(5, 0)) << row.code;
        }
    }
}

TEST(DeepSkySymbol, TypeSettingsSwitchSymbolsOffExceptInSamples) {
    struct Row {
        char code;
        // A pointer to member lets each row name the one switch that governs its code.
        bool DeepSkySymbolState::*setting;
    };
    const std::vector<Row> rows = {
        {'X', &DeepSkySymbolState::dso_galaxies},      {'N', &DeepSkySymbolState::dso_nebulae},
        {'d', &DeepSkySymbolState::dso_nebulae},       {'O', &DeepSkySymbolState::dso_open_clusters},
        {'G', &DeepSkySymbolState::dso_globular_clusters}, {'A', &DeepSkySymbolState::dso_asterisms},
        {'?', &DeepSkySymbolState::dso_unknown_type},
    };
    for (const Row& row : rows) {
        SymbolChart c;
        c.state.dso_unknown_type = true;
        // This must follow the line above: in the '?' row both write the same member, and the
        // reverse order would leave the symbol on.
        c.state.*row.setting = false;
        EXPECT_EQ(c.draw(record_of(row.code, 100, 50)), 0) << row.code;
        EXPECT_TRUE(c.drawn().empty()) << row.code;
        // Checked before the sample is drawn, as the countdown has to show exactly one call, made
        // even though nothing was drawn.
        EXPECT_EQ(c.state.refresh_countdown, -1) << "every call counts";
        EXPECT_EQ(c.draw(record_of(row.code, 100, 50), true), 1) << row.code;
    }
    // Clusters with nebulosity need either cluster setting.
    SymbolChart c;
    // With open clusters off, 'C' is still drawn on the strength of the globular setting; only
    // when both are off does 'c' vanish.
    c.state.dso_open_clusters = false;
    EXPECT_EQ(c.draw(record_of('C', 100, 50)), 1);
    c.state.dso_globular_clusters = false;
    EXPECT_EQ(c.draw(record_of('c', 100, 50)), 0);
}

// The major axis lies along the position angle as seen on the sky: north up and east left
// on a normal chart, east right when mirrored, north down when inverted.
TEST(DeepSkySymbol, OrientationFollowsThePositionAngleOnTheSky) {
    struct Row {
        std::int16_t x_sign, y_sign;
        std::int16_t pa_deg;
        double axis_deg;  // window angle of the major axis, 0..180
    };
    // With signs +1, -1 the window angle is 90 plus the position angle, folded into 0..180: 135
    // gives 225 and so 45. Flipping one sign gives 90 minus the angle, so 30 becomes 60; flipping
    // both restores 120.
    const std::vector<Row> rows = {
        {+1, -1, 0, 90},  {+1, -1, 90, 0},  {+1, -1, 30, 120}, {+1, -1, 135, 45},
        {-1, -1, 30, 60}, {+1, +1, 30, 60}, {-1, +1, 30, 120},
    };
    for (const Row& row : rows) {
        SymbolChart c;
        c.g.x_sign = row.x_sign;
        c.g.y_sign = row.y_sign;
        c.draw(record_of('N', 200, 40, row.pa_deg));
        const double error = std::fabs(c.major_axis_angle_deg() - row.axis_deg);
        // Angles near 0 and near 180 describe almost the same axis, so 179 against 0 counts as 1
        // degree. The tolerance allows for whole pels: at a semi-axis of 20 pels, one pel sideways
        // is nearly 3 degrees.
        EXPECT_LT(std::fmin(error, 180.0 - error), 4.0)
            << "signs " << row.x_sign << "," << row.y_sign << " PA " << row.pa_deg;
    }
    // At fields of 185 degrees and more the position angle is not applied.
    SymbolChart wide(185.0 * test::deg);
    // The huge axis is needed at this scale, where 32000 units come to only about 28 pels. Despite
    // the position angle of 30 the axis must stay horizontal.
    wide.draw(record_of('N', 32000, 3000, 30));
    EXPECT_NEAR(std::fmin(wide.major_axis_angle_deg(), 180.0 - wide.major_axis_angle_deg()), 0.0, 3.0);
}

TEST(DeepSkySymbol, PhotoFilesAreBoxedInGreen) {
    test::TempDir dir;
    // Two bytes are enough, since the index is expected to match on file names; the mixed case
    // also checks that letter case does not matter.
    test::write_text(dir / "ngc224.bmp", "BM");
    test::write_text(dir / "MEL20.BMP", "BM");
    const pm::FileSearch files({dir.path()});
    const DeepSkyPhotoIndex photos(files);

    // Draws on a fresh chart and reports whether a green box is found. The symbol reaches only 10
    // pels out, so it cannot colour the probed pels at 12 itself.
    auto boxed = [&](const catalog::DeepSkyRecord& r, bool highlight, bool sample) {
        SymbolChart c;
        c.state.photos = &photos;
        c.state.highlight_photos = highlight;
        c.draw(r, sample);
        // a = 10: the box runs from (x - 12, y - 12) to (x + 12, y + 12).
        const bool corners = c.at(-12, -12) == pm::CLR_GREEN && c.at(12, 12) == pm::CLR_GREEN &&
                             c.at(-12, 12) == pm::CLR_GREEN && c.at(12, 0) == pm::CLR_GREEN;
        return corners && c.at(13, 0) == pm::CLR_BLACK;
    };
    catalog::DeepSkyRecord m31 = record_of('X', 100, 40);
    m31.catalogue_number = 224;
    EXPECT_TRUE(boxed(m31, true, false));
    EXPECT_FALSE(boxed(m31, false, false));
    EXPECT_FALSE(boxed(m31, true, true));
    catalog::DeepSkyRecord other = m31;
    // A negative number denotes an IC object, so the same digits must not find the NGC photo.
    other.catalogue_number = -224;  // IC 224 has no photo
    EXPECT_FALSE(boxed(other, true, false));
    catalog::DeepSkyRecord melotte = record_of('O', 100, 100);
    melotte.catalogue_number = 0;
    // Number 0 makes the lookup use the alternative name, a blank-padded field of ten characters
    // copied without a terminator; "Mel 20" has to match MEL20.BMP.
    std::copy_n("Mel 20    ", 10, melotte.alternative);
    EXPECT_TRUE(boxed(melotte, true, false));
}

}  // namespace
}  // namespace vespra::chart
