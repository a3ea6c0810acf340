/*
 * One pass over the bytes, switching between inside and outside quotes, gathers characters into a
 * field, fields into a row and rows into the result.
 */
#include "game/services/CsvReader.h"

namespace game {

std::vector<CsvRow> ParseCsv(std::string_view text) {
    std::vector<CsvRow> rows;
    CsvRow row;
    std::string field;
    bool quoted = false;        // inside a quoted field
    // Tells a line holding only `""`, which gives a row with one empty field, from a blank line,
    // which gives none.
    bool fieldStarted = false;  // the row has something, so a line end closes a real row
    auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
    };
    auto endRow = [&] {
        if (fieldStarted || !row.empty()) {
            // The last field has no comma after it, so it is closed here: `a,` gives two fields,
            // the second empty.
            endField();
            rows.push_back(std::move(row));
        }
        row.clear();
        field.clear();
        fieldStarted = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            endField();
            fieldStarted = true;
        } else if (c == '\n') {
            endRow();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // CRLF: the LF ends the row.
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Closes a last row that has no line end; after a final LF it adds nothing.
    endRow();
    return rows;
}

}  // namespace game
