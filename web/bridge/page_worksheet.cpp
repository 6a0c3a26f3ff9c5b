/*
 * Writes a worksheet as one JSON object, appending to a single string in a fixed key order. Texts
 * go through the shared JSON helpers while the punctuation is written by hand, so a changed
 * literal must still close what its neighbours opened.
 */
#include "web/bridge/page_worksheet.h"

#include "web/bridge/page_json.h"
#include "worksheet/worksheet.h"

namespace tarvik {

std::string worksheet_json(const Worksheet& sheet)
{
    std::string json = "{\"title\":";
    append_json_string(json, sheet.title);
    json += sheet.filled ? ",\"filled\":true,\"program\":" : ",\"filled\":false,\"program\":";
    append_json_strings(json, sheet.program_lines);
    json += ",\"report\":";
    append_json_strings(json, sheet.check_report);
    json += ",\"svg\":";
    // An empty string means there is no drawing, and the page gets null for it.
    if (sheet.flowchart_svg.empty())
        json += "null";
    else
        append_json_string(json, sheet.flowchart_svg);
    json += ",\"header\":";
    append_json_strings(json, sheet.header);
    json += ",\"rows\":[";
    for (std::size_t k = 0; k < sheet.rows.size(); ++k) {
        if (k > 0)
            json += ',';
        append_json_strings(json, sheet.rows[k]);
    }
    // Closes the rows and opens the questions, which the final "]}" closes.
    json += sheet.rows_cut ? "],\"cut\":true,\"questions\":[" : "],\"cut\":false,\"questions\":[";
    for (std::size_t k = 0; k < sheet.questions.size(); ++k) {
        json += k > 0 ? ",{\"question\":" : "{\"question\":";
        append_json_string(json, sheet.questions[k].question);
        json += ",\"answer\":";
        append_json_string(json, sheet.questions[k].answer);
        json += '}';
    }
    return json + "]}";
}

} // namespace tarvik
