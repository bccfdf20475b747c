/*
 * Cuts a command line into arguments in one pass over its characters; two flags carry the state
 * between them.
 */
#include "platform/shell/CommandLine.h"

namespace vrk::shell {

QStringList splitCommandLine(const QString& commandLine)
{
    QStringList out;
    QString current;
    bool inQuotes = false;
    bool started = false;
    for (const QChar c : commandLine) {
        if (c == u'"') {
            inQuotes = !inQuotes;
            // A quote alone starts an argument, so "" yields an empty one instead of vanishing.
            started = true;
        } else if (!inQuotes && (c == u' ' || c == u'\t')) {
            if (started)
                out << current;
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    if (started)
        out << current;
    return out;
}

} // namespace vrk::shell
