/*
 * Simulates a dialog in memory, so that DialogLogic can run without a window system. The
 * constructor turns the layout into one Item per control id, and both sides work on these items:
 * the user methods change them and then call the logic, which reads and changes them through the
 * Dialog interface. State is changed before the event is sent, so the logic sees the new value.
 * Setters create a missing item, while getters go through find() and answer with a default.
 */
#include "pm/win/recording_dialog.h"

#include <algorithm>
#include <utility>

namespace vespra::pm {

namespace {
// Getters that return references hand these out for unknown ids, so that the reference outlives
// the call.
const Bitmap empty_bitmap;
const RgbImage empty_image;
const std::vector<std::string> no_texts;
}  // namespace

// The title is read from layout_, since the parameter has been moved from by then. This relies on
// layout_ being declared before title_.
RecordingDialog::RecordingDialog(DialogTemplate layout, WindowId id)
    : layout_(std::move(layout)), id_(id), title_(layout_.title) {
    for (const ControlTemplate& c : layout_.controls) {
        // Id 0 is shared by controls that nobody addresses, such as labels, and would merge them
        // into one item.
        if (c.id == 0) continue;
        Item& it = items_[c.id];
        it.text = c.text;
        it.limit = c.limit;
        // For a spin button the template's limit is the lower bound, not a text length, and the
        // starting value.
        if (c.kind == ControlKind::spin_button) {
            it.spin_low = c.limit;
            it.spin_high = c.limit_high;
            it.spin_value = c.limit;
        }
        if (c.kind == ControlKind::read_only_entry) it.read_only = true;
    }
}

void RecordingDialog::open(DialogLogic& logic) { logic.init(*this); }

// Cuts the text as a limited field would: with limit 2, "123" is stored as "12". A limit of 0
// means none. Text set by the logic through set_item_text is not cut.
void RecordingDialog::type(DialogLogic& logic, int id, std::string_view text) {
    Item& it = item(id);
    it.text = text;
    if (it.limit > 0 && it.text.size() > static_cast<std::size_t>(it.limit))
        it.text.resize(static_cast<std::size_t>(it.limit));
    logic.control(*this, id, ControlEvent::changed);
}

// An id missing from the layout counts as a push button and goes to command(). A check box gets
// its event without a change of its mark here; the mark changes when the logic calls set_check.
void RecordingDialog::click(DialogLogic& logic, int id) {
    const ControlTemplate* c = layout_.control(id);
    const ControlKind kind = c != nullptr ? c->kind : ControlKind::push_button;
    switch (kind) {
    case ControlKind::check_box:
        logic.control(*this, id, ControlEvent::clicked);
        return;
    case ControlKind::radio_button:
        // A set is the radio buttons that share both group and radio_set. Here c cannot be null,
        // because a missing control has been given the push button kind.
        for (const ControlTemplate& other : layout_.controls)
            if (other.kind == ControlKind::radio_button && other.group == c->group &&
                other.radio_set == c->radio_set)
                item(other.id).checked = other.id == id;
        logic.control(*this, id, ControlEvent::clicked);
        return;
    default:
        logic.command(*this, id);
        return;
    }
}

// The event is sent even if the index is out of range; the logic then finds selection -1.
void RecordingDialog::select(DialogLogic& logic, int id, int index) {
    list_select(id, index);
    logic.control(*this, id, ControlEvent::selected);
}

void RecordingDialog::enter(DialogLogic& logic, int id, int index) {
    select(logic, id, index);
    logic.control(*this, id, ControlEvent::entered);
}

void RecordingDialog::spin(DialogLogic& logic, int id, int value) {
    spin_set_value(id, value);
    logic.control(*this, id, ControlEvent::changed);
}

// Looks up without inserting, unlike item(), so that const getters leave the map unchanged.
const RecordingDialog::Item* RecordingDialog::find(int id) const {
    const auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
}

int RecordingDialog::text_limit(int id) const {
    const Item* it = find(id);
    return it != nullptr ? it->limit : 0;
}

bool RecordingDialog::is_read_only(int id) const {
    const Item* it = find(id);
    return it != nullptr && it->read_only;
}

const Bitmap& RecordingDialog::item_bitmap(int id) const {
    const Item* it = find(id);
    return it != nullptr ? it->bitmap : empty_bitmap;
}

const RgbImage& RecordingDialog::item_image(int id) const {
    const Item* it = find(id);
    return it != nullptr ? it->image : empty_image;
}

std::pair<int, int> RecordingDialog::spin_limits(int id) const {
    const Item* it = find(id);
    return it != nullptr ? std::pair{it->spin_low, it->spin_high} : std::pair{0, 0};
}

const std::vector<std::string>& RecordingDialog::spin_texts(int id) const {
    const Item* it = find(id);
    return it != nullptr ? it->spin_texts : no_texts;
}

void RecordingDialog::set_item_text(int id, std::string_view text) {
    Item& it = item(id);
    it.text = text;
}

std::string RecordingDialog::item_text(int id) const {
    const Item* it = find(id);
    return it != nullptr ? it->text : std::string();
}

bool RecordingDialog::is_checked(int id) const {
    const Item* it = find(id);
    return it != nullptr && it->checked;
}

// Unknown ids count as enabled, matching the default of a new Item; is_shown does the same.
bool RecordingDialog::is_enabled(int id) const {
    const Item* it = find(id);
    return it == nullptr || it->enabled;
}

bool RecordingDialog::is_shown(int id) const {
    const Item* it = find(id);
    return it == nullptr || it->shown;
}

void RecordingDialog::list_clear(int id) {
    Item& it = item(id);
    it.list.clear();
    it.selection = -1;
}

void RecordingDialog::list_insert(int id, std::string_view text) { item(id).list.emplace_back(text); }

int RecordingDialog::list_count(int id) const {
    const Item* it = find(id);
    return it != nullptr ? static_cast<int>(it->list.size()) : 0;
}

std::string RecordingDialog::list_item_text(int id, int index) const {
    const Item* it = find(id);
    if (it == nullptr || index < 0 || index >= static_cast<int>(it->list.size())) return {};
    return it->list[static_cast<std::size_t>(index)];
}

// An index outside the list clears the selection: with three entries, 3 becomes -1.
void RecordingDialog::list_select(int id, int index) {
    Item& it = item(id);
    it.selection = index >= 0 && index < static_cast<int>(it.list.size()) ? index : -1;
}

int RecordingDialog::list_selection(int id) const {
    const Item* it = find(id);
    return it != nullptr ? it->selection : -1;
}

void RecordingDialog::spin_set_limits(int id, int low, int high) {
    Item& it = item(id);
    it.spin_low = low;
    it.spin_high = high;
    it.spin_texts.clear();
    // std::clamp is undefined when its upper bound is below the lower one, hence the max. Limits 5
    // and 3 with value 9 give 5.
    it.spin_value = std::clamp(it.spin_value, low, std::max(low, high));
}

// The value becomes an index into the texts, so the new range must be set before clamping: three
// texts give 0 to 2, and an old value of 7 becomes 2. An empty list leaves the range 0 to 0.
void RecordingDialog::spin_set_texts(int id, const std::vector<std::string>& texts) {
    Item& it = item(id);
    it.spin_texts = texts;
    it.spin_low = 0;
    it.spin_high = texts.empty() ? 0 : static_cast<int>(texts.size()) - 1;
    it.spin_value = std::clamp(it.spin_value, it.spin_low, it.spin_high);
}

void RecordingDialog::spin_set_value(int id, int value) {
    Item& it = item(id);
    it.spin_value = std::clamp(value, it.spin_low, std::max(it.spin_low, it.spin_high));
}

int RecordingDialog::spin_value(int id) const {
    const Item* it = find(id);
    return it != nullptr ? it->spin_value : 0;
}

void RecordingDialog::tick(DialogLogic& logic, int timer_id) {
    if (timers_.count(timer_id) != 0) logic.timer(*this, timer_id);
}

// Records the result but blocks nothing except ticks: later user calls still reach the logic. A
// second dismissal overwrites the first result.
void RecordingDialog::dismiss(int result) {
    timers_.clear();  // a closed dialog's timers end with it
    dismissed_ = true;
    result_ = result;
}

}  // namespace vespra::pm
