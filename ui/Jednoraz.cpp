#include "ui/Jednoraz.h"

#include <utility>

namespace {

int SystemStrany(const TNastaveni& n, int strana) { return strana == 1 ? n.system_vstup : n.system_vystup; }
int FormatStrany(const TNastaveni& n, int strana) { return strana == 1 ? n.format_vstup : n.format_vystup; }
int PolednikStrany(const TNastaveni& n, int strana) { return strana == 1 ? n.polednik_vstup : n.polednik_vystup; }

}  // namespace

std::string PopisSoustavy(TNastaveni nastaveni, int strana) {
  std::string text;
  switch (SystemStrany(nastaveni, strana)) {
    case sysWGS84: text = "WGS84 "; break;
    case sysBessel: text = "Bessel "; break;
    case sysJTSK: text = "S-JTSK "; break;
    default: break;
  }
  switch (FormatStrany(nastaveni, strana)) {
    case fmtXYZ: text += "(XYZ)"; break;
    case fmtBLH:
      text += "(BLH";
      switch (PolednikStrany(nastaveni, strana)) {
        case polGreenwich: text += ", Greenwich)"; break;
        case polFerro: text += ", Ferro)"; break;
        default: break;
      }
      break;
    case fmtXYH: text += "(XYH)"; break;
    default: break;
  }
  return text;
}

void PopisOs(std::string& osa1, std::string& osa2, std::string& osa3, TNastaveni nastaveni, int strana) {
  switch (FormatStrany(nastaveni, strana)) {
    case fmtXYZ: osa1 = "X [m]:", osa2 = "Y [m]:", osa3 = "Z [m]:"; break;
    case fmtBLH: osa1 = "B [°]:", osa2 = "L [°]:", osa3 = "H [m]:"; break;
    case fmtXYH: osa1 = "X [m]:", osa2 = "Y [m]:", osa3 = "H [m]:"; break;
    default: osa1.clear(), osa2.clear(), osa3.clear(); break;
  }
}

void PresnostStrany(int& presnost1, int& presnost2, int& presnost3, TNastaveni nastaveni, TPresnost p,
                    int strana) {
  switch (FormatStrany(nastaveni, strana)) {
    case fmtXYZ: presnost1 = p.xyz_x, presnost2 = p.xyz_y, presnost3 = p.xyz_z; break;
    case fmtBLH: presnost1 = p.blh_b, presnost2 = p.blh_l, presnost3 = p.blh_h; break;
    case fmtXYH: presnost1 = p.xyh_x, presnost2 = p.xyh_y, presnost3 = p.xyh_h; break;
    default: presnost1 = presnost2 = presnost3 = 0; break;
  }
}

TNastaveni ObracenaNastaveni(TNastaveni n) {
  std::swap(n.system_vstup, n.system_vystup);
  std::swap(n.format_vstup, n.format_vystup);
  std::swap(n.polednik_vstup, n.polednik_vystup);
  return n;
}

TSeznam PrevedPodleMetody(const TSeznam& vstup, TNastaveni nastaveni, TParametry parametry) {
  switch (nastaveni.metoda) {
    case metDotransformace: return PrevedDotransformaci(vstup, nastaveni, parametry);
    case metETRF2000: return PrevedETRF2000(vstup, nastaveni, parametry);
    default: {
      const TSeznam bessel = PrevedNaBesselXYZ(vstup, nastaveni, parametry);
      return PrevedZBesselXYZ(bessel, nastaveni, parametry);
    }
  }
}

std::string RadekBodu(const std::string& text1, const std::string& text2, const std::string& text3) {
  return "cislo " + text1 + " " + text2 + " " + text3;
}

std::string TextKopie(const std::array<std::string, 6>& pole) {
  std::string text;
  for (std::size_t i = 0; i < 3; ++i) text += pole[i] + "\t" + pole[i + 3] + "\r\n";
  return text;
}
