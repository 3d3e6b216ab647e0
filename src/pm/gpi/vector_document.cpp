/*
 * Looks up the factory in a module loaded at run time and hands the document it makes to a
 * unique_ptr; the load is tried once, under a lock, and later calls share its outcome.
 */
#include "pm/gpi/vector_document.h"

#include <mutex>
#include <optional>

#include "pm/dos/module.h"

namespace vespra::pm {

std::unique_ptr<VectorDocument> open_vector_document(VectorFormat format, PageSize page, std::string_view title,
                                                     std::string* error) {
    // The module is loaded once and stays for the process: documents it made may live
    // anywhere.
    static std::mutex lock;
    static std::optional<Module> module;
    static std::string load_error;
    using Factory = VectorDocument* (*)(int, double, double, const char*);
    Factory factory = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!module) {
            module = load_module("vespra-vector", &load_error);
            // An empty Module fills the optional after a failure, so later calls report the saved
            // error instead of trying again.
            if (!module) module.emplace();
        }
        if (module->loaded()) factory = reinterpret_cast<Factory>(module->query_symbol(vector_module_entry));
    }
    if (factory == nullptr) {
        if (error) *error = "the vector module cannot be loaded: " + (load_error.empty() ? "no entry point" : load_error);
        return nullptr;
    }
    // The factory takes a C string, and a string_view need not end in a zero byte.
    const std::string t(title);
    return std::unique_ptr<VectorDocument>(factory(format == VectorFormat::svg ? 1 : 0, page.width_pt, page.height_pt,
                                                   t.c_str()));
}

}  // namespace vespra::pm
