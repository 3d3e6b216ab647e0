// The national constellation names VESPRA.CON, and the same text as a names file and a
// reference list (the line readers shared with the catalogues).
#include <cstddef>
#include <cstdint>

#include "catalog/catalogue_check.h"
#include "catalog/companion_files.h"
#include "catalog/national_names.h"
#include "fuzz_support.h"

using namespace vespra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzz::write_input("VESPRA.CON", data, size);
    for (int n : {-1, 0, 1, 2, 44, 87, 88, 89}) catalog::read_national_name(path, n);
    for (std::uint32_t n : {1u, 3u, 200u, 65535u}) catalog::read_name_line(path, n);
    for (const char* key : {"NGC224", "BS2491", "S12345", "M"}) catalog::in_reference_list(path, key);
    catalog::check_national_names(pm::FileSearch({fuzz::scratch_dir()}));
    return 0;
}
