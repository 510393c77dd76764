#include "core/SeznamBodu.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "core/Chyby.h"
#include "core/CtiData.h"
#include "core/FormatCisel.h"
#include "core/Prevod.h"
#include "core/Soubezne.h"
#include "identical/Dotransformace.h"
#include "identical/IdentickeBody.h"
#include "jtsk05/Odchylky_JTSK05_funkce.h"
#include "quasigeoid/KvazigeoidCR2005_funkce.h"

namespace {

// Length of a UTF-8 text in characters: column widths count characters.
std::size_t DelkaZnaku(const std::string& text) {
  std::size_t znaku = 0;
  for (const char c : text) znaku += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return znaku;
}

// An error of reading line i (from 0) of radky as the error that also says
// which line it is and what is wrong there.
template <class E>
ChybaNaRadku<E> NaRadku(const E& chyba, const TStringList& radky, std::size_t i) {
  return ChybaNaRadku<E>(chyba, i + 1, PopisChybyBodu(radky[i], i + 1, radky.size(), true));
}

}  // namespace

TSeznam::TSeznam(int pocet) {
  if (pocet < 0) throw ChybaRozsahu();
  body.resize(static_cast<std::size_t>(pocet));
}

void TSeznam::Velikost(int pocet) {
  if (pocet < 0) throw ChybaRozsahu();
  body.resize(static_cast<std::size_t>(pocet));
}

void TSeznam::VlozBod(int poradi, const TBod& bod) {
  if (poradi >= 0 && poradi < pocet()) body[static_cast<std::size_t>(poradi)] = bod;
}

void TSeznam::PridejBod(TBod bod) { body.push_back(std::move(bod)); }

void TSeznam::SmazCislo() {
  for (auto& bod : body) bod.cislo.clear();
}

void TSeznam::NactiSeznam(const TStringList& radky) {
  if (radky.empty()) return;
  if (radky.size() > static_cast<std::size_t>(INT_MAX)) throw ChybaRozsahu();
  // The point of line i, a bad line raising the error that says where it is
  // and what is wrong there.
  const auto ctiRadek = [&radky](std::size_t i) {
    try {
      return CtiBod(radky[i]);
    } catch (const ChybaIndexu& chyba) {
      throw NaRadku(chyba, radky, i);
    } catch (const ChybaKonverze& chyba) {
      throw NaRadku(chyba, radky, i);
    }
  };

  // A list that held points keeps them from a bad line on: read it in one run.
  if (!body.empty()) {
    if (body.size() > radky.size()) body.resize(radky.size());
    for (std::size_t i = 0; i < radky.size(); ++i) {
      TBod bod = ctiRadek(i);
      if (i < body.size()) {
        body[i] = std::move(bod);
      } else {
        body.push_back(std::move(bod));
      }
    }
    return;
  }

  // The list grows block by block, the blocks doubling, so that it never
  // holds much more than the points read: a point takes more memory than a
  // short line, and a bad line early in a file must not cost a point for
  // every line. A point takes at least 7 characters ("a 1 2 3"), so text
  // that could hold a point on every line gets the room for all of them at
  // once, which costs no memory before it is filled and spares moving the
  // points at every block. Text that could not hold them all has a bad line
  // among its first characters / 7 + 1 lines, and a file of nothing but line
  // ends costs no room for a point on each.
  std::atomic<std::size_t> znaku{0};
  ProvedPoUsecich(radky.size(), [&](std::size_t od, std::size_t po) {
    std::size_t usek = 0;
    for (std::size_t i = od; i < po; ++i) usek += radky[i].size();
    znaku += usek;
  });
  constexpr std::size_t kZnakuBodu = 7;
  constexpr std::size_t kPrvniBlok = std::size_t{1} << 16;
  if (znaku.load() / kZnakuBodu >= radky.size()) body.reserve(radky.size());

  // Each line is read on its own, so the lines of a block go in segments to
  // all cores. The first bad line in the file is the error reported; the
  // points from it on, which later segments may have read, are dropped, as
  // the reading in one run would never have made them.
  try {
    for (std::size_t hotovo = 0; hotovo < radky.size();) {
      const std::size_t konec = std::min(radky.size(), hotovo + std::max(kPrvniBlok, hotovo));
      body.resize(konec);
      ProvedPoUsecich(konec - hotovo, [&](std::size_t od, std::size_t po) {
        for (std::size_t i = hotovo + od; i < hotovo + po; ++i) body[i] = ctiRadek(i);
      });
      hotovo = konec;
    }
  } catch (const MistoVSouboru& misto) {
    body.resize(misto.Radek() - 1);
    throw;
  } catch (...) {
    // No line to blame (no memory, say): no point counts as read.
    body.clear();
    throw;
  }
}

