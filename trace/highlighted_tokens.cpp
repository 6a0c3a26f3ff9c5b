/*
 * Narrows an if test's token span to its condition; spans too short for that pass unchanged.
 */
#include "trace/highlighted_tokens.h"

namespace tarvik {

TokenSpan highlighted_tokens(const StepSite& site)
{
    if (site.kind == StepSite::if_test && site.span.last - site.span.first >= 3)
        return { site.span.first + 2, site.span.last - 1 };
    return site.span;
}

} // namespace tarvik
