// The observation information window: the table's lines (labels, formats, the pitch and
// the double steps, the padding of the place) for a fixed observation, the text colour
// on each background, and the painted client area.
#include <gtest/gtest.h>

#include <memory>

#include "pm/win/recording_dialog.h"
#include "resources/dialogs_furniture.h"
#include "shell/information_window.h"

namespace vespra::shell {
namespace {

// Berlin, Monday 15 January 2024, 22:00:00 local time (UT+1): JD 2460325.375.
std::unique_ptr<ProgramState> berlin() {
    // The numbers are set by hand beside the texts because these tests pass the state straight to
    // the table and painting code, without parsing it first. A new field shown in the table must
    // be set here too.
    auto s = std::make_unique<ProgramState>();
    s->year_text = "2024";
    s->month_text = "1";
    s->day_text = "15";
    s->hour_text = "22";
    s->minute_text = "0";
    s->second_text = "0";
    s->dst_text = "0";
    s->time_lag_text = "1:00";
    s->longitude_text = "13:24";
    s->latitude_text = "52:31";
    s->city_name = "Berlin";
    s->obs_month = 1;
    s->obs_weekday = 2;  // Monday
    s->height_m = 34.0;
    s->temperature_c = -2.5;
    // 1021.25 is exact in binary, so printing one decimal is a true tie and rounds to the even
    // digit: 1021.2, not 1021.3.
    s->pressure_mbar = 1021.25;
    return s;
}

// In order: Julian day, Greenwich and local sidereal time. The times agree with longitude 13:24:
// 13.4 degrees at 4 minutes each is 53m 36s, and 4:42:11 plus that is 5:35:47.
const ObservationTexts berlin_texts{" 2460325.3750", "4:42:11", "5:35:47"};

// Baselines count up from the bottom, so they fall by p per line and by 2p before the height, the
// date and the longitude. The 15 steps, three of them double, make 18p: 397 - 18 * 19 = 55 for the
// last line.
TEST(InformationLines, TheTableOfAFixedObservation) {
    const auto s = berlin();
    const std::vector<InformationLine> lines = information_lines(*s, berlin_texts, 440);
    // p = (440 - 48) / 20 = 19; the first baseline 440 - 24 - 19 = 397.
    const std::vector<InformationLine> expected = {
        {10, 397, "Epoch:      J2000"},
        {10, 378, "Julian Day: 2460325.3750"},
        {10, 359, "Sidereal Time :- "},
        {20, 340, "Local:     5:35:47"},
        {20, 321, "Greenwich: 4:42:11"},
        {10, 283, "Height above sea level: 34 m"},
        {10, 264, "Ambient temperature: -2.5\xF8" "C"},
        {10, 245, "Atmospheric pressure: 1021.2 mbar"},
        {10, 207, "Date: Monday 15 January 2024"},
        {10, 188, "Time: 22:0:0 "},
        {10, 169, "Daylight saving time: 0 min."},
        {10, 131, "Longitude: 13\xF8" "24'          "},
        {10, 112, "Latitude : 52\xF8" "31'          "},
        {10, 93, "Time zone: 1h 00m     "},
        {10, 74, "Location :-"},
        {20, 55, "Berlin                      "},
    };
    // Stops the test on a wrong count, since the loop indexes expected by the size of lines.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST(InformationLines, NegativePlacesAndLongCityNames) {
    auto s = berlin();
    // The degrees are zero, so the sign survives only if it is taken from the text; the integer -0
    // would print without it.
    s->longitude_text = "-0:08";
    s->latitude_text = "-33:52";
    s->time_lag_text = "-10:30";
    s->city_name = "Santa Cruz de la Sierra (Bolivia)";  // 33 characters: no blanks added
    const std::vector<InformationLine> lines = information_lines(*s, berlin_texts, 248);
    ASSERT_EQ(lines.size(), 16u);
    // The literal is split after \xF8 because a hex escape takes in every hex digit that follows,
    // here the 08.
    EXPECT_EQ(lines[11].text, "Longitude: -0\xF8" "08'          ");
    EXPECT_EQ(lines[12].text, "Latitude : -33\xF8" "52'          ");
    EXPECT_EQ(lines[13].text, "Time zone: -10h 30m     ");
    EXPECT_EQ(lines[15].text, "Santa Cruz de la Sierra (Bolivia)");
    // p = 10: the first baseline 248 - 34 = 214, the last 18 pitches lower.
    EXPECT_EQ(lines[0].baseline_y, 214);
    EXPECT_EQ(lines[15].baseline_y, 214 - 18 * 10);
}

TEST(InformationWindow, TextColourFollowsTheBackground) {
    for (pm::ColourIndex light : {pm::CLR_BLUE, pm::CLR_RED, pm::CLR_PINK, pm::CLR_GREEN, pm::CLR_CYAN,
                                  pm::CLR_YELLOW, pm::CLR_PALEGRAY, pm::CLR_WHITE})
        EXPECT_EQ(information_text_colour(light), pm::CLR_BLACK) << light;
    for (pm::ColourIndex dark : {pm::CLR_DARKBLUE, pm::CLR_BLACK, pm::CLR_DARKGRAY, pm::CLR_DARKRED,
                                 pm::CLR_DARKGREEN, pm::CLR_DARKCYAN, pm::CLR_BROWN, pm::CLR_DARKPINK})
        EXPECT_EQ(information_text_colour(dark), pm::CLR_WHITE) << dark;
}

// The number of pels of `colour` in the rows [y0, y1).
int count_pels(const pm::Bitmap& b, int y0, int y1, pm::ColourIndex colour) {
    // Row 0 is the bottom row, as for the baselines. Each row is scanned over its full width,
    // border included.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.colour_at(x, y) == colour) ++n;
    return n;
}

TEST(InformationWindow, PaintsTheLinesOverTheBackgroundWithABorder) {
    struct Case {
        std::int32_t background;
        pm::ColourIndex text;
    };
    // One dark and one light background, so both text colours go through the painting. Neither
    // equals the dark gray of the border, so count_pels counts no border pels.
    for (const Case c : {Case{pm::CLR_DARKBLUE, pm::CLR_WHITE}, Case{pm::CLR_PALEGRAY, pm::CLR_BLACK}}) {
        auto s = berlin();
        s->background_colour = c.background;
        const pm::Bitmap b = paint_information(*s, berlin_texts, 420, 440);
        ASSERT_EQ(b.width(), 420);
        EXPECT_EQ(b.colour_at(0, 0), pm::CLR_DARKGRAY);
        EXPECT_EQ(b.colour_at(419, 439), pm::CLR_DARKGRAY);
        EXPECT_EQ(b.colour_at(210, 430), c.background);  // above the first line
        // Text of the first line around its baseline 397, none far below the last one.
        EXPECT_GT(count_pels(b, 394, 410, c.text), 50) << c.background;
        // Height 440 puts the last baseline at 55, so rows 1 to 39 leave room for descenders. A
        // seventeenth line, at 55 - 19 = 36, would show up here.
        EXPECT_EQ(count_pels(b, 1, 40, c.text), 0) << c.background;
    }
}

TEST(InformationDialog, PaintsItsAreaAtEverySizeAndCloses) {
    const auto s = berlin();
    pm::RecordingHelp help;
    InformationDialog logic(*s, berlin_texts, help);
    pm::RecordingDialog dialog(resources::information_dialog());
    dialog.open(logic);
    dialog.resize(logic, resources::information_area, 300, 248);
    EXPECT_EQ(dialog.item_bitmap(resources::information_area).width(), 300);
    EXPECT_EQ(dialog.item_bitmap(resources::information_area).height(), 248);
    // Help passes its panel id on as text and leaves the dialog open; only Cancel below ends it.
    dialog.press(logic, resources::information_help_button);
    EXPECT_EQ(help.requested, (std::vector<std::string>{"556"}));
    EXPECT_FALSE(dialog.dismissed());
    dialog.press(logic, pm::DID_CANCEL);
    EXPECT_TRUE(dialog.dismissed());
}

}  // namespace
}  // namespace vespra::shell
