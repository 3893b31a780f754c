/*
 * Passes the bytes to the atomic writer and, when that fails, turns errno into the reason's text.
 */
#include "report/output_file.h"

#include <cerrno>
#include <cstring>

namespace logikon {

bool write_whole_file(const std::string& path, const QByteArray& bytes, std::string& reason) {
    if (write_file_atomically(path, bytes.constData(), static_cast<std::size_t>(bytes.size()))) return true;
    reason = std::strerror(errno);
    return false;
}

}  // namespace logikon
