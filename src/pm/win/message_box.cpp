#include "pm/win/message_box.h"

#include <cstdio>

#include "resources/string_table.h"

namespace vespra::pm {

int StderrMessageBoxes::show_message(WindowId, int string_id, std::uint32_t, bool) {
    const char* text = resources::load_string(string_id);
    if (text == nullptr) {
        std::fprintf(stderr, "vespra: %s [message 230, for %d]\n",
                     resources::load_string(230), string_id);
        return MBID_ERROR;
    }
    std::fprintf(stderr, "vespra: %s [message %d]\n", text, string_id);
    return MBID_OK;
}

int RecordingMessageBoxes::show_message(WindowId owner, int string_id, std::uint32_t style,
                                        bool tone) {
    shown.push_back({owner, string_id, style, tone});
    return resources::load_string(string_id) == nullptr ? MBID_ERROR : answer;
}

std::vector<int> RecordingMessageBoxes::ids() const {
    std::vector<int> out;
    out.reserve(shown.size());
    for (const Shown& s : shown) out.push_back(s.string_id);
    return out;
}

}  // namespace vespra::pm