TStringList TSeznam::UlozSeznam(int presnX, int presnY, int presnZ, bool ukladatCislo) const {
  const int desetin[3] = {presnX, presnY, presnZ};
  // No line can be formed before every column's width is known: the first
  // pass formats the coordinates only to measure them, the second formats
  // them again into the lines. Both go in segments to all cores; each
  // segment widens the columns by what it found.
  std::array<std::atomic<std::size_t>, 4> sirka{};
  const auto rozsir = [&](std::size_t s, std::size_t delka) {
    for (std::size_t nyni = sirka[s].load(); nyni < delka && !sirka[s].compare_exchange_weak(nyni, delka);) {
    }
  };
  ProvedPoUsecich(body.size(), [&](std::size_t od, std::size_t po) {
    std::array<std::size_t, 4> nejsirsi{};
    std::string text;
    for (std::size_t i = od; i < po; ++i) {
      const TBod& bod = body[i];
      nejsirsi[0] = std::max(nejsirsi[0], DelkaZnaku(bod.cislo));
      const Extended souradnice[3] = {bod.x, bod.y, bod.z};
      for (std::size_t s = 0; s < 3; ++s) {
        text.clear();
        PridejCisloPevne(text, souradnice[s], desetin[s]);
        nejsirsi[s + 1] = std::max(nejsirsi[s + 1], text.size());
      }
    }
    for (std::size_t s = 0; s < 4; ++s) rozsir(s, nejsirsi[s]);
  });

  const std::size_t delkaRadku = (ukladatCislo ? sirka[0].load() + 3 : 0) + sirka[1] + sirka[2] + sirka[3] + 6;
  TStringList radky(body.size());
  ProvedPoUsecich(body.size(), [&](std::size_t od, std::size_t po) {
    std::string text;
    for (std::size_t i = od; i < po; ++i) {
      const TBod& bod = body[i];
      std::string& radek = radky[i];
      radek.reserve(delkaRadku + (bod.cislo.size() - DelkaZnaku(bod.cislo)));
      if (ukladatCislo) {
        radek.append(sirka[0] - DelkaZnaku(bod.cislo), ' ');
        radek += bod.cislo;
        radek += "   ";
      }
      const Extended souradnice[3] = {bod.x, bod.y, bod.z};
      for (std::size_t s = 0; s < 3; ++s) {
        text.clear();
        PridejCisloPevne(text, souradnice[s], desetin[s]);
        if (s > 0) radek += "   ";
        radek.append(sirka[s + 1] - text.size(), ' ');
        radek += text;
      }
    }
  });
  return radky;
}

// --- Input check and the global-key conversion.

