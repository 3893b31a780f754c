// Reading and writing whole files safely: nothing waits on a FIFO or a
// device, and a file is replaced only by a complete copy of its new content.
// Each routine returns false (or -1) with errno set on failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace logikon {

// Opens a regular file for reading, never waiting on what the name stands
// for: a folder fails with EISDIR, a FIFO, a device or a socket with ENXIO.
// Returns the descriptor (close-on-exec) or -1.
int open_regular_file(const std::string& path);

// Reads a regular file (see open_regular_file) from the start: at most limit
// bytes, the rest is ignored.
bool read_regular_file(const std::string& path, std::vector<uint8_t>& bytes,
                       std::size_t limit = std::numeric_limits<std::size_t>::max());

// Writes size bytes as the file path: into an unnamed temporary file in the
// same folder (O_TMPFILE; a named one where the file system has none),
// flushed to disk, then linked in and renamed over path, so a failure at any
// step leaves the old file as it was, and a kill during the write leaves
// nothing behind. A new file is linked in under its own name, with no
// temporary name at all. An existing path must be a regular file the user
// may write; a folder fails with EISDIR, anything else with ENXIO. A
// symbolic link is followed to its target, as editors do: the target is
// replaced and keeps its owner and mode, a dangling link's target is
// created, and a loop fails with ELOOP. A new file gets the mode 0666 less
// the umask.
bool write_file_atomically(const std::string& path, const void* data, std::size_t size);

// The file that writing path writes: path itself, or the end of the chain
// of symbolic links it starts (which need not exist). False with ELOOP for
// a loop (or a chain of more than 40 links), or with the error of a link
// that cannot be read.
bool output_target(const std::string& path, std::string& target);

// Whether both names stand for one existing file.
bool same_file(const std::string& a, const std::string& b);

// The message of a failure of the platform on a file: "LABEL PATH: REASON",
// or "PATH: REASON" when label is empty.
std::string file_failure_text(const std::string& label, const std::string& path, int error);

}  // namespace logikon
