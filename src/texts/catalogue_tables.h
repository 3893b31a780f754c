// The compiled translations, generated from the .po files by
// make_tables.py: per language, its entries sorted by key for a binary search.
#pragma once

#include <cstddef>

#include "texts/texts.h"

namespace logikon::catalogue {

struct Entry {
    const char* key;          // the Greek source; "context\x04source" with a context
    const char* translation;  // never empty
};

struct Table {
    Language language;
    const Entry* entries;
    std::size_t size;
};

extern const Table TABLES[];
extern const std::size_t TABLE_COUNT;

}  // namespace logikon::catalogue
