// A FIFO for tests of code that must not wait on one: the call under test
// runs on its own thread, and if it has not returned within a bound the
// test fails and opens the FIFO's other end, so that the call returns and
// the test ends instead of hanging.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <utility>

namespace logikon {

class TestFifo {
public:
    explicit TestFifo(std::string path) : path_(std::move(path)) {
        EXPECT_EQ(::mkfifo(path_.c_str(), 0600), 0) << path_;
    }
    const std::string& path() const { return path_; }

    // Runs call and returns what it returned.
    template <class Call>
    auto returns_without_waiting(Call&& call) {
        auto result = std::async(std::launch::async, std::forward<Call>(call));
        if (result.wait_for(std::chrono::seconds(BOUND_SECONDS)) != std::future_status::ready) {
            ADD_FAILURE() << "still waiting on the FIFO " << path_ << " after " << BOUND_SECONDS << " s";
            // Both ends at once: a waiting reader gets a writer that closes
            // (end of file), a waiting writer a reader.
            for (int k = 0; k < 100 && result.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready;
                 ++k) {
                const int fd = ::open(path_.c_str(), O_RDWR | O_NONBLOCK);
                if (fd >= 0) {
                    char sink[4096];
                    while (::read(fd, sink, sizeof sink) > 0) {
                    }
                    ::close(fd);
                }
            }
        }
        return result.get();
    }

    // Whether the name still is a FIFO (not a file renamed over it).
    bool still_a_fifo() const {
        struct stat st {};
        return ::lstat(path_.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
    }

private:
    static constexpr int BOUND_SECONDS = 10;
    std::string path_;
};

}  // namespace logikon
