#pragma once
// Splits expression and script text into tokens.  Keywords are identifiers
// compared without regard to case; "[Any Name]" is an identifier too.

#include "reports/engine/Value.h"

#include <vector>

namespace vrk::reports {

struct Token
{
    enum Kind { Number, Text, Date, Name, Op, Newline, End };
    Kind kind = End;
    QString text;  // the name, the operator, or the text literal's content
    Value value;   // literals
    int line = 1;
    int column = 1;
    bool bracketed = false;  // a [name]

    bool isOp(const char* op) const { return kind == Op && text == QLatin1String(op); }
    bool isName(const char* word) const
    {
        return kind == Name && !bracketed && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
};

struct SyntaxError
{
    QString message;
    int line = 0;
    int column = 0;
};

// Throws SyntaxError.  Comments (' and Rem) are dropped; " _" at the end of
// a line continues it; ':' becomes a statement break.  Filter criteria
// quote texts with apostrophes as well and have no comments.
std::vector<Token> tokenize(const QString& source, bool criteria = false);

} // namespace vrk::reports
