// Argument handling shared by the commands that take one option and one file.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace logikon {

// "--" ends the options: every argument after it is a file, even "-" or one
// that starts with "-".
inline constexpr const char* OPTIONS_END = "--";

// Reads "[OPTION] FILE" in either order, "--" ending the options. On anything else prints the usage
// error to err and returns false.
bool parse_option_and_file(const std::vector<std::string>& args, const std::string& command, const std::string& option,
                           const std::string& usage, std::ostream& err, bool& option_given, std::string& path);

// Removes every OPTION before a "--" from args; true when there was one.
bool take_option(std::vector<std::string>& args, const std::string& option);

// "XYZ" (or "x,y,z", "X Y Z"): the variables of --vars, in the order W X Y Z,
// as a set of variable bits. On a wrong one the message names it.
bool read_variables(const std::string& text, uint8_t& vars, std::string& message);

// "1,2,3,6": the row numbers of --minterms or --dontcares (option names the
// one), separated by commas, spaces allowed; may be empty.
bool read_rows(const std::string& option, const std::string& text, std::vector<int>& rows, std::string& message);

}  // namespace logikon
