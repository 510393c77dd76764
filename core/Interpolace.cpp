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

}  // namespace

void InterpolujLagrange(const TSeznam& body, TBod cil, bool smer, TBod& vysledek) {
  PozadujBody(body, 4);
  const HlidacFPU hlidac;
  const auto souradnice = [smer](const TBod& bod) { return smer ? bod.x : bod.y; };
  const Extended t = souradnice(cil);
  Extended soucet = 0.0L;
  for (std::size_t a = 0; a < 4; ++a) {
    const Extended ta = souradnice(body.body[a]);
    Extended w = 1.0L;
    for (std::size_t b = 0; b < 4; ++b) {
      if (b == a) continue;
      const Extended tb = souradnice(body.body[b]);
      w = (t - tb) * w;
      w = w / (ta - tb);
    }
    soucet = soucet + body.body[a].z * w;
  }
  hlidac.zkontroluj();
  PozadujKonecne(soucet);
  if (smer) {
    vysledek.x = cil.x;
    vysledek.y = body.body[0].y;
  } else {
    vysledek.x = body.body[0].x;
    vysledek.y = cil.y;
  }
  vysledek.z = soucet;
}

void InterpolujBikubicky(const TSeznam& body, TBod cil, TBod& vysledek) {
  PozadujBody(body, 16);
  TSeznam skupina(0);
  TSeznam sloupec(0);
  for (std::size_t g = 0; g < 4; ++g) {
    for (std::size_t k = 0; k < 4; ++k) skupina.PridejBod(body.body[4 * g + k]);
    TBod hodnota;
    InterpolujLagrange(skupina, cil, false, hodnota);
    sloupec.PridejBod(hodnota);
    skupina.Clear();
  }
  InterpolujLagrange(sloupec, cil, true, vysledek);
}

void InterpolujBilinearne(const TSeznam& body, TBod cil, TBod& vysledek) {
  PozadujBody(body, 4);
  const HlidacFPU hlidac;
  const Extended x0 = body.body[0].x, y0 = body.body[0].y;
  const Extended x1 = body.body[3].x, y1 = body.body[3].y;
  const Extended x = cil.x, y = cil.y;
  Extended s = body.body[0].z * (x1 - x) * (y1 - y);
  s = s + body.body[1].z * (x1 - x) * (y - y0);
  s = s + body.body[2].z * (x - x0) * (y1 - y);
  s = s + body.body[3].z * (x - x0) * (y - y0);
  const Extended z = s / (x1 - x0) / (y1 - y0);
  hlidac.zkontroluj();
  PozadujKonecne(z);
  vysledek = cil;
  vysledek.z = z;
}
