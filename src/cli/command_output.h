// What every command of logikon-cli shares about its results: the label its
// failures start with, standard output that must arrive, and output files
// written atomically. New commands use these too.
#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>

namespace logikon {

// "logikon-cli COMMAND:", which the failures of a command start with
// ("logikon-cli solve: adir: Is a directory"); "logikon-cli:" for no command.
std::string command_label(const std::string& command);

// An output stream's buffer that writes to a descriptor (standard output in
// the tool) and keeps the reason of the first failed write. Written out when
// it holds 64 KiB, when flushed and when destroyed.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : fd_(fd) {}
    ~DescriptorBuffer() override;
    // errno of the first write that failed; 0 while none has.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    int fd_;
    std::string pending_;
    int error_ = 0;
};

// Flushes out and checks that all that was written to it arrived. If not
// (a full disk, a closed descriptor), prints
// "logikon-cli COMMAND: standard output: REASON" to err and returns false:
// the command then exits with 1.
bool standard_output_written(std::ostream& out, const std::string& command, std::ostream& err);

// Writes size bytes as the file path, atomically (write_file_atomically):
// on failure nothing half-written is left and an old file stays. Reports
// "logikon-cli COMMAND: PATH: REASON" to err and returns false on failure.
bool write_output_file(const std::string& path, const void* data, std::size_t size, const std::string& command,
                       std::ostream& err);

// Keeps the descriptors of standard input, output and error taken, each by
// /dev/null when it came closed, so that no file the program opens later
// takes their numbers. A closed standard output is held read-only, so that
// writing to it still fails. Call first thing in main().
void hold_standard_descriptors();

}  // namespace logikon
