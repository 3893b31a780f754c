// Writing a command's output file: whole or not at all, and never over the
// file the command reads.
#pragma once

#include <QByteArray>
#include <string>

namespace logikon {

// Whether both names stand for one existing file.
bool same_file(const std::string& a, const std::string& b);

// Replaces path with the bytes only once they are all written; on failure
// the old file stays and reason says why.
bool write_whole_file(const std::string& path, const QByteArray& bytes, std::string& reason);

}  // namespace logikon
