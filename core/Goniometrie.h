// Sine, cosine, tangent and arctangent of 80-bit numbers for the geodetic
// routines, which call them some forty times a point.
//
// The C library computes these in the full 80-bit format, but slowly: any
// angle beyond pi/4 (every latitude of the country, the Krovak angles) goes
// through its exact reduction by pi/2 with a multi-word 2/pi, and atanl is
// the x87 FPATAN instruction. Here:
// - Sine and cosine of an angle up to 1.3 rad (every latitude of the country)
//   come from a table of sin and cos at k/64, each held to some 110 bits as
//   the sum of two 80-bit numbers, and short series of sin t and cos t - 1
//   for the rest t, |t| <= 1/128. Larger angles up to 256 rad are first
//   reduced with pi/2 held in three parts (56 + 56 + 64 bits), so the reduced
//   angle y0 + y1 (|y0| <= pi/4) carries some 120 correct bits.
// - The tangent beyond pi/4 is the C library's on the reduced angle, with the
//   low part added through the derivative.
// - The arctangent of 1/4 <= |x| <= 16 is atan c + atan t, c = k/64 next to
//   x, t = (x - c) / (1 + x c), from a table of atan c and a short series.
// The tables are computed once in quad precision (libquadmath).
//
// Accuracy, measured against quad precision (the C library in brackets):
// sine and cosine within 0.98 units in the last place of the 80-bit result
// up to 256 rad (1.47); tangent within 1.6 (1.6); arctangent within 0.53
// (0.64). A value can thus differ from the
// C library's in its last bit or two. Angles beyond 256 rad or within 2^-20
// rad of a multiple of pi/2 other than zero, the tangent up to pi/4, the
// arctangent outside 1/4 .. 16, infinities and NaNs go to the C library
// unchanged: there the value and the raised flags are the C library's (for
// a quiet NaN none).
// Otherwise only the inexact flag (and for tiny arguments underflow) is
// raised.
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
