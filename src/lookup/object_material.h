// What the buttons of the object windows open (the identification window, the
// constellation selection, the help links of object panels): the photo viewer, the notes
// list, the notes editor, the object's descriptive text in the help window, and the
// identification options. The desktop program implements it with its dialogs and help
// window; tests record the calls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vespra::lookup {

class ObjectMaterial {
public:
    virtual ~ObjectMaterial() = default;
    // The photo viewer (dialog 166) on `file_name` ("NGC1976.BMP") titled `title`.
    virtual void show_photo(std::string_view file_name, std::string_view title) = 0;
    // The notes list (dialog 168) on `file_name` ("NGC1976.TXT").
    virtual void show_notes(std::string_view file_name) = 0;
    // Starts the notes editor on `file_name` (the program does not wait for it).
    virtual void edit_notes(std::string_view file_name) = 0;
    // True when the help library (the object panels) is available.
    virtual bool help_available() const = 0;
    // Shows the help panel named `key` ("Ori", "NGC1976").
    virtual void show_text(std::string_view key) = 0;
    // Asks the main window to open the identification options (command 830).
    virtual void open_identify_options() = 0;
    // The help panel of a dialog (its Help button).
    virtual void show_help(int panel) = 0;
};

// Records what was asked, for tests.
class RecordingObjectMaterial final : public ObjectMaterial {
public:
    void show_photo(std::string_view file_name, std::string_view title) override {
        calls.push_back("photo " + std::string(file_name) + " " + std::string(title));
    }
    void show_notes(std::string_view file_name) override { calls.push_back("notes " + std::string(file_name)); }
    void edit_notes(std::string_view file_name) override { calls.push_back("edit " + std::string(file_name)); }
    bool help_available() const override { return help; }
    void show_text(std::string_view key) override { calls.push_back("text " + std::string(key)); }
    void open_identify_options() override { calls.push_back("options"); }
    void show_help(int panel) override { calls.push_back("help " + std::to_string(panel)); }

    bool help = true;
    std::vector<std::string> calls;
};

}  // namespace vespra::lookup
