// The list of files opened or saved last, newest first, as the recent-files
// menu shows it. Paths are compared as given (the caller passes absolute,
// clean paths).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace logikon {

inline constexpr std::size_t RECENT_FILES_MAX = 8;

class RecentFiles {
public:
    RecentFiles() = default;
    // From a stored list: empty entries and repeats dropped, at most eight kept.
    explicit RecentFiles(const std::vector<std::string>& stored);

    // path becomes the newest entry; an older copy of it goes, and the
    // oldest entry past the eighth falls off.
    void add(const std::string& path);
    // Takes path off the list; false when it was not on it.
    bool remove(const std::string& path);
    const std::vector<std::string>& paths() const { return paths_; }

private:
    std::vector<std::string> paths_;
};

}  // namespace logikon
