/*
 * Turns a command's raw arguments into checked values. The first "--" ends the options for both
 * argument scanners; take_option leaves it in args, so a parser that runs later still sees where
 * the options end. The readers of option values print nothing themselves: on failure they fill
 * message and leave the reporting to the caller, and their output may then hold what was read
 * before the error.
 */
#include "cli/command_args.h"

#include <charconv>

#include "logic/boolean_function.h"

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
            // Only the first "--" ends the options; a second one falls into the branch above and
            // counts as a file.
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
    // Each file overwrites path, so it is the count that catches a second one. An empty argument
    // counts as a file too.
    if (files != 1) {
        err << usage;
        return false;
    }
    return true;
}

bool take_option(std::vector<std::string>& args, const std::string& option) {
    bool taken = false;
    for (auto it = args.begin(); it != args.end() && *it != OPTIONS_END;) {
        if (*it == option) {
            // erase returns the position after the removed element, so the iterator advances only
            // when nothing was removed.
            it = args.erase(it);
            taken = true;
        } else {
            ++it;
        }
    }
    return taken;
}

// "XYZ" (or "x,y,z", "X Y Z"): the variables in the order W X Y Z.
bool read_variables(const std::string& text, uint8_t& vars, std::string& message) {
    vars = 0;
    uint8_t last = 16;
    for (char c : text) {
        if (c == ' ' || c == ',') continue;
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        const uint8_t bit = variable_bit(upper);
        if (bit == 0) {
            message = "--vars: '" + std::string(1, c) + "' is not one of the variables W X Y Z";
            return false;
        }
        // Tested before the order, so "XYX" is reported as a repeated X and not as a wrong order.
        if (vars & bit) {
            message = "--vars: " + std::string(1, upper) + " is given twice";
            return false;
        }
        if (bit > last) {
            message = "--vars: the variables must come in the order W X Y Z";
            return false;
        }
        vars |= bit;
        last = bit;
    }
    return true;
}

// "1,2,3,6": row numbers separated by commas (spaces allowed); may be empty.
bool read_rows(const std::string& option, const std::string& text, std::vector<int>& rows, std::string& message) {
    rows.clear();
    std::size_t at = 0;
    // The <= gives an empty text its one round, and makes the last comma of "1,2," start an empty
    // item, which is refused.
    while (at <= text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(at, end - at);
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        const bool last = end == text.size();
        if (item.empty()) {
            if (last && rows.empty() && text.find_first_not_of(' ') == std::string::npos) return true;
            message = option + ": expected a row number in '" + text + "'";
            return false;
        }
        int value = 0;
        const auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
        // Requiring ptr at the end refuses "12a", and ec catches a number too large for int.
        // Neither an upper limit nor repeated rows are checked here.
        if (ec != std::errc() || ptr != item.data() + item.size() || value < 0) {
            message = option + ": '" + item + "' is not a row number";
            return false;
        }
        rows.push_back(value);
        if (last) break;
        at = end + 1;
    }
    return true;
}

}  // namespace logikon
