#include "pm/spl/print_spooler.h"

#include <cups/cups.h>

#include <cstring>
#include <string_view>

namespace vespra::pm {
namespace {

// Options of a destination that describe the printer rather than a job.
bool is_job_option(std::string_view name) {
    return !(name.starts_with("printer-") || name.starts_with("marker-") || name == "device-uri" ||
             name == "auth-info-required" || name == "copies");
}

std::string option_of(const cups_dest_t& dest, const char* name) {
    const char* value = cupsGetOption(name, dest.num_options, dest.options);
    return value != nullptr ? value : "";
}

// A version word that changes with the driver: a hash of its name.
std::uint32_t driver_version(std::string_view driver) {
    std::uint32_t h = 2166136261u;
    for (const char c : driver) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

}  // namespace

std::uint32_t JobProperties::size() const {
    std::size_t bytes = 4 + 4 + 32;
    for (const auto& [name, value] : options) bytes += name.size() + 1 + value.size() + 1;
    return static_cast<std::uint32_t>(bytes);
}

std::optional<std::vector<PrintQueue>> CupsSpooler::queues() {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    if (count < 0) return std::nullopt;
    if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE &&
        cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
        cupsFreeDests(count, dests);
        return std::nullopt;
    }
    std::vector<PrintQueue> out;
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& d = dests[i];
        if (d.instance != nullptr) continue;  // instances are option sets of a queue shown once
        PrintQueue q;
        q.name = d.name;
        q.description = option_of(d, "printer-info");
        q.driver = option_of(d, "printer-make-and-model");
        q.is_default = d.is_default != 0;
        q.properties.version = driver_version(q.driver);
        q.properties.device_name = option_of(d, "device-uri").substr(0, 32);
        for (int k = 0; k < d.num_options; ++k) {
            const std::string_view name = d.options[k].name;
            if (is_job_option(name)) q.properties.options.emplace_back(d.options[k].name, d.options[k].value);
        }
        out.push_back(std::move(q));
    }
    cupsFreeDests(count, dests);
    return out;
}

PrintPage CupsSpooler::page_of(const std::string& name) {
    PrintPage page;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
    if (dest == nullptr) return page;
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    if (info != nullptr) {
        cups_size_t size;
        if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size)) {
            // Sizes in hundredths of millimetres.
            const double pt = 72.0 / 2540.0;
            page.width_pt = size.width * pt;
            page.height_pt = size.length * pt;
            page.margin_left_pt = size.left * pt;
            page.margin_right_pt = size.right * pt;
            page.margin_top_pt = size.top * pt;
            page.margin_bottom_pt = size.bottom * pt;
            page.media = size.media;
        }
        if (ipp_attribute_t* res = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
            ipp_res_t units;
            int y = 0;
            const int x = ippGetResolution(res, 0, &y, &units);
            if (x > 0 && y > 0) {
                const double per_inch = units == IPP_RES_PER_CM ? 2.54 : 1.0;
                page.x_dpi = x * per_inch;
                page.y_dpi = y * per_inch;
            }
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return page;
}

std::optional<int> CupsSpooler::submit(const PrintJob& job, std::string& error) {
    int num_options = 0;
    cups_option_t* options = nullptr;
    for (const auto& [name, value] : job.options)
        num_options = cupsAddOption(name.c_str(), value.c_str(), num_options, &options);
    if (job.copies) num_options = cupsAddIntegerOption("copies", *job.copies, num_options, &options);
    const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, job.queue.c_str(), job.title.c_str(), num_options, options);
    cupsFreeOptions(num_options, options);
    if (id == 0) {
        error = cupsLastErrorString();
        return std::nullopt;
    }
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, job.queue.c_str(), id, job.title.c_str(), CUPS_FORMAT_PDF, 1) !=
            HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, job.pdf.data(), job.pdf.size()) != HTTP_STATUS_CONTINUE ||
        cupsFinishDocument(CUPS_HTTP_DEFAULT, job.queue.c_str()) != IPP_STATUS_OK) {
        error = cupsLastErrorString();
        cupsCancelJob(job.queue.c_str(), id);
        return std::nullopt;
    }
    return id;
}

}  // namespace vespra::pm
