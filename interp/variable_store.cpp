/*
 * Takes flags and values back together, so undeclared slots read as zero.
 */
#include "interp/variable_store.h"

namespace tarvik {

void VariableStore::clear()
{
    for (auto& table : in_use_)
        table.fill(false);
    int_values.fill(0);
    float_values.fill(0.0f);
    bool_values.fill(0);
}

} // namespace tarvik
