/*
 * One function-local object backs both calls, so a reference from defaults() shows later
 * setDefaults() values.
 */
#include "platform/core/FormatMarks.h"

namespace vrk {

namespace {
FormatMarks& current()
{
    static FormatMarks marks;
    return marks;
}
} // namespace

const FormatMarks& FormatMarks::defaults()
{
    return current();
}

void FormatMarks::setDefaults(const FormatMarks& marks)
{
    current() = marks;
}

} // namespace vrk
