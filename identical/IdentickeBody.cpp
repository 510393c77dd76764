#include "identical/IdentickeBody.h"

#include <cmath>
#include <limits>
#include <utility>

#include "core/Chyby.h"
#include "core/VestaveneTabulky.h"

namespace {

// Every pass widens the fence by this factor.
constexpr Extended kKrokOhrady = 1.2L;
// How far a selected copy lying exactly on the position is moved, so that no
// weight 1 / d^2 divides by zero.
constexpr Extended kPosunStredu = 0.0001L;

constexpr Extended kNekonecno = std::numeric_limits<Extended>::infinity();

const char* const kTextOhrady = "Počáteční velikost ohrady musí být kladné číslo!";
const char* const kTextVyberu = "Do ohrady nelze vybrat čtyři identické body!";

}  // namespace

TSeznamBodu::TSeznamBodu(int pocet) { Velikost(pocet); }

void TSeznamBodu::Velikost(int pocet) {
  if (pocet < 0) throw ChybaRozsahu();
  body.resize(static_cast<std::size_t>(pocet));
}

void TSeznamBodu::NactiIdentickeBody() {
  namespace t = varkona::tabulky;
  Velikost(t::kPocetIdentickychBodu);
  for (int i = 0; i < t::kPocetIdentickychBodu; ++i) {
    const long double* zaznam = t::identickeBody[i];
    body[static_cast<std::size_t>(i)] = {zaznam[0], zaznam[1], zaznam[2], zaznam[3], zaznam[4], zaznam[5]};
  }
}

void TSeznamBodu::PridejBod(TIdentickyBod bod) { body.push_back(bod); }

void OverOhradu(const TSeznamBodu& IdentickeBody, Extended ohrada) {
  if (!(ohrada > 0.0L)) throw ChybaOhrady(kTextOhrady);
  // The half-width of the first pass. Below a few of the smallest subnormals
  // (or at zero, where ohrada / 2 ends) multiplying by 1.2 rounds back to
  // the same value, and the fence would never grow; once it grows it keeps
  // growing up to infinity.
  Extended e = ohrada / 2.0L;
  e = e / kKrokOhrady;
  e = e * kKrokOhrady;
  if (e != kNekonecno && !(e * kKrokOhrady > e)) throw ChybaOhrady(kTextOhrady);
  if (IdentickeBody.pocet() < 4) throw ChybaOhrady(kTextVyberu);
}

void TSeznamBodu::VytvorVyberem(const TSeznamBodu& IdentickeBody, TBod bod, Extended ohrada) {
  std::vector<int> indexy;
  VytvorVyberem(IdentickeBody, bod, ohrada, indexy);
}

void TSeznamBodu::VytvorVyberem(const TSeznamBodu& IdentickeBody, TBod bod, Extended ohrada,
                                std::vector<int>& indexy) {
  OverOhradu(IdentickeBody, ohrada);

  // A pass with half-width e takes exactly the records whose larger
  // coordinate difference r = max(|dY|, |dX|) is at most e (a difference that
  // is not a number takes nothing), and e only grows from pass to pass. So
  // the first pass holding four records is the first whose e reaches the
  // fourth smallest r: one scan finds that r, the half-widths are stepped up
  // to it exactly as the passes would, and a last scan takes the records.
  // The records and their order are those of the pass-by-pass search.
  Extended ctyri[4] = {kNekonecno, kNekonecno, kNekonecno, kNekonecno};  // ascending
  int ciselnych = 0;
  for (const TIdentickyBod& zaznam : IdentickeBody.body) {
    const Extended dY = std::fabs(zaznam.Y_jtsk - bod.y);
    const Extended dX = std::fabs(zaznam.X_jtsk - bod.x);
    if (std::isnan(dY) || std::isnan(dX)) continue;
    ++ciselnych;
    Extended r = dY < dX ? dX : dY;
    if (!(r < ctyri[3])) continue;
    int k = 3;
    for (; k > 0 && r < ctyri[k - 1]; --k) ctyri[k] = ctyri[k - 1];
    ctyri[k] = r;
  }
  if (ciselnych < 4) throw ChybaOhrady(kTextVyberu);

  Extended e = ohrada / 2.0L;
  e = e / kKrokOhrady;
  do {
    const Extended dalsi = e * kKrokOhrady;
    if (!(dalsi > e) && dalsi != kNekonecno) throw ChybaOhrady(kTextOhrady);  // cannot happen after OverOhradu
    e = dalsi;
  } while (!(e >= ctyri[3]));

  std::vector<TIdentickyBod> vyber;
  indexy.clear();
  for (std::size_t i = 0; i < IdentickeBody.body.size(); ++i) {
    const TIdentickyBod& zaznam = IdentickeBody.body[i];
    if (std::fabs(zaznam.Y_jtsk - bod.y) <= e && std::fabs(zaznam.X_jtsk - bod.x) <= e) {
      vyber.push_back(zaznam);
      indexy.push_back(static_cast<int>(i));
    }
  }
  for (TIdentickyBod& kopie : vyber) {
    if (kopie.Y_jtsk - bod.y == 0.0L && kopie.X_jtsk - bod.x == 0.0L) {
      kopie.Y_jtsk = kopie.Y_jtsk + kPosunStredu;
      kopie.X_jtsk = kopie.X_jtsk + kPosunStredu;
    }
  }
  body = std::move(vyber);
}
