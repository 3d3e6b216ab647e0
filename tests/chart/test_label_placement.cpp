// Labels that never overprint, and drawing kept inside the chart area: the placement order,
// the overlap and chart-area tests, the boxes of labels that always draw, and the frame's
// pels outside the area taken back after a phase. Small bitmaps with the plot fonts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_area.h"
#include "chart/chart_fonts.h"
#include "chart/chart_frame.h"
#include "chart/label_placement.h"
#include "chart/projection.h"
#include "chart/star_plotting.h"
#include "pm/gpi/bitmap.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::chart {
namespace {

// A 202 x 202 circular region chart, framed on a black sky.
struct Canvas {
    pm::Bitmap bitmap{202, 202, pm::CLR_DARKBLUE};
    pm::PresentationSpace ps{bitmap};
    ChartGeometry g;
    Canvas(bool rectangular = false) {
        create_plot_fonts(ps);
        g.rectangular_chart = rectangular;
        layout_chart(g, {0, 0, 202, 202}, kind_region_x_size);
        g.rectangular_chart = rectangular;
        FrameOptions f;
        f.sky_colour = pm::CLR_BLACK;
        f.background_colour = pm::CLR_DARKBLUE;
        draw_frame(ps, g, {0, 0, 202, 202}, pm::fixed_one, kind_region_x_size, f);
        ps.set_char_set(star_label_font_id);
        ps.set_colour(pm::CLR_CYAN);
    }
    int count(pm::ColourIndex colour) const {
        int n = 0;
        for (int y = 0; y < 202; ++y)
            for (int x = 0; x < 202; ++x) n += bitmap.colour_at(x, y) == colour;
        return n;
    }
};

TEST(LabelPlacement, ABrightStarKeepsItsNameWhateverTheOrderOfReading) {
    for (const bool bright_first : {true, false}) {
        SCOPED_TRACE(bright_first);
        Canvas c;
        LabelPlacement labels(ChartArea(c.g, 202, 202), true);
        // Two names at one place: the faint star's read first in one case.
        const pm::Point at{c.g.centre_x, c.g.centre_y};
        if (bright_first) labels.add(c.ps, at, "Bright", 150, LabelKind::name, LabelObject::star);
        labels.add(c.ps, {at.x + 3, at.y + 2}, "Faint", 450, LabelKind::name, LabelObject::star);
        if (!bright_first) labels.add(c.ps, at, "Bright", 150, LabelKind::name, LabelObject::star);
        EXPECT_EQ(c.count(pm::CLR_CYAN), 0);  // queued, not yet written
        labels.place_queued(c.ps);
        ASSERT_EQ(labels.boxes().size(), 1u);
        EXPECT_EQ(labels.boxes()[0], *c.ps.text_box(at, "Bright"));
        EXPECT_EQ(labels.left_out(), 1);
        // The reference: the bright name alone.
        Canvas reference;
        reference.ps.char_string_at(at, "Bright");
        EXPECT_TRUE(c.bitmap == reference.bitmap);
    }
}

TEST(LabelPlacement, NamesBeforeDesignationsAndNumbersAndStarsBeforeNebulae) {
    Canvas c;
    LabelPlacement labels(ChartArea(c.g, 202, 202), true);
    const pm::Point at{c.g.centre_x - 20, c.g.centre_y};
    // A bright star's catalogue number, a faint star's name, a nebula's name with a star's
    // magnitude and a faint star's designation, all at one place: the star's name wins.
    labels.add(c.ps, at, "bs1903", 170, LabelKind::catalogue_number, LabelObject::star);
    labels.add(c.ps, at, "ngc1990", 100, LabelKind::name, LabelObject::deep_sky);
    labels.add(c.ps, at, "46 eps", 50, LabelKind::designation, LabelObject::star);
    labels.add(c.ps, at, "Alnilam", 170, LabelKind::name, LabelObject::star);
    labels.place_queued(c.ps);
    ASSERT_EQ(labels.boxes().size(), 1u);
    EXPECT_EQ(labels.boxes()[0], *c.ps.text_box(at, "Alnilam"));
    EXPECT_EQ(labels.left_out(), 3);
}

TEST(LabelPlacement, LabelsThatRunOutOfTheChartOrMeetAFixedNameAreLeftOut) {
    for (const bool rectangular : {false, true}) {
        SCOPED_TRACE(rectangular);
        Canvas c(rectangular);
        LabelPlacement labels(ChartArea(c.g, 202, 202), true);
        // A constellation name written by its phase: later labels keep clear of it.
        const pm::Point fixed{c.g.centre_x - 30, c.g.centre_y + 40};
        labels.occupy(*c.ps.text_box(fixed, "Orion"));
        labels.add(c.ps, {fixed.x + 4, fixed.y}, "Meissa", 340, LabelKind::name, LabelObject::star);
        // Across the right edge of the chart, and inside near the left one.
        labels.add(c.ps, {c.g.chart_right - 10, c.g.centre_y}, "Edge", 100, LabelKind::name, LabelObject::star);
        const pm::Point inside{c.g.centre_x - 40, c.g.centre_y - 30};
        labels.add(c.ps, inside, "Rigel", 13, LabelKind::name, LabelObject::star);
        labels.place_queued(c.ps);
        ASSERT_EQ(labels.boxes().size(), 2u);  // Orion and Rigel
        EXPECT_EQ(labels.boxes()[1], *c.ps.text_box(inside, "Rigel"));
        EXPECT_EQ(labels.left_out(), 2);
        EXPECT_EQ(overlapping_box_pairs(labels.boxes()), 0);
    }
}

// A chart laid out from the window's height reaches beyond its sides: a label inside the
// circle but across the window's edge would be cut, and is left out.
TEST(LabelPlacement, LabelsCutByTheWindowEdgeAreLeftOut) {
    Canvas c;
    const int window_width = c.g.centre_x + 40;  // the circle runs 60 pels past it
    LabelPlacement labels(ChartArea(c.g, window_width, 202), true);
    const pm::Point across{window_width - 20, c.g.centre_y};
    const pm::Point before{window_width - 80, c.g.centre_y};
    labels.add(c.ps, across, "Dragon Cluster", 500, LabelKind::name, LabelObject::deep_sky);
    labels.add(c.ps, before, "Vega", 3, LabelKind::name, LabelObject::star);
    labels.place_queued(c.ps);
    ASSERT_EQ(labels.boxes().size(), 1u);
    EXPECT_EQ(labels.boxes()[0], *c.ps.text_box(before, "Vega"));
}

TEST(LabelPlacement, WithoutDeclutteringEveryLabelIsWrittenAtOnce) {
    Canvas c;
    LabelPlacement labels(ChartArea(c.g, 202, 202), false);
    const pm::Point at{c.g.centre_x, c.g.centre_y};
    labels.add(c.ps, at, "Faint", 450, LabelKind::name, LabelObject::star);
    labels.add(c.ps, {at.x + 3, at.y + 2}, "Bright", 150, LabelKind::name, LabelObject::star);
    Canvas reference;
    reference.ps.char_string_at(at, "Faint");
    reference.ps.char_string_at({at.x + 3, at.y + 2}, "Bright");
    EXPECT_TRUE(c.bitmap == reference.bitmap);
    labels.place_queued(c.ps);  // nothing queued
    EXPECT_TRUE(c.bitmap == reference.bitmap);
    EXPECT_EQ(overlapping_box_pairs(labels.boxes()), 1);
    EXPECT_EQ(labels.left_out(), 0);
}

TEST(ChartArea, ThePelsInsideTheFramesOutline) {
    Canvas circle;
    const ChartArea area(circle.g, 202, 202);
    const int r = circle.g.chart_width / 2;
    EXPECT_TRUE(area.contains(circle.g.centre_x, circle.g.centre_y));
    EXPECT_TRUE(area.contains(circle.g.centre_x + r - 1, circle.g.centre_y));
    EXPECT_FALSE(area.contains(circle.g.centre_x + r, circle.g.centre_y));  // the outline
    EXPECT_FALSE(area.contains(circle.g.chart_left + 2, circle.g.chart_top - 2));  // a corner of the square
    // Every pel the frame filled with the sky colour is inside, and no pel inside has the
    // outline's or the background's colour.
    for (int y = 0; y < 202; ++y)
        for (int x = 0; x < 202; ++x) {
            const pm::ColourIndex colour = *circle.bitmap.colour_at(x, y);
            if (area.contains(x, y)) {
                EXPECT_EQ(colour, pm::CLR_BLACK) << x << "," << y;
            }
        }
    // The half disc of a circular horizon chart ends at the horizon line.
    ChartGeometry h;
    layout_chart(h, {0, 0, 202, 202}, kind_horizon_south);
    apply_horizon_half_disc(h);
    h.half_disc_frame = true;
    const ChartArea half(h, 202, 202);
    EXPECT_TRUE(half.contains(h.centre_x, h.horizon_y + 1));
    EXPECT_FALSE(half.contains(h.centre_x, h.horizon_y));
    EXPECT_FALSE(half.contains(h.centre_x, h.horizon_y - 10));
}

TEST(ChartArea, WhatAPhaseDrawsOutsideIsTakenBackToTheFrame) {
    for (const bool rectangular : {false, true}) {
        SCOPED_TRACE(rectangular);
        Canvas c(rectangular);
        const pm::Bitmap framed = c.bitmap;
        const ChartArea area(c.g, 202, 202);
        const FrameOutside outside(c.bitmap, area);
        // A planet's disc across the west edge and a label running out at the right.
        c.ps.set_colour(pm::CLR_YELLOW);
        c.ps.set_arc_params({12, 12, 0, 0});
        c.ps.move({c.g.chart_left + 3, c.g.centre_y});
        c.ps.full_arc(pm::DRO_FILL, pm::fixed_one);
        c.ps.char_string_at({c.g.chart_right - 15, c.g.centre_y + 20}, "Dragon Cluster");
        outside.restore(c.ps);
        int inside_yellow = 0;
        for (int y = 0; y < 202; ++y)
            for (int x = 0; x < 202; ++x) {
                if (!area.contains(x, y)) {
                    ASSERT_EQ(c.bitmap.pel(x, y), framed.pel(x, y)) << x << "," << y;
                } else {
                    inside_yellow += c.bitmap.colour_at(x, y) == pm::CLR_YELLOW;
                }
            }
        EXPECT_GT(inside_yellow, 50);  // the part inside stays
    }
}

}  // namespace
}  // namespace vespra::chart

