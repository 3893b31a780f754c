#include "cli/commands.h"

namespace logikon {

int render_command(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
    err << "logikon-cli: render is not available yet\n";
    return 2;
}

}  // namespace logikon
