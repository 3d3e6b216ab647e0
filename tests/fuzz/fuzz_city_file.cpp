// The city list VESPRA.CTY: read, each entry split into its fields and its place texts
// read, and the catalogue check of the file.
#include <cstddef>
#include <cstdint>

#include "catalog/catalogue_check.h"
#include "catalog/city_file.h"
#include "fuzz_support.h"
#include "pm/win/message_box.h"

using namespace vespra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzz::write_input("VESPRA.CTY", data, size);
    pm::RecordingMessageBoxes messages;
    const catalog::CityList list = catalog::read_city_file(path, messages);
    for (const std::string& entry : list.entries) {
        const catalog::CityFields f = catalog::select_city(entry);
        for (const std::string* text : {&f.time_lag_text, &f.longitude_text, &f.latitude_text}) {
            const catalog::PlaceText p = catalog::parse_place_text(*text);
            if (p.valid) (void)p.value();
        }
    }
    catalog::check_city_file(pm::FileSearch({fuzz::scratch_dir()}));
    return 0;
}
