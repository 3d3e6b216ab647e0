/*
 * Builds a map of photo files in the constructor and answers lookups from it, a hit counting only
 * once the file opens. Both sides pass names through the same upper-casing, so the two must change
 * together.
 */
#include "chart/deep_sky_photos.h"

#include <cctype>
#include <cstdio>
#include <system_error>

#include "catalog/notes_file.h"
#include "catalog/object_key.h"

namespace vespra::chart {

namespace {

std::string upper_case(std::string text) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which bytes above 127 can be.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool ends_with_bmp(const std::string& upper_name) {
    // Expects an upper-cased name; a bare ".BMP" has size 4 and is rejected.
    return upper_name.size() > 4 && upper_name.compare(upper_name.size() - 4, 4, ".BMP") == 0;
}

}  // namespace

DeepSkyPhotoIndex::DeepSkyPhotoIndex(const pm::FileSearch& files) {
    for (const std::filesystem::path& directory : files.directories()) {
        std::error_code error;
        std::filesystem::directory_iterator it(directory, error);
        // An unreadable directory is skipped and the remaining ones are still listed.
        if (error) continue;
        for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
            if (error) break;
            std::error_code type_error;
            if (!it->is_regular_file(type_error)) continue;
            std::string name = upper_case(it->path().filename().string());
            if (!ends_with_bmp(name)) continue;
            // The first directory holding a name wins.
            photos_.try_emplace(std::move(name), it->path());
        }
    }
}

bool DeepSkyPhotoIndex::has_photo(const catalog::DeepSkyRecord& record) const {
    if (photos_.empty()) return false;
    const std::string key = catalog::deep_sky_key(record);
    if (key.empty()) return false;
    // "Mel20.BMP" becomes "MEL20.BMP", the form stored as the map key.
    const auto found = photos_.find(upper_case(catalog::photo_file_name(key)));
    if (found == photos_.end()) return false;
    std::FILE* file = pm::open_regular_file(found->second);
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

}  // namespace vespra::chart
