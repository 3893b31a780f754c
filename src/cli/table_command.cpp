#include "cli/commands.h"

namespace logikon {

int table_command(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
    err << "logikon-cli: table is not available yet\n";
    return 2;
}

}  // namespace logikon
