#include "synthesis/layout.h"

#include <gtest/gtest.h>

namespace logikon {
namespace {}  // namespace
}  // namespace logikon
