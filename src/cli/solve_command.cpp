#include "cli/commands.h"

namespace logikon {

int solve_command(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
    err << "logikon-cli: solve is not available yet\n";
    return 2;
}

}  // namespace logikon
