// The clipboard and the save-file dialog on Qt.
#pragma once

#include "pm/win/clipboard.h"
#include "pm/win/file_dialog.h"

// Declared outside the namespaces, since inside them it would be a different class from Qt's
// QWidget.
class QWidget;

namespace vespra::pm::qt {

class QtClipboard final : public Clipboard {
public:
    // Returns false, with the clipboard unchanged, for a picture without width or height or when
    // Qt gives no clipboard.
    bool set_image(const RgbImage& picture) override;
};

class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}
    std::optional<std::filesystem::path> ask_save_path(std::string_view title, const std::filesystem::path& suggested,
                                                       const std::vector<FileType>& types) override;
    std::optional<std::filesystem::path> ask_open_path(std::string_view title, const std::filesystem::path& directory,
                                                       const std::vector<FileType>& types,
                                                       std::string_view accept_label) override;

private:
    // Not owned: it must stay alive while dialogs are asked for; null gives dialogs without a
    // parent.
    QWidget* parent_;
};

}  // namespace vespra::pm::qt
