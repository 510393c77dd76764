#include "identical/IdentickeBody.h"

#include <algorithm>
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

namespace {

// The four smallest values of r = max(|dY|, |dX|) seen, ascending, over the
// records whose r is a number, and how many records those were.
struct TCtyriNejblizsi {
  Extended r[4] = {kNekonecno, kNekonecno, kNekonecno, kNekonecno};
  int ciselnych = 0;

  void Pridej(const TIdentickyBod& zaznam, const TBod& bod) {
    const Extended dY = std::fabs(zaznam.Y_jtsk - bod.y);
    const Extended dX = std::fabs(zaznam.X_jtsk - bod.x);
    if (std::isnan(dY) || std::isnan(dX)) return;
    ++ciselnych;
    const Extended vzdalenost = dY < dX ? dX : dY;
    if (!(vzdalenost < r[3])) return;
    int k = 3;
    for (; k > 0 && vzdalenost < r[k - 1]; --k) r[k] = r[k - 1];
    r[k] = vzdalenost;
  }
};

bool VOhrade(const TIdentickyBod& zaznam, const TBod& bod, Extended e) {
  return std::fabs(zaznam.Y_jtsk - bod.y) <= e && std::fabs(zaznam.X_jtsk - bod.x) <= e;
}

// Side of a grid cell: about one identical point to a cell.
constexpr Extended kBunka = 4000.0L;
// Cell bounds are computed with rounding; a record is taken to be possibly
// this much outside its cell.
constexpr Extended kRezerva = 1.0L;
// Positions farther than this from the grid (and larger fences) are scanned
// in full: the cell numbers must stay small integers.
constexpr Extended kDosahMrizky = 1.0e8L;

}  // namespace

TMrizkaKatalogu::TMrizkaKatalogu(const TSeznamBodu& IdentickeBody)
    : katalog_(&IdentickeBody), pocet_(IdentickeBody.body.size()) {
  const std::vector<TIdentickyBod>& body = IdentickeBody.body;
  Extended maxY = 0.0L, maxX = 0.0L;
  bool prvni = true;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const TIdentickyBod& z = body[i];
    if (!std::isfinite(z.Y_jtsk) || !std::isfinite(z.X_jtsk) || std::fabs(z.Y_jtsk) > kDosahMrizky ||
        std::fabs(z.X_jtsk) > kDosahMrizky) {
      mimo_.push_back(static_cast<int>(i));
      continue;
    }
    if (prvni) {
      minY_ = maxY = z.Y_jtsk;
      minX_ = maxX = z.X_jtsk;
      prvni = false;
    }
    minY_ = std::min(minY_, z.Y_jtsk);
    maxY = std::max(maxY, z.Y_jtsk);
    minX_ = std::min(minX_, z.X_jtsk);
    maxX = std::max(maxX, z.X_jtsk);
  }
  if (!prvni) {
    radky_ = Bunka(maxY, minY_) + 1;
    sloupce_ = Bunka(maxX, minX_) + 1;
  }
  // Counting sort into cells keeps catalogue order within every cell.
  zacatky_.assign(static_cast<std::size_t>(radky_ * sloupce_ + 1), 0);
  std::vector<long long> bunky(body.size(), -1);
  for (std::size_t i = 0, m = 0; i < body.size(); ++i) {
    if (m < mimo_.size() && mimo_[m] == static_cast<int>(i)) {
      ++m;
      continue;
    }
    bunky[i] = Bunka(body[i].Y_jtsk, minY_) * sloupce_ + Bunka(body[i].X_jtsk, minX_);
    ++zacatky_[static_cast<std::size_t>(bunky[i] + 1)];
  }
  for (std::size_t k = 1; k < zacatky_.size(); ++k) zacatky_[k] += zacatky_[k - 1];
  indexy_.resize(body.size() - mimo_.size());
  std::vector<int> dalsi(zacatky_.begin(), zacatky_.end() - 1);
  for (std::size_t i = 0; i < body.size(); ++i)
    if (bunky[i] >= 0) indexy_[static_cast<std::size_t>(dalsi[static_cast<std::size_t>(bunky[i])]++)] = static_cast<int>(i);
}

bool TMrizkaKatalogu::PlatiPro(const TSeznamBodu& IdentickeBody) const {
  return katalog_ == &IdentickeBody && pocet_ == IdentickeBody.body.size();
}

