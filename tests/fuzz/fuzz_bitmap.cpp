// The platform bitmap reader ("BM" and "BA" files, 12-byte and extended headers) that
// reads the photos.
#include <cstddef>
#include <cstdint>

#include "pm/gpi/bmp_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vespra::pm::BmpReadResult r = vespra::pm::decode_bmp({data, size});
    if (r.error == vespra::pm::BmpError::none && r.image.pixels.size() != static_cast<std::size_t>(r.image.width) *
                                                                            static_cast<std::size_t>(r.image.height))
        __builtin_trap();
    return 0;
}
