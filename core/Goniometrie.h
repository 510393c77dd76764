// Sine, cosine and tangent of 80-bit angles for the geodetic routines.
//
// The C library computes these in the full 80-bit format, but any angle
// beyond pi/4 (every latitude of the country, the Krovak angles) goes through
// its exact reduction by pi/2 with a multi-word 2/pi, which costs three times
// the function itself. Angles up to 256 rad are reduced here instead: pi/2 is
// held in three parts (56 + 56 + 64 bits), so the reduced angle carries some
// 120 correct bits, and the C library's own routine is then called on an
// angle below pi/4, with the low part of the reduced angle added through the
// derivative.
//
// Accuracy, measured against quad precision on angles from pi/4 to 256 rad:
// sine and cosine within 1.0 unit in the last place of the 80-bit result,
// tangent within 1.6 (the C library: 0.5, 1.3 and 1.6). A value can thus
// differ from the C library's in its last bit or two. Angles up to pi/4 in
// magnitude, beyond 256 rad or within 2^-20 rad of a multiple of pi/2,
// infinities and NaNs go to the C library unchanged: there the value and the
// raised flags are the C library's. Otherwise only the inexact flag is raised.
//
// All angles are radians.
#pragma once

#include "core/Definice.h"

// sin x.
Extended Sin(Extended x);

// cos x.
Extended Cos(Extended x);

// tan x.
Extended Tan(Extended x);

// sin x and cos x from one reduction. Writes both.
void SinCos(Extended x, Extended& sinX, Extended& cosX);

// atan x in (-pi/2, pi/2).
Extended Atan(Extended x);
