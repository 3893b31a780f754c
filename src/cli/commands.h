// The commands of logikon-cli. Each takes the arguments after its name and
// returns the exit status: 0 done, 1 the command's own failure, 2 usage error
// or a file that cannot be read.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace logikon {

int solve_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int table_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int render_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int report_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int simplify_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int grade_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int build_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int assignment_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int describe_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int exercise_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Dispatches the commands and answers --help, --version and COMMAND --help;
// anything else is a usage error.
int run_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace logikon
