// The worked Quine–McCluskey steps of one minimal form, as the rich text of
// the simplification window: the grouping table with its ticks and dashes,
// the prime implicants, the chart with the essential primes and why each is
// essential, the reductions, Petrick's product for a cyclic core, and the
// minimal covers. Every prime is a link "prime:i" (i an index into the
// form's primes), so that the window can show its loop on the map.
#pragma once

#include <QString>
#include <cstdint>

#include "logic/minimise.h"

namespace logikon {

// form must have been minimised with its steps; vars are its function's
// variables; product_of_sums says that the form works on the maxterms.
QString steps_html(const MinimalForm& form, uint8_t vars, bool product_of_sums);

// The link of prime i, and the prime a link names (-1 for any other link).
QString prime_link(int prime);
int prime_of_link(const QString& link);

}  // namespace logikon