long long TMrizkaKatalogu::Bunka(Extended hodnota, Extended minimum) const {
  // Through double, whose conversion to an integer is one instruction; a
  // position rounded into the next cell lies far within kRezerva of it.
  const double poloha = static_cast<double>((hodnota - minimum) / kBunka);
  const long long bunka = static_cast<long long>(poloha);
  return poloha < static_cast<double>(bunka) ? bunka - 1 : bunka;
}

bool TMrizkaKatalogu::CtvrtyNejblizsi(TBod bod, Extended& ctvrty, int& ciselnych) const {
  if (!std::isfinite(bod.x) || !std::isfinite(bod.y) || std::fabs(bod.x) > kDosahMrizky ||
      std::fabs(bod.y) > kDosahMrizky)
    return false;
  const std::vector<TIdentickyBod>& body = katalog_->body;
  TCtyriNejblizsi nejblizsi;
  for (int i : mimo_) nejblizsi.Pridej(body[static_cast<std::size_t>(i)], bod);
  const int mimo = nejblizsi.ciselnych;

  // Rings of cells around the position's cell, nearest first, until no
  // unseen record can be nearer than the fourth nearest seen.
  const long long r0 = Bunka(bod.y, minY_), s0 = Bunka(bod.x, minX_);
  for (long long k = 0;; ++k) {
    const long long rOd = r0 - k, rDo = r0 + k, sOd = s0 - k, sDo = s0 + k;
    auto projdi = [&](long long r, long long sPrvni, long long sPosledni) {
      if (r < 0 || r >= radky_) return;
      sPrvni = std::max(sPrvni, 0LL);
      sPosledni = std::min(sPosledni, sloupce_ - 1);
      for (long long s = sPrvni; s <= sPosledni; ++s) {
        const std::size_t bunka = static_cast<std::size_t>(r * sloupce_ + s);
        for (int j = zacatky_[bunka]; j < zacatky_[bunka + 1]; ++j)
          nejblizsi.Pridej(body[static_cast<std::size_t>(indexy_[static_cast<std::size_t>(j)])], bod);
      }
    };
    projdi(rOd, sOd, sDo);
    if (k > 0) {
      projdi(rDo, sOd, sDo);
      for (long long r = std::max(rOd + 1, 0LL); r <= std::min(rDo - 1, radky_ - 1); ++r) {
        projdi(r, sOd, sOd);
        projdi(r, sDo, sDo);
      }
    }
    const bool vse = radky_ == 0 || (rOd <= 0 && sOd <= 0 && rDo >= radky_ - 1 && sDo >= sloupce_ - 1);
    if (vse) break;
    // Any record outside the rings seen lies at least this far in Y or in X.
    const Extended hranice =
        std::min(std::min(bod.y - (minY_ + kBunka * static_cast<Extended>(rOd)),
                          minY_ + kBunka * static_cast<Extended>(rDo + 1) - bod.y),
                 std::min(bod.x - (minX_ + kBunka * static_cast<Extended>(sOd)),
                          minX_ + kBunka * static_cast<Extended>(sDo + 1) - bod.x)) -
        kRezerva;
    if (nejblizsi.ciselnych >= 4 && nejblizsi.r[3] <= hranice) break;
  }
  ctvrty = nejblizsi.r[3];
  // Every record in the grid has a finite position, so a number for r.
  ciselnych = mimo + static_cast<int>(indexy_.size());
  return true;
}

