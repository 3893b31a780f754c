// logikon-cli exercise: target functions for practice, one line each in the
// form grade --expect reads, with the cost of the minimal sum of products.
#include <charconv>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cli/command_output.h"
#include "cli/commands.h"
#include "logic/exercise.h"

namespace logikon {

namespace {

constexpr const char* EXERCISE_USAGE =
    "usage: logikon-cli exercise --vars 3|4 [--seed N] [--count K] [--dontcares] [--unique]\n";
constexpr const char* MESSAGE_PREFIX = "logikon-cli exercise: ";
constexpr const char* MSG_NEED_VARS = "--vars 3 or --vars 4 is needed";
constexpr const char* MSG_BAD_VARS = "--vars: expected 3 or 4";
constexpr const char* MSG_BAD_SEED = "--seed: expected a whole number from 0 to 18446744073709551615";
constexpr const char* MSG_BAD_COUNT = "--count: expected a whole number from 1 to 100";
// A printf format, filled in at the end of exercise_command: its one %d must keep matching the int
// passed there.
constexpr const char* MSG_RAN_OUT = "only %d functions of this kind were found";
constexpr const char* MSG_SEED = "seed ";

// Returns the exit status, so that a caller can print the error and leave in one statement.
int usage_error(std::ostream& err, const std::string& message) {
    err << MESSAGE_PREFIX << message << '\n' << EXERCISE_USAGE;
    return 2;
}

// Accepts the text only when the whole of it is one number that fits T: "12x", " 12" and "+12" are
// refused. The type of value sets the range, so an overflow fails here and does not wrap.
template <typename T>
bool read_number(const std::string& text, T& value) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

// Only a count of exactly 1 takes the singular: "1 term, 3 literals".
std::string cost_text(const Exercise& e) {
    return std::to_string(e.terms) + (e.terms == 1 ? " term, " : " terms, ") + std::to_string(e.literals) +
           (e.literals == 1 ? " literal" : " literals");
}

}  // namespace

// Works in two passes: the loop only collects the texts of the valued options, and they are
// checked after it. A stray or unknown argument is therefore reported before a bad value, wherever
// the two stand.
int exercise_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ExerciseOptions options;
    // Optional, to tell an option not given from one given empty: "--seed=" is a bad seed, while
    // no --seed means a random one.
    std::optional<std::string> vars, seed, count;
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!options_ended && arg == "--") {
            // As in every command; no file follows here.
            options_ended = true;
            continue;
        }
        if (options_ended) return usage_error(err, "unexpected argument '" + arg + "'");
        if (arg == "--dontcares") {
            options.dont_cares = true;
            continue;
        }
        if (arg == "--unique") {
            options.unique = true;
            continue;
        }
        bool known = false;
        for (auto [name, target] : {std::pair{"--vars", &vars}, {"--seed", &seed}, {"--count", &count}}) {
            const std::string option = name;
            std::optional<std::string> value;
            if (arg == option) {
                if (i + 1 >= args.size()) return usage_error(err, "option '" + option + "' needs a value");
                // The next argument is the value whatever it looks like: "--seed --count" takes
                // "--count" as the seed, which then fails as a number.
                value = args[++i];
            } else if (arg.rfind(option + "=", 0) == 0) {
                // Matching with the "=" keeps longer names out: "--seed=7" gives "7", "--seeds=7"
                // stays unknown.
                value = arg.substr(option.size() + 1);
            } else {
                continue;
            }
            if (target->has_value()) return usage_error(err, "option '" + option + "' given twice");
            *target = std::move(value);
            known = true;
            break;
        }
        if (!known) {
            if (!arg.empty() && arg[0] == '-') return usage_error(err, "unknown option '" + arg + "'");
            return usage_error(err, "unexpected argument '" + arg + "'");
        }
    }
    if (!vars) return usage_error(err, MSG_NEED_VARS);
    // Compared as text, so "03" is refused as well.
    if (*vars != "3" && *vars != "4") return usage_error(err, MSG_BAD_VARS);
    options.variables = *vars == "3" ? 3 : 4;
    if (seed && !read_number(*seed, options.seed)) return usage_error(err, MSG_BAD_SEED);
    if (count && (!read_number(*count, options.count) || options.count < 1 || options.count > MAX_EXERCISE_COUNT)) {
        return usage_error(err, MSG_BAD_COUNT);
    }
    if (!seed) {
        // No seed: a fresh one, told on stderr so that the set can be made
        // again (once every option is known to be good).
        std::random_device device;
        // Two draws of 32 bits make one 64-bit seed. The cast comes before the shift because
        // shifting a 32-bit value by 32 is undefined.
        options.seed = (static_cast<uint64_t>(device()) << 32) | device();
        err << MESSAGE_PREFIX << MSG_SEED << options.seed << '\n';
    }
    const std::vector<Exercise> exercises = generate_exercises(options);
    for (const Exercise& e : exercises) out << exercise_text(e.function) << "  " << cost_text(e) << '\n';
    if (!standard_output_written(out, "exercise", err)) return 1;
    // Fewer functions than asked for is a failure, but those found have already been printed and
    // remain usable.
    if (static_cast<int>(exercises.size()) < options.count) {
        char message[80];
        std::snprintf(message, sizeof message, MSG_RAN_OUT, static_cast<int>(exercises.size()));
        err << MESSAGE_PREFIX << message << '\n';
        return 1;
    }
    return 0;
}

}  // namespace logikon
