// logikon-cli: the standard library only; the drawing commands load their
// module (and Qt) when they run.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_output.h"
#include "cli/commands.h"

int main(int argc, char** argv) {
    logikon::hold_standard_descriptors();
    // A write past the file size limit fails with its error instead of
    // ending the program, so that the failure is reported and cleaned up.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    logikon::DescriptorBuffer standard_output(STDOUT_FILENO);
    std::ostream out(&standard_output);
    return logikon::run_cli(args, out, std::cerr);
}
