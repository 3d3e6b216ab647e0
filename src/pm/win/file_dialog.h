// The file dialog as the program's logic sees it: asks the user where to save a file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vespra::pm {

struct FileType {
    std::string description;  // "PDF document"
    std::string pattern;      // "*.pdf"
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The path the user chose to save to (starting from `suggested`), or none on Cancel.
    virtual std::optional<std::filesystem::path> ask_save_path(std::string_view title,
                                                               const std::filesystem::path& suggested,
                                                               const std::vector<FileType>& types) = 0;
};

// Answers with `answer` and remembers what was asked.
class RecordingFileDialogs final : public FileDialogs {
public:
    std::optional<std::filesystem::path> answer;
    std::vector<std::string> titles;
    std::optional<std::filesystem::path> ask_save_path(std::string_view title, const std::filesystem::path&,
                                                       const std::vector<FileType>&) override {
        titles.emplace_back(title);
        return answer;
    }
};

}  // namespace vespra::pm
