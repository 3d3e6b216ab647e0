/*
 * Lists CUPS print queues, reads a queue's page and resolution, and sends PDF jobs, through a
 * client library opened at run time. The three CupsSpooler methods call cups(), which loads the
 * library on first use, and give up early when `loaded` is false. Nothing else is shared between
 * calls: each method asks CUPS afresh, copies what it needs into the program's own types and frees
 * what the library allocated for it before it returns.
 */
#include "pm/spl/print_spooler.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <cstring>
#include <string_view>

namespace vespra::pm {
namespace {

// The print system's client library, loaded when printing is first asked for (so that
// the program starts without it). Each entry is the library's function of that name.
struct CupsLibrary {
    // decltype takes each signature from the CUPS header without using the function itself, so
    // these members create no link-time need for libcups.
    decltype(&::cupsGetDests2) cupsGetDests2 = nullptr;
    decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
    decltype(&::cupsLastError) cupsLastError = nullptr;
    decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
    decltype(&::cupsGetOption) cupsGetOption = nullptr;
    decltype(&::cupsGetNamedDest) cupsGetNamedDest = nullptr;
    decltype(&::cupsCopyDestInfo) cupsCopyDestInfo = nullptr;
    decltype(&::cupsGetDestMediaDefault) cupsGetDestMediaDefault = nullptr;
    decltype(&::cupsFindDestDefault) cupsFindDestDefault = nullptr;
    decltype(&::ippGetResolution) ippGetResolution = nullptr;
    decltype(&::cupsFreeDestInfo) cupsFreeDestInfo = nullptr;
    decltype(&::cupsAddOption) cupsAddOption = nullptr;
    decltype(&::cupsAddIntegerOption) cupsAddIntegerOption = nullptr;
    decltype(&::cupsFreeOptions) cupsFreeOptions = nullptr;
    decltype(&::cupsCreateJob) cupsCreateJob = nullptr;
    decltype(&::cupsStartDocument) cupsStartDocument = nullptr;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
    decltype(&::cupsFinishDocument) cupsFinishDocument = nullptr;
    decltype(&::cupsCancelJob) cupsCancelJob = nullptr;
    // Set only when every pointer above was found. When it is false some of them may be null, so
    // it must be tested before any call through them.
    bool loaded = false;
};

template <typename F>
bool resolve(void* handle, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(handle, name));
    return function != nullptr;
}

// The library, loaded once for the process (it is never unloaded); `loaded` is false when
// this machine has no CUPS client library.
const CupsLibrary& cups() {
    // Initialised once, even if several threads arrive together. A failed attempt is kept too, so
    // a library installed later is noticed only after a restart.
    static const CupsLibrary library = [] {
        CupsLibrary l;
        void* h = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (h == nullptr) return l;
        // The chain stops at the first name that is not found, so a library lacking one function
        // counts as not loaded. A new pointer in the struct needs its own resolve here.
        l.loaded = resolve(h, "cupsGetDests2", l.cupsGetDests2) && resolve(h, "cupsFreeDests", l.cupsFreeDests) &&
                   resolve(h, "cupsLastError", l.cupsLastError) &&
                   resolve(h, "cupsLastErrorString", l.cupsLastErrorString) &&
                   resolve(h, "cupsGetOption", l.cupsGetOption) && resolve(h, "cupsGetNamedDest", l.cupsGetNamedDest) &&
                   resolve(h, "cupsCopyDestInfo", l.cupsCopyDestInfo) &&
                   resolve(h, "cupsGetDestMediaDefault", l.cupsGetDestMediaDefault) &&
                   resolve(h, "cupsFindDestDefault", l.cupsFindDestDefault) &&
                   resolve(h, "ippGetResolution", l.ippGetResolution) &&
                   resolve(h, "cupsFreeDestInfo", l.cupsFreeDestInfo) && resolve(h, "cupsAddOption", l.cupsAddOption) &&
                   resolve(h, "cupsAddIntegerOption", l.cupsAddIntegerOption) &&
                   resolve(h, "cupsFreeOptions", l.cupsFreeOptions) && resolve(h, "cupsCreateJob", l.cupsCreateJob) &&
                   resolve(h, "cupsStartDocument", l.cupsStartDocument) &&
                   resolve(h, "cupsWriteRequestData", l.cupsWriteRequestData) &&
                   resolve(h, "cupsFinishDocument", l.cupsFinishDocument) &&
                   resolve(h, "cupsCancelJob", l.cupsCancelJob);
        return l;
    }();
    return library;
}

// Options of a destination that describe the printer rather than a job.
bool is_job_option(std::string_view name) {
    // "printer-info" is dropped while "media" or "sides" stays. "copies" is left out of the
    // properties; submit has PrintJob::copies for that number.
    return !(name.starts_with("printer-") || name.starts_with("marker-") || name == "device-uri" ||
             name == "auth-info-required" || name == "copies");
}

std::string option_of(const cups_dest_t& dest, const char* name) {
    // An unset option and an empty one look the same to the caller. The text is copied because it
    // belongs to the destination, which queues() frees.
    const char* value = cups().cupsGetOption(name, dest.num_options, dest.options);
    return value != nullptr ? value : "";
}

// A version word that changes with the driver: a hash of its name.
std::uint32_t driver_version(std::string_view driver) {
    // This is FNV-1a; the unsigned product is meant to wrap at 32 bits. An empty name gives the
    // starting value.
    std::uint32_t h = 2166136261u;
    for (const char c : driver) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

}  // namespace

std::uint32_t JobProperties::size() const {
    // The device name counts as 32 bytes however short it is. With the single option media=A4 the
    // sum is 40 + 5 + 1 + 2 + 1 = 49.
    std::size_t bytes = 4 + 4 + 32;
    for (const auto& [name, value] : options) bytes += name.size() + 1 + value.size() + 1;
    return static_cast<std::uint32_t>(bytes);
}

std::optional<std::vector<PrintQueue>> CupsSpooler::queues() {
    const CupsLibrary& c = cups();
    if (!c.loaded) return std::nullopt;
    cups_dest_t* dests = nullptr;
    const int count = c.cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    if (count < 0) return std::nullopt;
    // A count of zero can mean that there are no queues or that the request failed; the last
    // status tells them apart. Not-found is taken as an empty list, other errors give nullopt.
    if (count == 0 && c.cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE &&
        c.cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
        c.cupsFreeDests(count, dests);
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
    c.cupsFreeDests(count, dests);
    return out;
}

// Starts from PrintPage's defaults and overwrites what CUPS can answer, so a failure at any step
// leaves the default values rather than an error.
PrintPage CupsSpooler::page_of(const std::string& name) {
    PrintPage page;
    const CupsLibrary& c = cups();
    if (!c.loaded) return page;
    cups_dest_t* dest = c.cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
    if (dest == nullptr) return page;
    cups_dinfo_t* info = c.cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    if (info != nullptr) {
        cups_size_t size;
        if (c.cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size)) {
            // Sizes in hundredths of millimetres.
            const double pt = 72.0 / 2540.0;
            // An A4 sheet of 21000 by 29700 becomes 595.2756 by 841.8898 points, the same as
            // PrintPage's initial size.
            page.width_pt = size.width * pt;
            page.height_pt = size.length * pt;
            page.margin_left_pt = size.left * pt;
            page.margin_right_pt = size.right * pt;
            page.margin_top_pt = size.top * pt;
            page.margin_bottom_pt = size.bottom * pt;
            page.media = size.media;
        }
        // The attribute belongs to `info`, so it must be read before cupsFreeDestInfo.
        if (ipp_attribute_t* res = c.cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
            ipp_res_t units;
            int y = 0;
            const int x = c.ippGetResolution(res, 0, &y, &units);
            if (x > 0 && y > 0) {
                // For example, 118 dots per centimetre become 299.72 dpi.
                const double per_inch = units == IPP_RES_PER_CM ? 2.54 : 1.0;
                page.x_dpi = x * per_inch;
                page.y_dpi = y * per_inch;
            }
        }
        c.cupsFreeDestInfo(info);
    }
    c.cupsFreeDests(1, dest);
    return page;
}

std::optional<int> CupsSpooler::submit(const PrintJob& job, std::string& error) {
    const CupsLibrary& c = cups();
    if (!c.loaded) {
        error = "the print system's client library (libcups) is not installed";
        return std::nullopt;
    }
    int num_options = 0;
    cups_option_t* options = nullptr;
    // Each call may move the array and returns the new count, so both are fed back in.
    for (const auto& [name, value] : job.options)
        num_options = c.cupsAddOption(name.c_str(), value.c_str(), num_options, &options);
    // Added last, so it replaces any "copies" among the job's options.
    if (job.copies) num_options = c.cupsAddIntegerOption("copies", *job.copies, num_options, &options);
    const int id = c.cupsCreateJob(CUPS_HTTP_DEFAULT, job.queue.c_str(), job.title.c_str(), num_options, options);
    c.cupsFreeOptions(num_options, options);
    if (id == 0) {
        error = c.cupsLastErrorString();
        return std::nullopt;
    }
    // The steps must run in this order, and the chain stops at the first that fails. The 1 marks
    // this as the job's last document.
    if (c.cupsStartDocument(CUPS_HTTP_DEFAULT, job.queue.c_str(), id, job.title.c_str(), CUPS_FORMAT_PDF, 1) !=
            HTTP_STATUS_CONTINUE ||
        c.cupsWriteRequestData(CUPS_HTTP_DEFAULT, job.pdf.data(), job.pdf.size()) != HTTP_STATUS_CONTINUE ||
        c.cupsFinishDocument(CUPS_HTTP_DEFAULT, job.queue.c_str()) != IPP_STATUS_OK) {
        // The text is copied before the cancel, whose own request can overwrite the last error.
        // Cancelling is needed because the job already exists in the queue without a complete
        // document.
        error = c.cupsLastErrorString();
        c.cupsCancelJob(job.queue.c_str(), id);
        return std::nullopt;
    }
    return id;
}

}  // namespace vespra::pm
