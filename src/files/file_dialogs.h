// The circuit file dialog seam: a chosen path, or nothing when the user
// cancels. The desktop program passes QtFileDialogs (src/toolkit), the tests
// a scripted one.
#pragma once

#include <optional>
#include <string>

namespace logikon {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::string> choose_open_path() = 0;
    virtual std::optional<std::string> choose_save_path() = 0;
};

}  // namespace logikon