namespace {

constexpr Extended kNaRadiany = 0.0174532925199432957691L;  // pi / 180
constexpr Extended kNaStupne = 57.2957795130823208767L;    // 180 / pi
constexpr Extended kPlnyUhel = 360.0L;

// Written as "inside the range" so that a NaN, which fails every comparison,
// does not fit.
bool Mezi(Extended hodnota, Extended od, Extended po) { return hodnota >= od && hodnota <= po; }

void NaRadiany(TBod& bod) {
  bod.x = bod.x * kNaRadiany;
  bod.y = bod.y * kNaRadiany;
}

void NaStupne(TBod& bod) {
  bod.x = bod.x * kNaStupne;
  bod.y = bod.y * kNaStupne;
}

// A longitude counted from Ferro [degrees] -> from Greenwich, in [0, 360).
void ZFerraNaGreenwich(TBod& bod, Extended ferro) {
  bod.y = bod.y - ferro;
  if (bod.y < 0.0L) bod.y = bod.y + kPlnyUhel;
}

// A longitude counted from Greenwich [degrees] -> from Ferro, in [0, 360).
void ZGreenwicheNaFerro(TBod& bod, Extended ferro) {
  bod.y = bod.y + ferro;
  if (bod.y >= kPlnyUhel) bod.y = bod.y - kPlnyUhel;
}

// Called in a handler of the error that stopped the conversion on point i of
// vstup: throws the same error, which also names the point, so that in a
// list of millions the user can find it. An error that is not the point's
// own (no memory) leaves unchanged.
[[noreturn]] void ZastavenoNaBode(const TSeznam& vstup, std::size_t i) {
  const std::string& cislo = vstup.body[i].cislo;
  try {
    throw;
  } catch (const NeplatnaOperace& chyba) {
    throw ChybaNaBode<NeplatnaOperace>(chyba, i, cislo);
  } catch (const DeleniNulou& chyba) {
    throw ChybaNaBode<DeleniNulou>(chyba, i, cislo);
  } catch (const Preteceni& chyba) {
    throw ChybaNaBode<Preteceni>(chyba, i, cislo);
  } catch (const ChybaOhrady& chyba) {
    throw ChybaNaBode<ChybaOhrady>(chyba, i, cislo);
  } catch (const ChybaRozsahu& chyba) {
    throw ChybaNaBode<ChybaRozsahu>(chyba, i, cislo);
  }
}

// f(i) for every index of vstup (or of a list of its length), the points
// spread over the machine's cores: each point's work depends on the request
// and that point alone, and the first failing point in list order reports
// its error, naming the point (ZastavenoNaBode).
template <typename F>
void ProKazdyBod(const TSeznam& vstup, F f) {
  ProvedPoUsecich(vstup.body.size(), [&](std::size_t od, std::size_t po) {
    std::size_t i = od;
    try {
      for (; i < po; ++i) f(i);
    } catch (...) {
      ZastavenoNaBode(vstup, i);
    }
  });
}

// The geodetic routines refuse to produce a NaN or an infinity, but a copied
// value or a meridian step does not pass through them: no such value may
// leave a stage as a result. vstup, the stage's input, names a point.
void OverKonecne(const TSeznam& seznam, const TSeznam& vstup) {
  ProKazdyBod(vstup, [&](std::size_t i) {
    const TBod& bod = seznam.body[i];
    if (std::isnan(bod.x) || std::isnan(bod.y) || std::isnan(bod.z)) throw NeplatnaOperace();
    if (std::isinf(bod.x) || std::isinf(bod.y) || std::isinf(bod.z)) throw Preteceni();
  });
}

}  // namespace

bool NevhodnyVstup(const TSeznam& seznam, TNastaveni nastaveni) {
  switch (nastaveni.format_vstup) {
    case fmtXYZ:
      return false;
    case fmtBLH:
      for (const TBod& bod : seznam.body)
        if (!Mezi(bod.x, -90.0L, 90.0L) || !Mezi(bod.y, 0.0L, 360.0L) || !(bod.z >= 0.0L)) return true;
      return false;
    case fmtXYH:
      for (const TBod& bod : seznam.body)
        if (!Mezi(bod.x, 930000.0L, 1232000.0L) || !Mezi(bod.y, 428000.0L, 908000.0L) || !(bod.z >= 0.0L))
          return true;
      return false;
    default:
      // No form to check against: nothing fits.
      return true;
  }
}

TSeznam PrevedNaBesselXYZ(const TSeznam& vstup, TNastaveni nastaveni, TParametry parametry) {
  TSeznam vysledek(vstup.pocet());
  const bool blh = nastaveni.format_vstup == fmtBLH;
  ProKazdyBod(vstup, [&](std::size_t i) {
    TBod& bod = vysledek.body[i];
    bod = vstup.body[i];
    if (blh && nastaveni.polednik_vstup == polFerro) {
      ZFerraNaGreenwich(bod, parametry.ferro);
    }
  });

  // Latitude and longitude in degrees -> geocentric on the ellipsoid a, b.
  const auto naXYZ = [&](Extended a, Extended b) {
    ProKazdyBod(vstup, [&](std::size_t i) {
      TBod& bod = vysledek.body[i];
      NaRadiany(bod);
      BLHnaXYZ(bod, bod, a, b);
    });
  };
  switch (nastaveni.system_vstup) {
    case sysWGS84:
      if (blh) naXYZ(parametry.a_wgs, parametry.b_wgs);
      {
        const TKlicHelmert klic = PripravKlic(KlicWgsNaBessel(parametry));
        ProKazdyBod(vstup, [&](std::size_t i) { Helmert(vysledek.body[i], klic, vysledek.body[i]); });
      }
      break;
    case sysBessel:
      if (blh) naXYZ(parametry.a_bessel, parametry.b_bessel);
      break;
    case sysJTSK:
      ProKazdyBod(vstup, [&](std::size_t i) {
        TBod& bod = vysledek.body[i];
        JTSKnaBLH(vstup.body[i], bod);
        BLHnaXYZ(bod, bod, parametry.a_bessel, parametry.b_bessel);
      });
      break;
    default:
      // No system to convert from; a list of unconverted values would pass
      // for a result.
      throw ChybaRozsahu();
  }
  OverKonecne(vysledek, vstup);
  return vysledek;
}

