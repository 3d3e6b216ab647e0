/*
 * Opens shared objects with dlopen and wraps the handle in a move-only owner that closes it. The
 * loader first rejects unusable names, then opens a name with a slash directly, or builds an
 * ordered candidate list and falls back to the system search. Callers look up symbols through the
 * returned object, whose handle is null after a free or a move.
 */
#include "pm/dos/module.h"

#include "pm/dos/install_layout.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace vespra::pm {
namespace fs = std::filesystem;

namespace {

bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

void* open_library(const std::string& path, std::string* error) {
    dlerror();  // clear a stale message
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL keeps
    // the module's symbols from resolving references in libraries loaded afterwards.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle && error) {
        const char* why = dlerror();
        *error = why ? why : ("cannot load " + path);
    }
    return handle;
}

}  // namespace

Module::Module(Module&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }

Module& Module::operator=(Module&& other) noexcept {
    if (this != &other) {
        // The module held so far is closed before its handle is overwritten, or it would stay
        // loaded.
        free();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Module::~Module() { free(); }

void* Module::query_symbol(const char* name) const {
    if (!handle_ || !name) return nullptr;
    return dlsym(handle_, name);
}

void Module::free() {
    if (handle_) dlclose(handle_);
    // Clearing the handle makes a repeated free, or the destructor after it, do nothing.
    handle_ = nullptr;
}

std::string built_resource_module_path() {
#ifdef VESPRA_ZERUVAR_PATH
    return VESPRA_ZERUVAR_PATH;
#else
    return {};
#endif
}

std::optional<Module> load_module(std::string_view name_or_path, std::string* error) {
    // An embedded NUL would cut the name short at c_str() and load a different file.
    if (name_or_path.empty() || name_or_path.find('\0') != std::string_view::npos) {
        if (error) *error = "empty module name";
        return std::nullopt;
    }
    if (name_or_path.find('/') != std::string_view::npos) {
        void* h = open_library(std::string(name_or_path), error);
        if (!h) return std::nullopt;
        return Module(h);
    }
    const std::string file = ends_with(name_or_path, ".so") ? std::string(name_or_path)
                                                            : std::string(name_or_path) + ".so";
    std::vector<fs::path> candidates;
    if (const char* dir = std::getenv("VESPRA_MODULE_DIR"); dir && *dir)
        candidates.push_back(fs::path(dir) / file);
    if (const std::optional<fs::path> installed = installed_module_directory())
        candidates.push_back(*installed / file);
    if (const std::string built = built_resource_module_path(); !built.empty())
        candidates.push_back(fs::path(built).parent_path() / file);
    for (const fs::path& p : candidates) {
        std::error_code ec;
        // Absent candidates are skipped without touching *error. One that exists but fails to load
        // writes its reason and the search goes on, so *error has meaning only when the result is
        // empty.
        if (!fs::exists(p, ec)) continue;
        void* h = open_library(p.string(), error);
        if (h) return Module(h);
    }
    // The system's library search path.
    void* h = open_library(file, error);
    if (!h) return std::nullopt;
    return Module(h);
}

}  // namespace vespra::pm
