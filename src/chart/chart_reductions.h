// The reductions of one chart, prepared once per plot by the chart request and applied by
// every phase to many positions: the chart instant and epoch, the observer, the
// precession from the catalogues' equinox (J2000) to the chart's epoch and back, the
// nutation and aberration of the chart instant, and the precession from the chart's epoch
// to the equinox of date that every altitude and azimuth needs.
//
// Equatorial positions on the chart are referred to the chart's epoch (`epoch_jd`).
// Altitude and azimuth are always formed from positions referred to the equinox of date:
// a phase that turns a chart position into horizontal coordinates first applies
// `epoch_to_date` (see epoch_to_horizontal in projection.h).
#pragma once

#include "astro/julian_day.h"
#include "astro/nutation.h"
#include "astro/observer.h"
#include "astro/precession.h"

namespace vespra::chart {

struct ChartReductions {
    double chart_jd = astro::jd_j2000;  // chart instant, Julian day UT
    double epoch_jd = astro::jd_j2000;  // equinox and equator of chart positions
    // Observer's place (radians, east and north positive) and ambient conditions.
    astro::Observer observer{};

    // Catalogue positions (J2000) are precessed to the epoch when this is set (the epoch is
    // not J2000, or proper motion is on); `j2000_to_epoch` and `epoch_to_j2000` are
    // prepared for that pair (identity when the epoch is J2000).
    bool precess_to_epoch = false;
    astro::PrecessionState j2000_to_epoch{};
    astro::PrecessionState epoch_to_j2000{};

    // Apparent places: nutation and aberration of `chart_jd`, prepared when set.
    bool apparent_places = false;
    bool proper_motion = false;
    astro::NutationState nutation{};

    // Epoch -> equinox of date (chart_jd), for altitude and azimuth. Identity when the
    // epoch is the chart date.
    astro::PrecessionState epoch_to_date{};
};

// Prepares every state of the record for the given instant, epoch, observer and options.
ChartReductions prepare_chart_reductions(double chart_jd, double epoch_jd,
                                         const astro::Observer& observer,
                                         bool precess_to_epoch, bool apparent_places,
                                         bool proper_motion);

}  // namespace vespra::chart
