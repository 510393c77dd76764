// Interpolation of a value at a target from a short list of grid nodes. A
// node is a TBod: x and y give its position along the grid's first and second
// axis, z is the value stored there; the node's number is not read. The
// routines know nothing of units: the same code serves metres on the S-JTSK
// plane and radians of latitude and longitude.
//
// A list shorter than a routine reads throws ChybaRozsahu; coinciding node
// coordinates along an interpolation axis, or values that overflow, throw
// ChybaAritmetiky. In either case the result is left untouched.
#pragma once

#include "core/Definice.h"
#include "core/SeznamBodu.h"

// One pass of four-point Lagrange interpolation over nodes 0..3 of body along
// x (smer true) or y (smer false) at cil. Writes z := the value, the axis
// coordinate := cil's, the other coordinate := node 0's; cislo untouched.
void InterpolujLagrange(const TSeznam& body, TBod cil, bool smer, TBod& vysledek);

// Interpolation over 4 x 4 nodes: node 4g + k is the g-th line of constant x
// (only its first node's x is read) and the k-th position along y on it.
// Four passes along y, then one along x. Writes x, y := cil's, z := the
// value; cislo untouched.
void InterpolujBikubicky(const TSeznam& body, TBod cil, TBod& vysledek);

// Bilinear interpolation inside one cell from its corners, listed as
// (x0, y0), (x0, y1), (x1, y0), (x1, y1); x0, y0 are read from the first
// corner, x1, y1 from the last. vysledek := cil with z := the value.
void InterpolujBilinearne(const TSeznam& body, TBod cil, TBod& vysledek);
