// Writing a command's output file: whole or not at all, and never over the
// file the command reads (same_file, from files/file_access.h).
#pragma once

#include <QByteArray>
#include <string>

#include "files/file_access.h"

namespace logikon {

// Replaces path with the bytes only once they are all written
// (write_file_atomically); on failure the old file stays and reason says
// why.
bool write_whole_file(const std::string& path, const QByteArray& bytes, std::string& reason);

}  // namespace logikon
