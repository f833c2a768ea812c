#pragma once
// The plant database's tables as a new plant gets them (data/schema.sql, built into the program):
// what a new plant is made from and what a station checks its plant against.

namespace plantschema {

extern const char* const kSql;

}  // namespace plantschema
