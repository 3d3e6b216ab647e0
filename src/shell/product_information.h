// The product-information window (dialog 26) with the program's logo, the start-up logo
// (shown once the window exists, for the desktop's logo display time) and the README
// display (dialog 20) that its "What's new" button opens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pm/dos/file_search.h"
#include "pm/prf/profile.h"
#include "pm/win/dialog.h"
#include "pm/win/pictures.h"

namespace vespra::shell {

// The user profile's entries of the start-up logo.
inline constexpr std::string_view logo_time_application = "PM_ControlPanel";
inline constexpr std::string_view logo_time_key = "LogoDisplayTime";
inline constexpr std::string_view logo_marker_application = "VESPRA";
inline constexpr std::string_view logo_marker_key = "LogoSeen";

// The start-up logo: reads the desktop's logo display time (milliseconds; -1 when the
// user profile has none) and the program's marker. When the marker is absent it is
// written with "0", and a display time of 0 becomes -1 (shown until dismissed) for this
// first start. Returns the display time to show the logo with, or nothing when the logo
// is not shown (a display time of 0 once the marker exists, unless `profile_missing`:
// a start without a settings profile always shows it).
std::optional<int> startup_logo_time(pm::Profile& user_profile, bool profile_missing);

// Dialog 26. With a display time above 0 it closes by itself after that time (timer 123)
// unless "What's new" was pressed; otherwise it stays until closed.
class ProductInformationDialog final : public pm::DialogLogic {
public:
    static constexpr int timer_close = 123;
    static constexpr int logo_picture = 29;

    ProductInformationDialog(const pm::FileSearch& files, pm::Pictures& pictures, pm::DialogRunner& dialogs,
                             int display_time_ms, std::string version);

    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void resized(pm::Dialog& dialog, int id, int width, int height) override;
    void timer(pm::Dialog& dialog, int timer_id) override;

private:
    const pm::FileSearch& files_;
    pm::Pictures& pictures_;
    pm::DialogRunner& dialogs_;
    int display_time_ms_;
    std::string version_;
};

// Dialog 20: the lines of README.TXT (comments skipped, includes followed as in notes
// files) in a list; a double click on a line or Cancel closes it. The dialog keeps its
// own title.
class ReadmeDialog final : public pm::DialogLogic {
public:
    static constexpr std::string_view file_name = "README.TXT";
    explicit ReadmeDialog(const pm::FileSearch& files) : files_(files) {}

    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;

private:
    const pm::FileSearch& files_;
};

// Shows dialog 26 modally (command 25: display time -1; start-up: the logo time).
int show_product_information(pm::DialogRunner& dialogs, pm::WindowId owner, const pm::FileSearch& files,
                             pm::Pictures& pictures, int display_time_ms, std::string version);

}  // namespace vespra::shell