TSeznam PrevedZBesselXYZ(const TSeznam& vstup, TNastaveni nastaveni, TParametry parametry) {
  TSeznam vysledek(vstup.pocet());
  const bool blh = nastaveni.format_vystup == fmtBLH;

  switch (nastaveni.system_vystup) {
    case sysWGS84: {
      const TKlicHelmert klic = PripravKlic(parametry);
      ProKazdyBod(vstup, [&](std::size_t i) {
        TBod& bod = vysledek.body[i];
        Helmert(vstup.body[i], klic, bod);
        if (blh) {
          XYZnaBLH(bod, bod, parametry.a_wgs, parametry.b_wgs);
          NaStupne(bod);
        }
      });
      break;
    }
    case sysBessel:
      ProKazdyBod(vstup, [&](std::size_t i) {
        TBod& bod = vysledek.body[i];
        if (blh) {
          XYZnaBLH(vstup.body[i], bod, parametry.a_bessel, parametry.b_bessel);
          NaStupne(bod);
        } else {
          bod = vstup.body[i];
        }
      });
      break;
    case sysJTSK:
      ProKazdyBod(vstup, [&](std::size_t i) {
        TBod& bod = vysledek.body[i];
        XYZnaBLH(vstup.body[i], bod, parametry.a_bessel, parametry.b_bessel);
        BLHnaJTSK(bod, bod);
      });
      break;
    default:
      throw ChybaRozsahu();
  }

  if (blh && nastaveni.polednik_vystup == polFerro)
    for (TBod& bod : vysledek.body) {
      ZGreenwicheNaFerro(bod, parametry.ferro);
    }
  OverKonecne(vysledek, vstup);
  return vysledek;
}

// --- Conversion by the ETRS89/ETRF2000 realisation.

namespace {

// Geometry of the quasigeoid grid, radians: first node 48.3 deg, 11.7 deg;
// steps 1' in latitude and 1.5' in longitude.
constexpr Extended kKvazigeoidB0 = 0.84299402871326118564L;
constexpr Extended kKvazigeoidL0 = 0.2042035224833365605L;
constexpr Extended kKvazigeoidDB = 0.000290888208665721596121L;
constexpr Extended kKvazigeoidDL = 0.000436332312998582394234L;

Extended Odlehlost(const TMaticeOdlehlosti& kvazigeoid, const TBod& blh) {
  return InterpolujOdlehlost(kvazigeoid, blh, kKvazigeoidDB, kKvazigeoidDL, kKvazigeoidB0, kKvazigeoidL0);
}

}  // namespace

TSeznam PrevedETRF2000(const TSeznam& vstup, TNastaveni nastaveni, TParametry parametry) {
  TSeznam vystup(vstup.pocet());
  // Built afresh for every request; nothing is kept between conversions.
  TMaticeOdlehlosti kvazigeoid(0, 0);
  kvazigeoid.NactiOdlehlost();
  TMaticeOdchylek odchylky(0, 0);
  odchylky.NactiOdchylky();
  const Extended a = parametry.a_wgs, b = parametry.b_wgs;

  if (nastaveni.system_vstup == sysWGS84) {
    ProKazdyBod(vstup, [&](std::size_t i) {
      TBod bod = vstup.body[i];
      if (nastaveni.format_vstup == fmtBLH) {
        if (nastaveni.polednik_vstup == polFerro) {
          ZFerraNaGreenwich(bod, parametry.ferro);
        }
        NaRadiany(bod);
        BLHnaXYZ(bod, bod, a, b);
      }
      TBod blh;
      XYZnaBLH(bod, blh, a, b);
      ETRFnaBessel(bod, parametry, bod);
      BLHnaJTSK05(bod, bod);
      JTSK05naJTSK(bod, odchylky, bod);
      bod.z = blh.z - Odlehlost(kvazigeoid, blh);
      vystup.body[i] = bod;
    });
  } else if (nastaveni.system_vstup == sysJTSK) {
    ProKazdyBod(vstup, [&](std::size_t i) {
      const Extended H = vstup.body[i].z;
      TBod bod = vstup.body[i];
      JTSKnaJTSK05(bod, odchylky, bod);
      JTSK05naBLH(bod, bod);
      bod.z = 0.0L;
      const TBod K = bod;
      // First pass: where to look the anomaly up, and the Bessel height that
      // the normal height gives there.
      BesselNaETRF(bod, parametry, bod);
      XYZnaBLH(bod, bod, a, b);
      bod.z = Odlehlost(kvazigeoid, bod) + H;
      BLHnaXYZ(bod, bod, a, b);
      ETRFnaBessel(bod, parametry, bod);
      bod.x = K.x;
      bod.y = K.y;
      // Second pass: the anomaly where the point really lies.
      BesselNaETRF(bod, parametry, bod);
      XYZnaBLH(bod, bod, a, b);
      bod.z = Odlehlost(kvazigeoid, bod) + H;
      BLHnaXYZ(bod, bod, a, b);
      vystup.body[i] = bod;
    });
    if (nastaveni.format_vystup == fmtBLH) {
      ProKazdyBod(vstup, [&](std::size_t i) {
        TBod& bod = vystup.body[i];
        XYZnaBLH(bod, bod, a, b);
        NaStupne(bod);
        if (nastaveni.polednik_vystup == polFerro) {
          ZGreenwicheNaFerro(bod, parametry.ferro);
        }
      });
    }
  }
  OverKonecne(vystup, vstup);
  return vystup;
}

