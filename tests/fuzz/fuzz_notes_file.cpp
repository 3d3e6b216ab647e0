// A notes file with includes: the input is the notes file MAIN.TXT and also the file
// INC.TXT that its ".im INC.TXT" lines include (and MAIN.TXT may include itself).
#include <cstddef>
#include <cstdint>

#include "catalog/notes_file.h"
#include "fuzz_support.h"

using namespace vespra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::write_input("MAIN.TXT", data, size);
    fuzz::write_input("INC.TXT", data, size);
    const pm::FileSearch files({fuzz::scratch_dir()});
    catalog::read_notes_file(files, "MAIN.TXT");
    return 0;
}
