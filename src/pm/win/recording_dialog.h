// A dialog without a display, for tests: it keeps every control's state by id and lets
// a test act as the user (type into a field, click, select, press a button), calling the
// logic as the window system would.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "pm/win/dialog.h"

namespace vespra::pm {

class RecordingDialog final : public Dialog {
public:
    // `layout` tells the kind of each control; controls not in it are accepted too
    // (treated as entry fields).
    explicit RecordingDialog(DialogTemplate layout = {}, WindowId id = 7001);

    // --- the user ---
    // Opens the dialog: calls logic.init.
    void open(DialogLogic& logic);
    // Replaces the text of field `id` (as typed) and sends `changed`.
    void type(DialogLogic& logic, int id, std::string_view text);
    // Clicks check box or radio button `id` (radio: checks it, unchecks its set), or
    // presses push button `id`.
    void click(DialogLogic& logic, int id);
    // Selects list item `index` and sends `selected`; enter() also sends `entered`.
    void select(DialogLogic& logic, int id, int index);
    void enter(DialogLogic& logic, int id, int index);
    // Sets spin button `id` and sends `changed`.
    void spin(DialogLogic& logic, int id, int value);
    void press(DialogLogic& logic, int id) { logic.command(*this, id); }
    // Bitmap area `id` gets the size `width` x `height` (sends `resized`).
    void resize(DialogLogic& logic, int id, int width, int height) { logic.resized(*this, id, width, height); }
    // Timer `timer_id` ticks once, if it runs (sends `timer`).
    void tick(DialogLogic& logic, int timer_id);

    // --- what the logic did ---
    bool dismissed() const { return dismissed_; }
    int result() const { return result_; }
    int focus() const { return focus_; }
    int text_limit(int id) const;
    bool is_read_only(int id) const;
    const Bitmap& item_bitmap(int id) const;
    const RgbImage& item_image(int id) const;
    std::pair<int, int> spin_limits(int id) const;
    const std::vector<std::string>& spin_texts(int id) const;
    const DialogTemplate& layout() const { return layout_; }
    // The running timers: id -> interval, ms.
    const std::map<int, std::uint32_t>& timers() const { return timers_; }

    // --- Dialog ---
    WindowId window_id() const override { return id_; }
    void set_title(std::string_view text) override { title_ = text; }
    std::string title() const override { return title_; }
    void set_item_text(int id, std::string_view text) override;
    std::string item_text(int id) const override;
    void set_text_limit(int id, int max_chars) override { item(id).limit = max_chars; }
    void set_check(int id, bool on) override { item(id).checked = on; }
    bool is_checked(int id) const override;
    void enable_item(int id, bool on) override { item(id).enabled = on; }
    bool is_enabled(int id) const override;
    void show_item(int id, bool on) override { item(id).shown = on; }
    bool is_shown(int id) const override;
    void set_focus(int id) override { focus_ = id; }
    void set_read_only(int id, bool on) override { item(id).read_only = on; }
    void list_clear(int id) override;
    void list_insert(int id, std::string_view text) override;
    int list_count(int id) const override;
    std::string list_item_text(int id, int index) const override;
    void list_select(int id, int index) override;
    int list_selection(int id) const override;
    void spin_set_limits(int id, int low, int high) override;
    void spin_set_texts(int id, const std::vector<std::string>& texts) override;
    void spin_set_value(int id, int value) override;
    int spin_value(int id) const override;
    void set_item_bitmap(int id, const Bitmap& bitmap) override { item(id).bitmap = bitmap; }
    void set_item_image(int id, const RgbImage& image) override { item(id).image = image; }
    void start_timer(int timer_id, std::uint32_t interval_ms) override { timers_[timer_id] = interval_ms; }
    void stop_timer(int timer_id) override { timers_.erase(timer_id); }
    void dismiss(int result) override;

private:
    struct Item {
        std::string text;
        int limit = 0;
        bool checked = false;
        bool enabled = true;
        bool shown = true;
        bool read_only = false;
        std::vector<std::string> list;
        int selection = -1;
        int spin_low = 0;
        int spin_high = 0;
        std::vector<std::string> spin_texts;
        int spin_value = 0;
        Bitmap bitmap;
        RgbImage image;
    };
    Item& item(int id) { return items_[id]; }
    const Item* find(int id) const;

    DialogTemplate layout_;
    WindowId id_;
    std::string title_;
    std::map<int, Item> items_;
    std::map<int, std::uint32_t> timers_;
    int focus_ = 0;
    bool dismissed_ = false;
    int result_ = 0;
};

}  // namespace vespra::pm
