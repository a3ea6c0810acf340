#pragma once
// RFC 4180 comma-separated values: fields split at commas, a field in double quotes may hold
// commas and line breaks, and a doubled quote inside one stands for a quote. Rows end at LF or
// CRLF; empty lines are skipped. Text from outside: a quote left open runs to the end of the
// text rather than failing, and rows may have any number of fields.
#include <string>
#include <string_view>
#include <vector>

namespace game {

using CsvRow = std::vector<std::string>;

std::vector<CsvRow> ParseCsv(std::string_view text);

}  // namespace game
