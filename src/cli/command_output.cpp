/*
 * Carries a command's results to a descriptor or a file and turns failures into labelled messages.
 * Text gathers in pending_ until sync() hands it to write(). The first error stays in error_, from
 * where standard_output_written fetches it through the stream's buffer.
 */
#include "cli/command_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/file_access.h"

namespace logikon {

namespace {
constexpr const char* PROGRAM_NAME = "logikon-cli";
constexpr const char* STANDARD_OUTPUT_NAME = "standard output";
constexpr const char* NULL_DEVICE = "/dev/null";
constexpr std::size_t PENDING_LIMIT = 64 * 1024;
}  // namespace

// A failure in this last write reaches nobody, so call standard_output_written while the stream
// still lives.
DescriptorBuffer::~DescriptorBuffer() {
    sync();
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
    // An eof argument carries no character and asks for a flush alone; not_eof turns success into
    // a value that differs from eof.
    if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? traits_type::not_eof(c) : c;
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize DescriptorBuffer::xsputn(const char* s, std::streamsize n) {
    // After a failure further text is refused, so the output has no gap with later text behind it.
    if (error_ != 0) return 0;
    pending_.append(s, static_cast<std::size_t>(n));
    if (pending_.size() >= PENDING_LIMIT && sync() != 0) return 0;
    return n;
}

int DescriptorBuffer::sync() {
    std::size_t done = 0;
    while (error_ == 0 && done < pending_.size()) {
        const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        // A signal came before anything was written: try the same bytes again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so EIO stands in.
            error_ = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Dropped after a failure too: error_ already bars another try.
    pending_.clear();
    return error_ == 0 ? 0 : -1;
}

std::string command_label(const std::string& command) {
    if (command.empty()) return std::string(PROGRAM_NAME) + ":";
    return std::string(PROGRAM_NAME) + " " + command + ":";
}

bool standard_output_written(std::ostream& out, const std::string& command, std::ostream& err) {
    out.flush();
    if (out.good()) return true;
    const auto* buffer = dynamic_cast<const DescriptorBuffer*>(out.rdbuf());
    const int error = buffer != nullptr && buffer->error() != 0 ? buffer->error() : EIO;
    err << file_failure_text(command_label(command), STANDARD_OUTPUT_NAME, error) << '\n';
    err.flush();
    return false;
}

bool write_output_file(const std::string& path, const void* data, std::size_t size, const std::string& command,
                       std::ostream& err) {
    if (write_file_atomically(path, data, size)) return true;
    err << file_failure_text(command_label(command), path, errno) << '\n';
    err.flush();
    return false;
}

void hold_standard_descriptors() {
    const int modes[] = {O_RDONLY, O_RDONLY, O_WRONLY};
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        // The lowest free number is fd itself: every lower one is taken.
        const int held = ::open(NULL_DEVICE, modes[fd]);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

}  // namespace logikon
