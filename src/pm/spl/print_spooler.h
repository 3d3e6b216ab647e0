// The print system as the program sees it: the list of print queues with their
// description, driver and job properties, the default queue, the page and resolution of
// a queue, and print jobs handed over as PDF documents. The desktop program and the
// command line speak to CUPS (CupsSpooler); tests use RecordingSpooler.
//
// A queue's job properties are its set of default job options (what the user chose for
// that printer), kept as one block: a size, a version that changes when the queue's
// driver changes, the device name (the queue's device URI, 32 characters at most) and the
// options themselves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vespra::pm {

struct JobProperties {
    std::uint32_t version = 0;
    std::string device_name;  // at most 32 characters
    std::vector<std::pair<std::string, std::string>> options;

    // Bytes of the block: the size and version words, 32 bytes of device name, and the
    // options as "name=value" texts each ended by a NUL.
    std::uint32_t size() const;
    friend bool operator==(const JobProperties&, const JobProperties&) = default;
};

struct PrintQueue {
    std::string name;
    std::string description;
    std::string driver;
    bool is_default = false;  // the system's default queue for applications
    JobProperties properties;
};

// The printable page of a queue.
struct PrintPage {
    double width_pt = 595.2756;   // media size, points
    double height_pt = 841.8898;
    double margin_left_pt = 0.0;  // unprintable margins
    double margin_right_pt = 0.0;
    double margin_top_pt = 0.0;
    double margin_bottom_pt = 0.0;
    double x_dpi = 300.0;          // resolution
    double y_dpi = 300.0;
    std::string media;             // the media's name ("iso_a4_210x297mm"); "" unknown
};

struct PrintJob {
    std::string queue;
    std::string title;       // the job's name in the queue
    std::optional<int> copies;  // passed to the queue only when set
    std::vector<std::pair<std::string, std::string>> options;  // job properties to apply
    std::string pdf;         // the document
};

class PrintSpooler {
public:
    virtual ~PrintSpooler() = default;
    // Every queue, or nullopt when the print system cannot be asked.
    virtual std::optional<std::vector<PrintQueue>> queues() = 0;
    // The page of queue `name` (its default media and resolution).
    virtual PrintPage page_of(const std::string& name) = 0;
    // Hands the job to the queue; its job id, or nullopt with the reason in `error`.
    virtual std::optional<int> submit(const PrintJob& job, std::string& error) = 0;
};

// For tests: queues as given, jobs remembered.
class RecordingSpooler final : public PrintSpooler {
public:
    std::optional<std::vector<PrintQueue>> queue_list = std::vector<PrintQueue>{};
    PrintPage page;
    bool refuse_jobs = false;
    std::vector<PrintJob> jobs;

    std::optional<std::vector<PrintQueue>> queues() override { return queue_list; }
    PrintPage page_of(const std::string&) override { return page; }
    std::optional<int> submit(const PrintJob& job, std::string& error) override {
        if (refuse_jobs) {
            error = "refused";
            return std::nullopt;
        }
        jobs.push_back(job);
        return static_cast<int>(jobs.size());
    }
};

// CUPS: the destinations of the local print system (cupsGetDests), their media and
// resolution (cupsCopyDestInfo), jobs sent as PDF documents.
class CupsSpooler final : public PrintSpooler {
public:
    std::optional<std::vector<PrintQueue>> queues() override;
    PrintPage page_of(const std::string& name) override;
    std::optional<int> submit(const PrintJob& job, std::string& error) override;
};

}  // namespace vespra::pm
