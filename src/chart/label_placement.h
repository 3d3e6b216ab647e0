// Labels that never overprint. The star and deep-sky phases hand their labels here instead
// of writing them; with de-cluttering on (`label_declutter`) the labels are queued while
// the catalogues are read (the catalogues are read once) and placed when the objects are
// drawn: every name first, then the designations, then the catalogue numbers (stars'
// before deep-sky objects'), each brightest first, so that no star loses its name to a
// fainter one nor to a number. A
// label whose ink would overlap a label already on this chart, or run out of the chart
// area, is left out. Labels that always draw (constellation names) take their place here
// too, so that later labels keep clear of them. With de-cluttering off every label is
// written at once, as the phases always did.
//
// One object per chart, used on the plot thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "chart/chart_area.h"
#include "pm/gpi/colour.h"
#include "pm/gpi/drawing_types.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::chart {

// What a label says about its object, for the order of placement: names, then
// designations, then catalogue numbers.
enum class LabelKind : std::uint8_t { name = 0, designation = 1, catalogue_number = 2 };

// Whose label it is: of two labels of one kind a star's is placed before a deep-sky
// object's (a nebula's magnitude is often its star's: NGC 1990 would take Alnilam's name).
enum class LabelObject : std::uint8_t { star = 0, deep_sky = 1 };

class LabelPlacement {
public:
    LabelPlacement(const ChartArea& area, bool declutter) : area_(area), declutter_(declutter) {}

    bool declutter() const { return declutter_; }

    // A label of a star or a deep-sky object of magnitude `magnitude_mag100` (0.01 mag;
    // larger is fainter), in the colour and font `ps` has now, its baseline starting at
    // `at`. Written at once without de-cluttering; queued otherwise.
    void add(pm::PresentationSpace& ps, pm::Point at, std::string_view cp850_text, int magnitude_mag100,
             LabelKind kind, LabelObject object);

    // A label the caller has written (one that always draws): later labels keep clear of
    // its ink box.
    void occupy(const pm::Rect& box);

    // Places the queued labels — names, then designations, then catalogue numbers; within
    // each those of stars, then of deep-sky objects; then the brightest first, then in the
    // order they came — each only where it fits; restores the colour and font of `ps`.
    void place_queued(pm::PresentationSpace& ps);

    // The ink boxes of every label written or occupied on this chart, in that order.
    const std::vector<pm::Rect>& boxes() const { return boxes_; }
    // Labels queued and left out because they would overprint or run out of the chart.
    long left_out() const { return left_out_; }

private:
    struct Pending {
        pm::Point at;
        std::string text;
        int char_set;
        pm::ColourIndex colour;
        int magnitude_mag100;
        LabelKind kind;
        LabelObject object;
        long order;
    };
    bool overlaps(const pm::Rect& box) const;
    void keep(const pm::Rect& box);

    ChartArea area_;
    bool declutter_;
    std::vector<Pending> pending_;
    std::vector<pm::Rect> boxes_;
    // The boxes by the grid cells of cell_size pels they touch, for the overlap test.
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
    long next_order_ = 0;
    long left_out_ = 0;
};

// Pairs of the boxes that share at least one pel.
long overlapping_box_pairs(const std::vector<pm::Rect>& boxes);

}  // namespace vespra::chart
