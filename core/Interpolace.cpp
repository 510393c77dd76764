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

// The weights w[0..3] of four-point Lagrange interpolation at t over the
// positions u[0..3]. Unrolled, the four weights are four chains of divisions
// that the processor can overlap.
void Vahy(const Extended* u, Extended t, Extended* w) {
#pragma GCC unroll 4
  for (std::size_t a = 0; a < 4; ++a) {
    const Extended ta = u[a];
    Extended v = 1.0L;
#pragma GCC unroll 4
    for (std::size_t b = 0; b < 4; ++b) {
      if (b == a) continue;
      const Extended tb = u[b];
      v = (t - tb) * v;
      v = v / (ta - tb);
    }
    w[a] = v;
  }
}

// sum of z[a] w[a], a = 0 .. 3 in order.
Extended Soucet(const Extended* z, const Extended* w) {
  Extended soucet = 0.0L;
  for (std::size_t a = 0; a < 4; ++a) soucet = soucet + z[a] * w[a];
  return soucet;
}

// One interpolation pass at t over the positions u[0..3] with the values
// z[0..3], checked as it ends. A pass starts with the flags that the watch
// tests clear: the watch cleared them, or the pass before ended without
// raising one. Every checked value of this file comes from here, so the list
// routines and the block routines give one value to the bit.
Extended Pruchod(const HlidacFPU& hlidac, const Extended* u, const Extended* z, Extended t) {
  Extended w[4];
  Vahy(u, t, w);
  Extended hodnota = Soucet(z, w);
  Bariera(hodnota);
  hlidac.zkontroluj();
  PozadujKonecne(hodnota);
  return hodnota;
}

// Bicubic value at (x, y) over the lines x = ux[g] with the positions uy[k]
// along them and the values z[4g + k]: four passes along y, one along x, each
// checked as it ends.
Extended BikubickyPoPruchodech(const Extended* ux, const Extended* uy, const Extended* z, Extended x, Extended y) {
  const HlidacFPU hlidac;
  Extended hodnoty[4];
  for (std::size_t g = 0; g < 4; ++g) hodnoty[g] = Pruchod(hlidac, uy, &z[4 * g], y);
  return Pruchod(hlidac, ux, hodnoty, x);
}

// The same for several value layers over one block, layer by layer. The
// lines of a block share their positions along y, so all the passes along y
// have the same weights, and so have the layers: computed once, they are the
// very numbers every pass would compute. Checking the flags once at the end
// instead of after every pass needs every value to be finite; a fault found
// there is found again by the pass-by-pass computation, which throws the error
// of the first faulty pass, as the single-layer calls in order would.
template <std::size_t N>
void Bikubicky(const Extended* ux, const Extended* uy, const Extended* const (&vrstvy)[N], Extended x, Extended y,
               Extended (&vysledky)[N]) {
  Extended hodnoty[N];
  {
    const HlidacFPU hlidac;
    Extended wy[4], wx[4];
    Vahy(uy, y, wy);
    Vahy(ux, x, wx);
    bool konecne = true;
    for (std::size_t v = 0; v < N; ++v) {
      Extended radky[4];
      for (std::size_t g = 0; g < 4; ++g) {
        radky[g] = Soucet(&vrstvy[v][4 * g], wy);
        konecne = konecne && std::isfinite(radky[g]);
      }
      hodnoty[v] = Soucet(radky, wx);
      konecne = konecne && std::isfinite(hodnoty[v]);
    }
    Bariera(hodnoty);
    if (!(konecne && hlidac.bezChyby())) {
      for (std::size_t v = 0; v < N; ++v) hodnoty[v] = BikubickyPoPruchodech(ux, uy, vrstvy[v], x, y);
    }
  }
  for (std::size_t v = 0; v < N; ++v) vysledky[v] = hodnoty[v];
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

Extended Dolu(Extended q) {
  // Beyond 2^62 every number is whole (and NaNs and infinities fail the test).
  if (!(std::fabs(q) < 0x1p62L)) return std::floor(q);
  // 1.5 * 2^63 leaves no fraction bits in the sum: r is a whole number next
  // to q, whatever the rounding mode.
  constexpr Extended kPosun = 0xC000000000000000p0L;
  const Extended r = (q + kPosun) - kPosun;
  return r > q ? r - 1.0L : r;
}

Extended IndexBunky(Extended& c, Extended c0, Extended krok, Extended posun) {
  Extended q = (c - c0) / krok;
  if (q == Dolu(q)) {
    c = c + posun;
    q = (c - c0) / krok;
  }
  return Dolu(q);  // a position left where it is has its quotient already
}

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
  const Extended* const vrstvy[1] = {blok.z};
  Extended hodnota[1];
  Bikubicky(blok.x, blok.y, vrstvy, x, y, hodnota);
  return hodnota[0];
}

void InterpolujBikubicky(const TBlok4x4x2& blok, Extended x, Extended y, Extended (&hodnoty)[2]) {
  const Extended* const vrstvy[2] = {blok.z[0], blok.z[1]};
  Bikubicky(blok.x, blok.y, vrstvy, x, y, hodnoty);
}

Extended InterpolujBilinearne(const TBunka& bunka, Extended x, Extended y) {
  return Bilinearne(bunka.x0, bunka.y0, bunka.x1, bunka.y1, bunka.z, x, y);
}
