/*
 * Fills one record with a plot's settings and computes the precession and nutation states from its
 * two dates. The flags are stored as given; only apparent_places decides whether a state is
 * computed.
 */
#include "chart/chart_reductions.h"

namespace vespra::chart {

ChartReductions prepare_chart_reductions(double chart_jd, double epoch_jd,
                                         const astro::Observer& observer,
                                         bool precess_to_epoch, bool apparent_places,
                                         bool proper_motion) {
    ChartReductions r;
    r.chart_jd = chart_jd;
    r.epoch_jd = epoch_jd;
    r.observer = observer;
    r.precess_to_epoch = precess_to_epoch;
    r.apparent_places = apparent_places;
    r.proper_motion = proper_motion;
    r.j2000_to_epoch = astro::prepare_precession(astro::jd_j2000, epoch_jd);
    r.epoch_to_j2000 = astro::prepare_precession(epoch_jd, astro::jd_j2000);
    // Without apparent places the nutation state keeps its default value, so readers have to test
    // the flag first.
    if (apparent_places) r.nutation = astro::prepare_nutation_and_aberration(chart_jd);
    r.epoch_to_date = astro::prepare_precession(epoch_jd, chart_jd);
    return r;
}

}  // namespace vespra::chart
