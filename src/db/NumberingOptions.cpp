/*
 * Holds the fallback options and the installed source in function-local statics; the source is
 * asked anew on each call, so changed options take effect without being installed again.
 */
#include "db/NumberingOptions.h"

namespace vrk::db {

namespace {
NumberingOptionsSource& installedSource()
{
    static NumberingOptionsSource source;
    return source;
}
} // namespace

NumberingOptions& numberingOptions()
{
    static NumberingOptions options;
    return options;
}

void setNumberingOptionsSource(NumberingOptionsSource source)
{
    installedSource() = std::move(source);
}

NumberingOptions currentNumberingOptions()
{
    const NumberingOptionsSource& source = installedSource();
    return source ? source() : numberingOptions();
}

} // namespace vrk::db
