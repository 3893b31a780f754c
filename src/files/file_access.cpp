#include "files/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace logikon {

namespace {

// Closes fd on every way out.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now and reports whether the close succeeded (errno tells why not).
    bool close() { return ::close(release()) == 0; }

private:
    int fd_;
};

// The error for a name that is there but is not a regular file.
int not_regular_error(mode_t mode) {
    return S_ISDIR(mode) ? EISDIR : ENXIO;
}

bool write_all(int fd, const uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The mode a new file gets: 0666 less the umask.
mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void sync_folder(const std::string& path) {
    const int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0) {
        // The file itself is on disk; only its name may be lost in a crash.
    }
    ::close(fd);
}

}  // namespace

int open_regular_file(const std::string& path) {
    // Look before opening: opening a FIFO waits for a writer, and opening a
    // device may act on it.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = not_regular_error(st.st_mode);
        return -1;
    }
    // Without waiting even if the name was swapped for a FIFO meanwhile.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return -1;
    if (::fstat(file.get(), &st) != 0) return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = not_regular_error(st.st_mode);
        return -1;
    }
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return -1;
    return file.release();
}

bool read_regular_file(const std::string& path, std::vector<uint8_t>& bytes, std::size_t limit) {
    FileHandle file(open_regular_file(path));
    if (file.get() < 0) return false;
    constexpr std::size_t CHUNK = 1 << 16;
    std::vector<uint8_t> read;
    while (read.size() < limit) {
        const std::size_t want = std::min(CHUNK, limit - read.size());
        const std::size_t at = read.size();
        read.resize(at + want);
        const ssize_t n = ::read(file.get(), read.data() + at, want);
        if (n < 0) {
            if (errno == EINTR) {
                read.resize(at);
                continue;
            }
            return false;
        }
        read.resize(at + static_cast<std::size_t>(n));
        if (n == 0) break;
    }
    if (!file.close()) return false;
    bytes = std::move(read);
    return true;
}

bool write_file_atomically(const std::string& path, const void* data, std::size_t size) {
    std::string target = path;
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists) {
        // Only a regular file can be replaced by a renamed one.
        if (!S_ISREG(existing.st_mode)) {
            errno = not_regular_error(existing.st_mode);
            return false;
        }
        // A file the user may not write stays as it is, as it would if it
        // were written in place.
        if (::access(path.c_str(), W_OK) != 0) return false;
        // Replace the file a symbolic link points to, not the link.
        struct stat entry {};
        if (::lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode)) {
            if (char* real = ::realpath(path.c_str(), nullptr)) {
                target = real;
                std::free(real);
            }
        }
    }

    // A short name of its own, so that a target name near the length limit
    // still leaves room for it.
    std::string temp_path = folder_of(target) + "/.logikon-XXXXXX";
    FileHandle file(::mkostemp(temp_path.data(), O_CLOEXEC));
    if (file.get() < 0) return false;
    auto fail = [&] {
        const int error = errno;
        ::unlink(temp_path.c_str());
        errno = error;
        return false;
    };
    if (exists) {
        // The copy keeps the old file's owner and permissions where it may;
        // failing to is no reason to lose the write.
        if (::fchown(file.get(), existing.st_uid, existing.st_gid) != 0) {
            // Only root may give a file away: the new file stays the user's.
        }
        if (::fchmod(file.get(), existing.st_mode & 07777) != 0) return fail();
    } else if (::fchmod(file.get(), new_file_mode()) != 0) {
        return fail();
    }
    if (!write_all(file.get(), static_cast<const uint8_t*>(data), size)) return fail();
    if (::fsync(file.get()) != 0) return fail();
    if (!file.close()) return fail();
    if (::rename(temp_path.c_str(), target.c_str()) != 0) return fail();
    sync_folder(target);
    return true;
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string file_failure_text(const std::string& label, const std::string& path, int error) {
    std::string text = label;
    if (!text.empty()) text += ' ';
    return text + path + ": " + std::strerror(error);
}

}  // namespace logikon
