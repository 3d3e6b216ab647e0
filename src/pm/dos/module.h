// Loadable modules: a shared object loaded by name or path, a symbol queried from it, and
// the module freed again (the program loads its resource library for one plot).
//
// A name without '/' is looked for as "<name>.so" (unless it already ends in ".so") in:
//   1. the directory $VESPRA_MODULE_DIR, when set and not empty;
//   2. <prefix>/lib/vespra of an installed program (pm/dos/install_layout.h);
//   3. the directory of the program's built resource module;
//   4. the system's library search path (dlopen's own rules).
// A name containing '/' is loaded from that path only.
//
// Module is a move-only handle; the destructor frees the module. Pointers obtained from a
// module stay valid only while it is loaded.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vespra::pm {

class Module {
public:
    Module() = default;
    Module(Module&& other) noexcept;
    Module& operator=(Module&& other) noexcept;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    ~Module();

    bool loaded() const { return handle_ != nullptr; }
    // The address of the exported symbol `name`, or nullptr when the module is not loaded
    // or does not export it.
    void* query_symbol(const char* name) const;
    // Frees the module (nothing when not loaded).
    void free();

private:
    friend std::optional<Module> load_module(std::string_view name_or_path, std::string* error);
    explicit Module(void* handle) : handle_(handle) {}
    void* handle_ = nullptr;
};

// Loads the module; nothing when it cannot be found or loaded, with the loader's reason in
// *error when error is not null.
std::optional<Module> load_module(std::string_view name_or_path, std::string* error = nullptr);

// The path of the resource module built with the program (the build's ZERUVAR.so).
std::string built_resource_module_path();

}  // namespace vespra::pm
