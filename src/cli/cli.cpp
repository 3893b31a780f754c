#include "cli/commands.h"

namespace logikon {

namespace {
constexpr const char* USAGE =
    "usage: logikon-cli solve [--outputs-only] FILE.KYK\n"
    "       logikon-cli table [--csv] FILE.KYK\n"
    "       logikon-cli render [--size WxH] [--values] FILE.KYK OUT.png|OUT.svg|OUT.pdf\n";
}  // namespace

int run_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << USAGE;
        return 2;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "solve") return solve_command(rest, out, err);
    if (args[0] == "table") return table_command(rest, out, err);
    if (args[0] == "render") return render_command(rest, out, err);
    if (args[0] == "--help" || args[0] == "-h") {
        out << USAGE;
        return 0;
    }
    err << "logikon-cli: unknown command '" << args[0] << "'\n" << USAGE;
    return 2;
}

}  // namespace logikon
