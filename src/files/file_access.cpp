#include "files/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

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
    FileHandle(FileHandle&& other) noexcept : fd_(other.release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = other.release();
        }
        return *this;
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

bool output_target(const std::string& path, std::string& target) {
    // As the kernel does: at most 40 links in a chain.
    constexpr int MAX_LINKS = 40;
    std::string current = path;
    for (int links = 0;; ++links) {
        struct stat entry {};
        if (::lstat(current.c_str(), &entry) != 0) {
            if (errno != ENOENT) return false;
            target = current;  // a new file, or a dangling link's target
            return true;
        }
        if (!S_ISLNK(entry.st_mode)) {
            target = current;
            return true;
        }
        if (links >= MAX_LINKS) {
            errno = ELOOP;
            return false;
        }
        std::string link(static_cast<std::size_t>(entry.st_size > 0 ? entry.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0) return false;
        link.resize(static_cast<std::size_t>(n));
        current = !link.empty() && link[0] == '/' ? link : folder_of(current) + "/" + link;
    }
}

namespace {

// An unnamed file in folder, to be linked in once complete; -1 when the file
// system cannot make one (the caller falls back to a named one).
int open_unnamed_file(const std::string& folder, mode_t mode) {
#ifdef O_TMPFILE
    // Without /proc the file could never be given a name.
    if (::access("/proc/self/fd", F_OK) != 0) return -1;
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
#else
    (void)folder;
    (void)mode;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// Gives the unnamed file fd the name path (which must not exist), through
// its /proc entry: linkat with AT_EMPTY_PATH would need a privilege.
bool link_unnamed_file(int fd, const std::string& path) {
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// A name for the temporary file in folder that no file has: random letters.
std::string fresh_temp_name(const std::string& folder) {
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = folder + "/.logikon-XXXXXX";
    const std::size_t start = name.size() - 6;
    uint64_t seed = static_cast<uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<uintptr_t>(&name) ^
                    static_cast<uint64_t>(::time(nullptr));
    for (std::size_t i = start; i < name.size(); ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        name[i] = LETTERS[(seed >> 33) % (sizeof LETTERS - 1)];
    }
    return name;
}

}  // namespace

bool write_file_atomically(const std::string& path, const void* data, std::size_t size) {
    std::string target;
    if (!output_target(path, target)) return false;
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists) {
        // Only a regular file can be replaced by a renamed one.
        if (!S_ISREG(existing.st_mode)) {
            errno = not_regular_error(existing.st_mode);
            return false;
        }
        // A file the user may not write stays as it is, as it would if it
        // were written in place.
        if (::access(target.c_str(), W_OK) != 0) return false;
    }
    const std::string folder = folder_of(target);
    const mode_t mode = exists ? (existing.st_mode & 07777) : new_file_mode();

    // The file has no name while it is written: a kill leaves nothing.
    std::string temp_path;
    FileHandle file(open_unnamed_file(folder, mode));
    const bool unnamed = file.get() >= 0;
    if (!unnamed) {
        // A short name of its own, so that a target name near the length
        // limit still leaves room for it.
        temp_path = folder + "/.logikon-XXXXXX";
        FileHandle named(::mkostemp(temp_path.data(), O_CLOEXEC));
        if (named.get() < 0) return false;
        file = std::move(named);
    }
    auto fail = [&] {
        const int error = errno;
        if (!temp_path.empty()) ::unlink(temp_path.c_str());
        errno = error;
        return false;
    };
    if (exists) {
        // The copy keeps the old file's owner and permissions where it may;
        // failing to is no reason to lose the write.
        if (::fchown(file.get(), existing.st_uid, existing.st_gid) != 0) {
            // Only root may give a file away: the new file stays the user's.
        }
    }
    if (::fchmod(file.get(), mode) != 0) return fail();
    if (!write_all(file.get(), static_cast<const uint8_t*>(data), size)) return fail();
    if (::fsync(file.get()) != 0) return fail();
    if (unnamed) {
        // A new file takes its name at once; an existing one is replaced
        // through a name linked in just before the rename.
        if (!exists && link_unnamed_file(file.get(), target)) {
            if (!file.close()) return false;
            sync_folder(target);
            return true;
        }
        bool linked = false;
        for (int attempt = 0; attempt < 8 && !linked; ++attempt) {
            temp_path = fresh_temp_name(folder);
            linked = link_unnamed_file(file.get(), temp_path);
            if (!linked && errno != EEXIST) break;
        }
        if (!linked) {
            temp_path.clear();
            return fail();
        }
    }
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
