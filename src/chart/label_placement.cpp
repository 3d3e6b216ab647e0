/*
 * Writes labels at once, or queues them and places them in order of importance, and keeps the ink
 * box of each one written. With de-cluttering on, nothing passed to add appears until place_queued
 * runs, so boxes given to occupy must arrive before that call to be respected. Kept boxes are
 * filed by the grid cells they touch, which limits the overlap test to boxes nearby.
 */
#include "chart/label_placement.h"

#include <algorithm>
#include <tuple>

namespace vespra::chart {
namespace {

constexpr int cell_size = 32;  // pels; a label is a few cells wide

// Rounds towards minus infinity, so that the cells on both sides of 0 are equally wide: 31 gives
// 0, -1 and -32 give -1, -33 gives -2.
std::int64_t cell_of(std::int32_t v) { return v >= 0 ? v / cell_size : -((-static_cast<std::int64_t>(v) + cell_size - 1) / cell_size); }

// The cast to 32 bits keeps the sign bits of a negative cy out of the half that holds cx.
std::uint64_t cell_key(std::int64_t cx, std::int64_t cy) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) | static_cast<std::uint32_t>(cy);
}

bool share_a_pel(const pm::Rect& a, const pm::Rect& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

}  // namespace

void LabelPlacement::add(pm::PresentationSpace& ps, pm::Point at, std::string_view cp850_text, int magnitude_mag100,
                         LabelKind kind, LabelObject object) {
    if (cp850_text.empty()) return;
    if (!declutter_) {
        ps.char_string_at(at, cp850_text);
        if (const std::optional<pm::Rect> box = ps.text_box(at, cp850_text)) keep(*box);
        return;
    }
    // Font and colour are saved with the label because ps may have others by the time it is
    // placed.
    pending_.push_back({at, std::string(cp850_text), ps.char_set(), ps.colour(), magnitude_mag100, kind, object,
                        next_order_++});
}

void LabelPlacement::occupy(const pm::Rect& box) { keep(box); }

void LabelPlacement::place_queued(pm::PresentationSpace& ps) {
    if (pending_.empty()) return;
    std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
        return std::tie(a.kind, a.object, a.magnitude_mag100, a.order) <
               std::tie(b.kind, b.object, b.magnitude_mag100, b.order);
    });
    const int char_set = ps.char_set();
    const pm::ColourIndex colour = ps.colour();
    for (const Pending& label : pending_) {
        if (!ps.set_char_set(label.char_set)) continue;
        const std::optional<pm::Rect> box = ps.text_box(label.at, label.text);
        if (!box) continue;
        if (!area_.contains(*box) || overlaps(*box)) {
            ++left_out_;
            continue;
        }
        ps.set_colour(label.colour);
        ps.char_string_at(label.at, label.text);
        keep(*box);
    }
    pending_.clear();
    ps.set_char_set(char_set);
    ps.set_colour(colour);
}

// Two boxes that share a pel both touch the cell holding that pel, so searching the cells of box
// misses none.
bool LabelPlacement::overlaps(const pm::Rect& box) const {
    for (std::int64_t cx = cell_of(box.left); cx <= cell_of(box.right); ++cx)
        for (std::int64_t cy = cell_of(box.bottom); cy <= cell_of(box.top); ++cy) {
            const auto found = cells_.find(cell_key(cx, cy));
            if (found == cells_.end()) continue;
            for (const std::uint32_t k : found->second)
                if (share_a_pel(boxes_[k], box)) return true;
        }
    return false;
}

// The cells hold indices into boxes_, so boxes may only be appended, not removed or reordered.
void LabelPlacement::keep(const pm::Rect& box) {
    const auto k = static_cast<std::uint32_t>(boxes_.size());
    boxes_.push_back(box);
    for (std::int64_t cx = cell_of(box.left); cx <= cell_of(box.right); ++cx)
        for (std::int64_t cy = cell_of(box.bottom); cy <= cell_of(box.top); ++cy) cells_[cell_key(cx, cy)].push_back(k);
}

long overlapping_box_pairs(const std::vector<pm::Rect>& boxes) {
    long pairs = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) pairs += share_a_pel(boxes[i], boxes[j]);
    return pairs;
}

}  // namespace vespra::chart
