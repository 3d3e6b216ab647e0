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
    // The existing file the user chose to open, starting in `directory` and showing the
    // files of `types`; `accept_label` names the button that takes the file. None on Cancel.
    virtual std::optional<std::filesystem::path> ask_open_path(std::string_view title,
                                                               const std::filesystem::path& directory,
                                                               const std::vector<FileType>& types,
                                                               std::string_view accept_label) = 0;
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
    // What ask_open_path answers, and the directories it started in.
    std::optional<std::filesystem::path> open_answer;
    std::vector<std::filesystem::path> open_directories;
    std::optional<std::filesystem::path> ask_open_path(std::string_view title, const std::filesystem::path& directory,
                                                       const std::vector<FileType>&, std::string_view) override {
        titles.emplace_back(title);
        open_directories.push_back(directory);
        return open_answer;
    }
};

}  // namespace vespra::pm
