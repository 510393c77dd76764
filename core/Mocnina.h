// The power x^y of 80-bit numbers for the Krovak projection, whose ratios
// (about 0.7 to 1.1) are raised to n and 1/n.
//
// The C library's powl takes some 300 ns for such a power, most of it in its
// extra-precise logarithm. Where |y log2 x| <= 0.5 the power is computed here
// as 2^(y log2 x): the rounding of the product then costs at most 0.35 units
// in the last place of the result. Measured against quad precision for x in
// 0.7 .. 1.1 and y = n, 1/n of the projection: within 1.2 units in the last
// place of the 80-bit result (the C library: 0.9), at a third of the time.
// Any other x or y (zero, negative, infinite or NaN included) goes to the C
// library unchanged: there the value and the raised flags are the C
// library's (a NaN raises none), save that the logarithm which decides may
// add the inexact flag. Otherwise only the inexact flag is raised.
#pragma once

#include "core/Definice.h"

// x^y.
Extended Mocnina(Extended x, Extended y);
