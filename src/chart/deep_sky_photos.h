// The photo files of deep-sky objects on one chart: a drawn object is boxed when a photo
// file named after its key (key + ".BMP", e.g. "NGC224.BMP", "Mel20.BMP") can be opened.
//
// A chart draws thousands of objects, and the file search matches names without regard to
// case by listing its directories; so the phase lists the photo files of the search's
// directories once per pass and only opens the files whose names are listed. A photo
// added or removed during a pass takes effect on the next one.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "catalog/deep_sky_catalog.h"
#include "pm/dos/file_search.h"

namespace vespra::chart {

class DeepSkyPhotoIndex {
public:
    // Lists the ".BMP" files (any case) of the search's directories; the first directory
    // holding a name wins, as in the search.
    explicit DeepSkyPhotoIndex(const pm::FileSearch& files);

    // True when the photo file of the object exists and can be opened for reading.
    bool has_photo(const catalog::DeepSkyRecord& record) const;

    // Number of photo files listed.
    std::size_t size() const { return photos_.size(); }

private:
    // Upper-cased file name -> path.
    std::unordered_map<std::string, std::filesystem::path> photos_;
};

}  // namespace vespra::chart
