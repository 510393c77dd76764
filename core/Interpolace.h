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

// std::floor(q) for the cell indices of the grid lookups, without the two
// switches of the x87 rounding mode that the library's floor makes, each of
// which holds up the arithmetic around it. The same value for every q, but
// +0 for -0.
Extended Dolu(Extended q);

// The cell index floor((c - c0) / krok) of a grid lookup's coordinate c. A c
// exactly on a grid line is first moved by posun into the cell beyond it; c
// keeps the move.
Extended IndexBunky(Extended& c, Extended c0, Extended krok, Extended posun);

// The grid lookups call the routines below once or twice for every point and
// every pass of an iteration: they read the nodes where they lie, with no
// list to fill, and give the very value of the list routines above over the
// same nodes, to the bit (the same operations in the same order), with the
// same errors.

// A 4 x 4 block of a regular grid: x[g] is the g-th line of constant x, y[k]
// the k-th position along y, z[4g + k] the value at (x[g], y[k]).
struct TBlok4x4 {
  Extended x[4];
  Extended y[4];
  Extended z[16];
};

// InterpolujBikubicky over the block's nodes listed as described above, at
// (x, y). Returns the value.
Extended InterpolujBikubicky(const TBlok4x4& blok, Extended x, Extended y);

// Two values at every node of a block, z[0][4g + k] and z[1][4g + k] (the
// deviation grid keeps dX and dY at each node).
struct TBlok4x4x2 {
  Extended x[4];
  Extended y[4];
  Extended z[2][16];
};

// hodnoty[v] := InterpolujBikubicky at (x, y) of the block with the values
// z[v], to the bit, with the error that those two calls (v = 0 first) would
// raise; the interpolation weights are computed once for both. Writes hodnoty
// only on success.
void InterpolujBikubicky(const TBlok4x4x2& blok, Extended x, Extended y, Extended (&hodnoty)[2]);

// One cell with corners (x0, y0), (x0, y1), (x1, y0), (x1, y1) and values z[0]
// .. z[3] at them, in that order.
struct TBunka {
  Extended x0, y0, x1, y1;
  Extended z[4];
};

// InterpolujBilinearne over the cell's corners at (x, y). Returns the value.
Extended InterpolujBilinearne(const TBunka& bunka, Extended x, Extended y);