TSeznam PrevedDotransformaci(const TSeznam& vstup, TNastaveni nastaveni, TParametry parametry) {
  TSeznam vysledek(vstup.pocet());
  // The catalogue lives for this request only; as a value it is released on
  // every way out, an error included.
  TSeznamBodu IdentickeBody(0);
  IdentickeBody.NactiIdentickeBody();

  if (nastaveni.system_vstup == sysWGS84 || nastaveni.system_vstup == sysJTSK) {
    // A fence that can never hold four identical points would stop the first
    // point for ever: refuse the request before any point is converted.
    OverOhradu(IdentickeBody, parametry.ohrada);
  }
  // The fences of the points look only near their points, and the records
  // they take are brought through the global key once for each thread that
  // converts segments of the list (each keeps its own, from segment to segment).
  // The thread count is read once: the threads are numbered below the count
  // the places were made for.
  const unsigned vlaken = PocetVlaken();
  std::vector<std::optional<TPredpocetKatalogu>> predpocty(vlaken);
  const auto poUsecich = [&](const auto& prevedBod) {
    ProvedPoUsecich(
        vstup.body.size(),
        [&](std::size_t od, std::size_t po, unsigned vlakno) {
          std::optional<TPredpocetKatalogu>& predpocet = predpocty[vlakno];
          if (!predpocet) predpocet.emplace(IdentickeBody, parametry);
          std::size_t i = od;
          try {
            for (; i < po; ++i) prevedBod(i, *predpocet);
          } catch (...) {
            ZastavenoNaBode(vstup, i);
          }
        },
        vlaken, kNejmeneBoduNaVlakno);
  };

  if (nastaveni.system_vstup == sysWGS84) {
    poUsecich([&](std::size_t i, TPredpocetKatalogu& predpocet) {
      TBod bod = vstup.body[i];
      if (nastaveni.format_vstup == fmtBLH) {
        if (nastaveni.polednik_vstup == polFerro) {
          ZFerraNaGreenwich(bod, parametry.ferro);
        }
        NaRadiany(bod);
        BLHnaXYZ(bod, bod, parametry.a_wgs, parametry.b_wgs);
      }
      TBod& cil = vysledek.body[i];
      DotransformujNaJTSK(bod, IdentickeBody, parametry, cil, predpocet);
      cil.cislo = OrizniCislo(vstup.body[i].cislo);
    });
  } else if (nastaveni.system_vstup == sysJTSK) {
    poUsecich([&](std::size_t i, TPredpocetKatalogu& predpocet) {
      TBod& cil = vysledek.body[i];
      DotransformujNaWGS(vstup.body[i], IdentickeBody, parametry, cil, predpocet);
      cil.cislo = OrizniCislo(vstup.body[i].cislo);
      if (nastaveni.format_vystup == fmtBLH) {
        XYZnaBLH(cil, cil, parametry.a_wgs, parametry.b_wgs);
        NaStupne(cil);
        if (nastaveni.polednik_vystup == polFerro) {
          ZGreenwicheNaFerro(cil, parametry.ferro);
        }
      }
    });
  }
  OverKonecne(vysledek, vstup);
  return vysledek;
}

TSeznam PrevedMetodou(const TSeznam& vstup, TNastaveni nastaveni, TParametry parametry) {
  switch (nastaveni.metoda) {
    case metDotransformace:
      return PrevedDotransformaci(vstup, nastaveni, parametry);
    case metETRF2000:
      return PrevedETRF2000(vstup, nastaveni, parametry);
    default: {
      const TSeznam mezi = PrevedNaBesselXYZ(vstup, nastaveni, parametry);
      return PrevedZBesselXYZ(mezi, nastaveni, parametry);
    }
  }
}
