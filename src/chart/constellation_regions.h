// The region chart that shows one constellation whole: centre (J2000) and field size,
// from a table made from the constellation boundaries (constellation_regions.cpp).
#pragma once

#include <optional>

namespace vespra::chart {

struct ConstellationRegion {
    double centre_ra_rad;   // J2000
    double centre_dec_rad;  // J2000
    double field_size_rad;  // the whole constellation lies within the chart circle
};

// The region of constellation `number` (1..88, the catalogue numbering); nothing for any
// other number.
std::optional<ConstellationRegion> constellation_region(int number);

// The same region with its centre carried from J2000 to the equinox `epoch_jd` (the
// chart's epoch: a fixed epoch's Julian day, or the chart's date).
std::optional<ConstellationRegion> constellation_region_at_epoch(int number, double epoch_jd);

}  // namespace vespra::chart
