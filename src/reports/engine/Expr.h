#pragma once
// Parsed expressions.  A tree of nodes owned by their parent.

#include "reports/engine/Value.h"

#include <memory>
#include <vector>

namespace vrk::reports {

enum class BinaryOp {
    Add, Sub, Mul, Div, IntDiv, Mod, Pow, Concat,
    Eq, Ne, Lt, Le, Gt, Ge, Like, Is,
    And, Or, Xor, Eqv, Imp
};

enum class UnaryOp { Neg, Plus, Not };

struct Expr
{
    enum class Kind {
        Literal,    // value
        Name,       // name
        Member,     // children[0].name, or a method call with args
        Call,       // name(args): a function, or a name with arguments
        Unary,      // unaryOp children[0]
        Binary,     // children[0] binaryOp children[1]
        In          // children[0] In (children[1..]) -- filter criteria only
    };
    Kind kind = Kind::Literal;
    Value value;
    QString name;
    bool hasArgs = false;  // Member written with parentheses
    UnaryOp unaryOp = UnaryOp::Neg;
    BinaryOp binaryOp = BinaryOp::Add;
    std::vector<std::unique_ptr<Expr>> children;  // Member/Call: object (Member only) then arguments
    int line = 0;
    int column = 0;
};

using ExprPtr = std::unique_ptr<Expr>;

} // namespace vrk::reports
