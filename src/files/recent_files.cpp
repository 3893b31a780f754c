/*
 * Keeps a short list of distinct paths in which position alone expresses age, so both loading and
 * adding preserve front-to-back order.
 */
#include "files/recent_files.h"

#include <algorithm>

namespace logikon {

RecentFiles::RecentFiles(const std::vector<std::string>& stored) {
    for (const std::string& path : stored) {
        // The first of two equal entries wins, which is the newer one.
        if (path.empty() || std::find(paths_.begin(), paths_.end(), path) != paths_.end()) continue;
        if (paths_.size() == RECENT_FILES_MAX) break;
        paths_.push_back(path);
    }
}

void RecentFiles::add(const std::string& path) {
    if (path.empty()) return;
    // Removing first keeps entries unique and moves a known path to the front without growing the
    // list.
    remove(path);
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > RECENT_FILES_MAX) paths_.resize(RECENT_FILES_MAX);
}

bool RecentFiles::remove(const std::string& path) {
    const auto it = std::find(paths_.begin(), paths_.end(), path);
    if (it == paths_.end()) return false;
    paths_.erase(it);
    return true;
}

}  // namespace logikon
