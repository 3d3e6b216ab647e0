// A settings dialog under test: the program state, the recording fakes of every window
// service, and the recording dialog built from the dialog's own layout.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pm/win/recording_dialog.h"
#include "pm/win/window_services.h"
#include "resources/string_table.h"
#include "shell/program_state.h"

namespace vespra::shell::testing {

// Runs dialogs on RecordingDialogs: `script` acts as the user on each modal dialog.
class RecordingDialogRunner final : public pm::DialogRunner {
public:
    std::function<void(pm::RecordingDialog&, pm::DialogLogic&)> script;
    std::vector<int> opened;      // template ids, modal and modeless
    std::vector<pm::WindowId> closed;
    bool fail = false;
    pm::WindowId next_window = 7100;

    int run_modal(const pm::DialogTemplate& layout, pm::DialogLogic& logic, pm::WindowId) override {
        opened.push_back(layout.id);
        if (fail) return pm::DID_ERROR;
        pm::RecordingDialog dialog(layout);
        dialog.open(logic);
        if (script) script(dialog, logic);
        return dialog.dismissed() ? dialog.result() : pm::DID_ERROR;
    }
    pm::WindowId open_modeless(const pm::DialogTemplate& layout, pm::DialogLogic& logic, pm::WindowId) override {
        opened.push_back(layout.id);
        if (fail) return 0;
        modeless = std::make_unique<pm::RecordingDialog>(layout, next_window);
        modeless->open(logic);
        return next_window++;
    }
    void close_modeless(pm::WindowId dialog) override { closed.push_back(dialog); }
    std::unique_ptr<pm::RecordingDialog> modeless;
};

struct DialogServices {
    ProgramState state;
    pm::RecordingMessageBoxes messages;
    pm::RecordingTones tones;
    pm::RecordingMenu menu;
    pm::RecordingCommandPoster commands;
    pm::RecordingTimers timers;
    RecordingDialogRunner runner;
    pm::RecordingHelp help;
    pm::WindowServices services{messages, tones, menu, commands, timers, runner, help};

    // Nothing was shown and no tone sounded.
    void expect_quiet(const std::string& where = {}) const {
        EXPECT_TRUE(messages.shown.empty()) << where;
        EXPECT_TRUE(tones.played.empty()) << where;
    }
    // Exactly one field refusal: note tone, string `string_id` in a box titled with the
    // dialog's title (moveable, exclamation icon), the field focused, the dialog open.
    void expect_refused(const pm::RecordingDialog& dialog, int field, int string_id,
                        const std::string& where = {}) const {
        ASSERT_EQ(messages.shown.size(), 1u) << where;
        const auto& box = messages.shown.front();
        EXPECT_EQ(box.string_id, 0) << where;
        EXPECT_EQ(box.text, resources::load_string(string_id)) << where;
        EXPECT_EQ(box.title, dialog.title()) << where;
        EXPECT_EQ(box.style, pm::MB_FIELD_REFUSED) << where;
        EXPECT_EQ(box.owner, dialog.window_id()) << where;
        EXPECT_EQ(tones.alarms(), std::vector<pm::Tone>{pm::Tone::note}) << where;
        EXPECT_EQ(dialog.focus(), field) << where;
        EXPECT_FALSE(dialog.dismissed()) << where;
    }
    // Exactly one numbered message with the error tone flag.
    void expect_message(int string_id, std::uint32_t style, const std::string& where = {}) const {
        ASSERT_EQ(messages.shown.size(), 1u) << where;
        EXPECT_EQ(messages.shown.front().string_id, string_id) << where;
        EXPECT_EQ(messages.shown.front().style, style) << where;
        EXPECT_TRUE(messages.shown.front().tone) << where;
    }
    void clear() {
        messages.shown.clear();
        tones.played.clear();
    }
};

}  // namespace vespra::shell::testing