namespace vespra::chart {
namespace {

// The row runs of the area are exactly the pels contains() holds: circles of odd and even
// width, the rectangle, the half disc, and charts reaching beyond a narrower window.
TEST(ChartArea, RowRunsHoldTheSamePelsAsContains) {
    struct Case {
        int width, height, window_width, window_height;
        std::uint16_t kind;
        bool rectangular, half_disc;
    };
    const Case cases[] = {
        {202, 202, 202, 202, kind_region_x_size, false, false},
        {203, 203, 203, 203, kind_region_x_size, false, false},
        {202, 202, 202, 202, kind_region_x_size, true, false},
        {202, 202, 202, 202, kind_horizon_south, false, true},
        {300, 200, 150, 120, kind_region_x_size, false, false},  // the window is smaller
        {300, 200, 150, 120, kind_region_x_size, true, false},
    };
    for (const Case& c : cases) {
        ChartGeometry g;
        layout_chart(g, {0, 0, c.width, c.height}, c.kind);
        g.rectangular_chart = c.rectangular;
        if (c.half_disc) {
            apply_horizon_half_disc(g);
            g.half_disc_frame = true;
        }
        const ChartArea area(g, c.window_width, c.window_height);
        for (int y = -2; y < c.window_height + 2; ++y) {
            int x0 = 0, x1 = -1;
            const bool any = area.row_span(y, x0, x1);
            for (int x = -2; x < c.window_width + 2; ++x)
                ASSERT_EQ(area.contains(x, y), any && x >= x0 && x <= x1)
                    << c.width << "x" << c.height << " in " << c.window_width << " at " << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace vespra::chart
