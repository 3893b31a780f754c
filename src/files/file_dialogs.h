// The circuit file dialog seam: a chosen path, or nothing when the user
// cancels. The desktop program passes QtFileDialogs (src/toolkit), the tests
// a scripted one.
#pragma once

#include <optional>
#include <string>

namespace logikon {

// What an export dialog chooses a name for: a picture (PNG, SVG or PDF, by
// the filter chosen) or a report (PDF).
enum class ExportKind { Picture, Report };

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // start_folder: where the open dialog starts (empty: the working folder).
    virtual std::optional<std::string> choose_open_path(const std::string& start_folder = {}) = 0;
    // suggested: the file offered, its folder and name (empty: none).
    virtual std::optional<std::string> choose_save_path(const std::string& suggested = {}) = 0;
    // suggested: the name offered at first (a path or a bare name). The
    // chosen name carries the extension of its format.
    virtual std::optional<std::string> choose_export_path(ExportKind kind, const std::string& suggested) = 0;
};

}  // namespace logikon
