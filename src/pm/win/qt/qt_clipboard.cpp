/*
 * Puts a picture on the system clipboard and asks the user for file names with Qt's dialogs. Both
 * file questions join the given types into one Qt filter string and return nothing when the user
 * cancels. They wait until the user has answered, so the caller is held meanwhile.
 */
#include "pm/win/qt/qt_clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QStringList>

namespace vespra::pm::qt {

bool QtClipboard::set_image(const RgbImage& picture) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A picture without width or height is refused before an image is made, and the clipboard
    // keeps what it had.
    if (clipboard == nullptr || picture.width <= 0 || picture.height <= 0) return false;
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        // Picture rows run bottom to top, image rows top to bottom.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(picture.height - 1 - y));
        for (int x = 0; x < picture.width; ++x) {
            const Rgb c = picture.at(x, y);
            row[x] = qRgb(c.r, c.g, c.b);
        }
    }
    clipboard->setImage(image);
    return true;
}

std::optional<std::filesystem::path> QtFileDialogs::ask_save_path(std::string_view title,
                                                                  const std::filesystem::path& suggested,
                                                                  const std::vector<FileType>& types) {
    // Two types give for example "Bitmap (*.bmp);;Text (*.txt)", where Qt offers one filter for
    // each part between the double semicolons.
    QStringList filters;
    for (const FileType& t : types)
        filters << QString::fromStdString(t.description + " (" + t.pattern + ")");
    const QString chosen =
        QFileDialog::getSaveFileName(parent_, QString::fromUtf8(title.data(), static_cast<int>(title.size())),
                                     QString::fromStdString(suggested.string()), filters.join(";;"));
    if (chosen.isEmpty()) return std::nullopt;
    return std::filesystem::path(chosen.toStdString());
}

std::optional<std::filesystem::path> QtFileDialogs::ask_open_path(std::string_view title,
                                                                  const std::filesystem::path& directory,
                                                                  const std::vector<FileType>& types,
                                                                  std::string_view accept_label) {
    QStringList filters;
    for (const FileType& t : types)
        filters << QString::fromStdString(t.description + " (" + t.pattern + ")");
    // The dialog is built step by step because the static getOpenFileName has no parameter for the
    // label of the accept button.
    QFileDialog dialog(parent_, QString::fromUtf8(title.data(), static_cast<int>(title.size())),
                       QString::fromStdString(directory.string()), filters.join(";;"));
    // ExistingFile admits a single file that exists, so the front entry below is the whole choice.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::Accept,
                        QString::fromUtf8(accept_label.data(), static_cast<int>(accept_label.size())));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

}  // namespace vespra::pm::qt
