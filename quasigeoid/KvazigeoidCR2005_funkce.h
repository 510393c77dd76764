// The height-anomaly lookup in the quasigeoid grid.
#pragma once

#include "core/Definice.h"
#include "quasigeoid/KvazigeoidCR2005.h"

// The height anomaly [m] at ETRS89 latitude bod.x and longitude bod.y
// (radians) in a grid whose node [r][c] lies at latitude B0 + r dB and
// longitude L0 + c dL. A coordinate exactly on a grid line is first moved by
// +1e-8 rad. Outside the cells of the grid (an index below 0 or not below
// radky / sloupce) the anomaly is 0. A cell whose 4 x 4 neighbourhood lies in
// the grid is interpolated bicubically, every other cell bilinearly from its
// four corners; in the last row and column of cells, whose upper corners are
// beyond the last node, such a corner takes the value of the last node, so the
// value is held constant across that band. No node outside the grid is ever
// read. Throws NeplatnaOperace for a position that is not a finite number.
Extended InterpolujOdlehlost(const TMaticeOdlehlosti& matice, const TBod& bod, Extended dB, Extended dL, Extended B0,
                             Extended L0);