bool TMrizkaKatalogu::Kandidati(TBod bod, Extended e, std::vector<int>& kandidati) const {
  if (!std::isfinite(bod.x) || !std::isfinite(bod.y) || !(e <= kDosahMrizky) || std::fabs(bod.x) > kDosahMrizky ||
      std::fabs(bod.y) > kDosahMrizky)
    return false;
  const long long rOd = std::max(Bunka(bod.y - e, minY_) - 1, 0LL);
  const long long rDo = std::min(Bunka(bod.y + e, minY_) + 1, radky_ - 1);
  const long long sOd = std::max(Bunka(bod.x - e, minX_) - 1, 0LL);
  const long long sDo = std::min(Bunka(bod.x + e, minX_) + 1, sloupce_ - 1);
  // The cells sOd .. sDo of a row are consecutive: [od, po) of each row.
  const auto usek = [&](long long r) {
    return std::pair{zacatky_[static_cast<std::size_t>(r * sloupce_ + sOd)],
                     zacatky_[static_cast<std::size_t>(r * sloupce_ + sDo + 1)]};
  };
  std::size_t pocet = mimo_.size();
  if (sOd <= sDo)
    for (long long r = rOd; r <= rDo; ++r) pocet += static_cast<std::size_t>(usek(r).second - usek(r).first);
  kandidati.clear();
  kandidati.reserve(pocet);
  kandidati.assign(mimo_.begin(), mimo_.end());
  if (sOd <= sDo) {
    for (long long r = rOd; r <= rDo; ++r) {
      const auto [od, po] = usek(r);
      for (int j = od; j < po; ++j) kandidati.push_back(indexy_[static_cast<std::size_t>(j)]);
    }
  }
  std::sort(kandidati.begin(), kandidati.end());
  return true;
}

void TSeznamBodu::VytvorVyberem(const TSeznamBodu& IdentickeBody, TBod bod, Extended ohrada) {
  std::vector<int> indexy;
  VytvorVyberem(IdentickeBody, bod, ohrada, indexy);
}

void TSeznamBodu::VytvorVyberem(const TSeznamBodu& IdentickeBody, TBod bod, Extended ohrada,
                                std::vector<int>& indexy) {
  Vyber(IdentickeBody, std::move(bod), ohrada, indexy, nullptr);
}

void TSeznamBodu::VytvorVyberem(const TSeznamBodu& IdentickeBody, TBod bod, Extended ohrada,
                                std::vector<int>& indexy, const TMrizkaKatalogu& mrizka) {
  Vyber(IdentickeBody, std::move(bod), ohrada, indexy, mrizka.PlatiPro(IdentickeBody) ? &mrizka : nullptr);
}

void TSeznamBodu::Vyber(const TSeznamBodu& IdentickeBody, TBod bod, Extended ohrada, std::vector<int>& indexy,
                        const TMrizkaKatalogu* mrizka) {
  OverOhradu(IdentickeBody, ohrada);

  // A pass with half-width e takes exactly the records whose larger
  // coordinate difference r = max(|dY|, |dX|) is at most e (a difference that
  // is not a number takes nothing), and e only grows from pass to pass. So
  // the first pass holding four records is the first whose e reaches the
  // fourth smallest r: that r is found first, the half-widths are stepped up
  // to it exactly as the passes would, and the records are taken once. The
  // records and their order are those of the pass-by-pass search.
  Extended ctvrty = kNekonecno;
  int ciselnych = 0;
  if (!(mrizka && mrizka->CtvrtyNejblizsi(bod, ctvrty, ciselnych))) {
    TCtyriNejblizsi nejblizsi;
    for (const TIdentickyBod& zaznam : IdentickeBody.body) nejblizsi.Pridej(zaznam, bod);
    ctvrty = nejblizsi.r[3];
    ciselnych = nejblizsi.ciselnych;
  }
  if (ciselnych < 4) throw ChybaOhrady(kTextVyberu);

  Extended e = ohrada / 2.0L;
  e = e / kKrokOhrady;
  do {
    const Extended dalsi = e * kKrokOhrady;
    if (!(dalsi > e) && dalsi != kNekonecno) throw ChybaOhrady(kTextOhrady);  // cannot happen after OverOhradu
    e = dalsi;
  } while (!(e >= ctvrty));

  std::vector<TIdentickyBod> vyber;
  indexy.clear();
  std::vector<int> kandidati;
  if (mrizka && mrizka->Kandidati(bod, e, kandidati)) {
    vyber.reserve(kandidati.size());
    indexy.reserve(kandidati.size());
    for (int i : kandidati) {
      const TIdentickyBod& zaznam = IdentickeBody.body[static_cast<std::size_t>(i)];
      if (VOhrade(zaznam, bod, e)) {
        vyber.push_back(zaznam);
        indexy.push_back(i);
      }
    }
  } else {
    for (std::size_t i = 0; i < IdentickeBody.body.size(); ++i) {
      const TIdentickyBod& zaznam = IdentickeBody.body[i];
      if (VOhrade(zaznam, bod, e)) {
        vyber.push_back(zaznam);
        indexy.push_back(static_cast<int>(i));
      }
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
