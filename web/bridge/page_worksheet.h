#pragma once

#include <string>

namespace tarvik {

struct Worksheet;

// The worksheet as JSON for the page's print: {"title":..,"filled":..,
// "program":[lines],"report":[lines],"svg":..|null,"header":[..],
// "rows":[[..]],"cut":..,"questions":[{"question":..,"answer":..}]}.
std::string worksheet_json(const Worksheet& sheet);

} // namespace tarvik
