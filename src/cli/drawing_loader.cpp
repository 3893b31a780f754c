// The drawing commands of the logikon-cli executable: each loads
// logikon-cli-drawing.so from the executable's own folder (the real one, past
// the link in bin/) and runs the command there.
#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "cli/commands.h"
#include "cli/drawing_module.h"

namespace logikon {

namespace {

constexpr const char* MSG_CANNOT_LOAD = "logikon-cli: cannot load the drawing commands: ";

int run_drawing_command(const char* name, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
    const std::string module = (self.parent_path() / DRAWING_MODULE_FILE).string();
    // Kept loaded until the program ends: Qt's libraries are not made to be unloaded.
    void* handle = ec ? nullptr : ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* entry = handle != nullptr ? ::dlsym(handle, DRAWING_ENTRY_SYMBOL) : nullptr;
    if (entry == nullptr) {
        const char* reason = ec ? nullptr : ::dlerror();
        err << MSG_CANNOT_LOAD << (reason != nullptr ? reason : module) << '\n';
        return 1;
    }
    return reinterpret_cast<DrawingEntry>(entry)(name, args, out, err);
}

}  // namespace

int render_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return run_drawing_command("render", args, out, err);
}

int report_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return run_drawing_command("report", args, out, err);
}

}  // namespace logikon
