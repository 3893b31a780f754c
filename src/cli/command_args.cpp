/*
 * Two independent readers of an argument list: parse_option_and_file judges the whole list in one
 * pass, while take_option cuts one flag out and leaves the rest for further parsing. Both stop
 * looking for options at the first "--".
 */
#include "cli/command_args.h"

namespace logikon {

bool parse_option_and_file(const std::vector<std::string>& args, const std::string& command, const std::string& option,
                           const std::string& usage, std::ostream& err, bool& option_given, std::string& path) {
    option_given = false;
    int files = 0;
    bool options_ended = false;
    for (const auto& arg : args) {
        if (options_ended) {
            path = arg;
            ++files;
        } else if (arg == OPTIONS_END) {
            options_ended = true;
        } else if (arg == option) {
            option_given = true;
        } else if (!arg.empty() && arg[0] == '-') {
            err << "logikon-cli " << command << ": unknown option '" << arg << "'\n" << usage;
            return false;
        } else {
            path = arg;
            ++files;
        }
    }
    // With two files path already holds the last one, so use path after a true result alone.
    if (files != 1) {
        err << usage;
        return false;
    }
    return true;
}

bool take_option(std::vector<std::string>& args, const std::string& option) {
    bool taken = false;
    // The "--" itself stays in args, so a later parser still sees where the options end.
    for (auto it = args.begin(); it != args.end() && *it != OPTIONS_END;) {
        if (*it == option) {
            it = args.erase(it);
            taken = true;
        } else {
            ++it;
        }
    }
    return taken;
}

}  // namespace logikon
