#include "core/Interpolace.h"

#include <cmath>

#include "core/Chyby.h"

namespace {

void PozadujBody(const TSeznam& body, int pocet) {
  if (body.pocet() < pocet) throw ChybaRozsahu();
}

// A value that left the finite range without raising a flag (a NaN or an
// infinity carried in by a node or the target) is a fault all the same.
void PozadujKonecne(Extended hodnota) {
  if (std::isnan(hodnota)) throw NeplatnaOperace();
  if (std::isinf(hodnota)) throw Preteceni();
}

// Four-point Lagrange at t over the positions u[0..3] with the values
// z[0..3]. Every routine of this file comes here, so the list routines and the
// block routines give one value to the bit.
Extended Lagrange(const Extended* u, const Extended* z, Extended t) {
  Extended soucet = 0.0L;
  // Unrolled, the four weights are four chains of divisions that the
  // processor can overlap; the operations and their order stay.
#pragma GCC unroll 4
  for (std::size_t a = 0; a < 4; ++a) {
    const Extended ta = u[a];
    Extended w = 1.0L;
#pragma GCC unroll 4
    for (std::size_t b = 0; b < 4; ++b) {
      if (b == a) continue;
      const Extended tb = u[b];
      w = (t - tb) * w;
      w = w / (ta - tb);
    }
    soucet = soucet + z[a] * w;
  }
  return soucet;
}

// One interpolation pass, checked as it ends. A pass starts with the flags
// that the watch tests clear: the watch cleared them, or the pass before
// ended without raising one.
Extended Pruchod(const HlidacFPU& hlidac, const Extended* u, const Extended* z, Extended t) {
  const Extended hodnota = Lagrange(u, z, t);
  hlidac.zkontroluj();
  PozadujKonecne(hodnota);
  return hodnota;
}

// Bilinear value at (x, y) from the corner values z[0..3].
Extended Bilinearne(Extended x0, Extended y0, Extended x1, Extended y1, const Extended* z, Extended x, Extended y) {
  const HlidacFPU hlidac;
  Extended s = z[0] * (x1 - x) * (y1 - y);
  s = s + z[1] * (x1 - x) * (y - y0);
  s = s + z[2] * (x - x0) * (y1 - y);
  s = s + z[3] * (x - x0) * (y - y0);
  const Extended hodnota = s / (x1 - x0) / (y1 - y0);
  hlidac.zkontroluj();
  PozadujKonecne(hodnota);
  return hodnota;
}

}  // namespace

void InterpolujLagrange(const TSeznam& body, TBod cil, bool smer, TBod& vysledek) {
  PozadujBody(body, 4);
  const auto souradnice = [smer](const TBod& bod) { return smer ? bod.x : bod.y; };
  Extended u[4], z[4];
  for (std::size_t a = 0; a < 4; ++a) {
    u[a] = souradnice(body.body[a]);
    z[a] = body.body[a].z;
  }
  const HlidacFPU hlidac;
  const Extended hodnota = Pruchod(hlidac, u, z, souradnice(cil));
  if (smer) {
    vysledek.x = cil.x;
    vysledek.y = body.body[0].y;
  } else {
    vysledek.x = body.body[0].x;
    vysledek.y = cil.y;
  }
  vysledek.z = hodnota;
}

void InterpolujBikubicky(const TSeznam& body, TBod cil, TBod& vysledek) {
  PozadujBody(body, 16);
  const HlidacFPU hlidac;
  // Four passes along y, one on each line of constant x (a line keeps its
  // own positions along y), then one pass along x over their values.
  Extended polohy[4], hodnoty[4];
  for (std::size_t g = 0; g < 4; ++g) {
    Extended u[4], z[4];
    for (std::size_t k = 0; k < 4; ++k) {
      u[k] = body.body[4 * g + k].y;
      z[k] = body.body[4 * g + k].z;
    }
    hodnoty[g] = Pruchod(hlidac, u, z, cil.y);
    polohy[g] = body.body[4 * g].x;
  }
  const Extended hodnota = Pruchod(hlidac, polohy, hodnoty, cil.x);
  vysledek.x = cil.x;
  vysledek.y = cil.y;
  vysledek.z = hodnota;
}

void InterpolujBilinearne(const TSeznam& body, TBod cil, TBod& vysledek) {
  PozadujBody(body, 4);
  const Extended z[4] = {body.body[0].z, body.body[1].z, body.body[2].z, body.body[3].z};
  const Extended hodnota =
      Bilinearne(body.body[0].x, body.body[0].y, body.body[3].x, body.body[3].y, z, cil.x, cil.y);
  vysledek = cil;
  vysledek.z = hodnota;
}

Extended InterpolujBikubicky(const TBlok4x4& blok, Extended x, Extended y) {
  const HlidacFPU hlidac;
  Extended hodnoty[4];
  for (std::size_t g = 0; g < 4; ++g) hodnoty[g] = Pruchod(hlidac, blok.y, &blok.z[4 * g], y);
  return Pruchod(hlidac, blok.x, hodnoty, x);
}

Extended InterpolujBilinearne(const TBunka& bunka, Extended x, Extended y) {
  return Bilinearne(bunka.x0, bunka.y0, bunka.x1, bunka.y1, bunka.z, x, y);
}
