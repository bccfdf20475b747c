#pragma once
// The money type lives in the lowest layer because recordsets return it;
// engines include it from here.
#include "platform/core/Money.h"
