#include "ui/Zobrazeni.h"

#include <algorithm>

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "core/FormatCisel.h"

namespace {

constexpr std::string_view kPrazdnyRadek = "\t\t\t\t\t\t\t";

}  // namespace

std::string_view TMrizka::Bunka(int radek, int sloupec) const {
  if (radek < 0 || radek >= PocetRadku() || sloupec < 0 || sloupec >= kSloupcu) return {};
  const Radek& r = radky_[static_cast<std::size_t>(radek)];
  if (r.text.empty()) return {};
  const std::size_t od = r.zacatky[static_cast<std::size_t>(sloupec)];
  const std::size_t po = sloupec + 1 < kSloupcu ? r.zacatky[static_cast<std::size_t>(sloupec) + 1] - 1 : r.text.size();
  return std::string_view(r.text).substr(od, po - od);
}

void TMrizka::NastavRadek(int radek, const std::array<std::string_view, kSloupcu>& bunky) {
  if (radek < 0 || radek >= PocetRadku()) return;
  Radek& r = radky_[static_cast<std::size_t>(radek)];
  std::size_t delka = kSloupcu - 1;
  for (const auto b : bunky) delka += b.size();
  if (delka == kSloupcu - 1) {  // every cell empty
    r.text.clear();
    r.text.shrink_to_fit();
    return;
  }
  std::string text;
  text.reserve(delka);
  for (std::size_t i = 0; i < bunky.size(); ++i) {
    if (i > 0) text += '\t';
    r.zacatky[i] = static_cast<std::uint32_t>(text.size());
    text += bunky[i];
  }
  r.text = std::move(text);
}

void TMrizka::NastavBunku(int radek, int sloupec, std::string_view text) {
  std::array<std::string, kSloupcu> stare;
  std::array<std::string_view, kSloupcu> bunky;
  for (int i = 0; i < kSloupcu; ++i) {
    stare[static_cast<std::size_t>(i)] = i == sloupec ? std::string(text) : std::string(Bunka(radek, i));
    bunky[static_cast<std::size_t>(i)] = stare[static_cast<std::size_t>(i)];
  }
  NastavRadek(radek, bunky);
}

std::string_view TMrizka::TextRadku(int radek) const {
  if (radek < 0 || radek >= PocetRadku()) return kPrazdnyRadek;
  const Radek& r = radky_[static_cast<std::size_t>(radek)];
  return r.text.empty() ? kPrazdnyRadek : std::string_view(r.text);
}

void TMrizka::Smaz() {
  for (Radek& r : radky_) r = Radek{};
}

std::array<std::string, 3> HlavickaSloupcu(int format) {
  switch (format) {
    case fmtXYZ: return {"X [m]", "Y [m]", "Z [m]"};
    case fmtBLH: return {"B [°]", "L [°]", "H [m]"};
    case fmtXYH: return {"X [m]", "Y [m]", "H [m]"};
    default: return {};
  }
}

std::string NadpisStrany(int system, int format, int polednik) {
  std::string pripona;
  if (format == fmtBLH) {
    if (polednik == polGreenwich) pripona = "  [Greenwich]";
    if (polednik == polFerro) pripona = "  [Ferro]";
  }
  switch (system) {
    case sysWGS84: return "Elipsoid WGS84" + pripona;
    case sysBessel: return "Besselův elipsoid" + pripona;
    case sysJTSK: return "S-JTSK";
    default: return {};
  }
}

std::array<int, 3> DesetinyFormatu(int format, const TPresnost& p) {
  switch (format) {
    case fmtXYZ: return {p.xyz_x, p.xyz_y, p.xyz_z};
    case fmtBLH: return {p.blh_b, p.blh_l, p.blh_h};
    case fmtXYH: return {p.xyh_x, p.xyh_y, p.xyh_h};
    default: return {0, 0, 0};
  }
}

void ZobrazHlavicku(TMrizka& mrizka, std::string& label1, std::string& label2, std::string& label3,
                    TNastaveni nastaveni) {
  label1 = "Info";
  label2 = NadpisStrany(nastaveni.system_vstup, nastaveni.format_vstup, nastaveni.polednik_vstup);
  label3 = NadpisStrany(nastaveni.system_vystup, nastaveni.format_vystup, nastaveni.polednik_vystup);
  const auto vstup = HlavickaSloupcu(nastaveni.format_vstup);
  const auto vystup = HlavickaSloupcu(nastaveni.format_vystup);
  mrizka.NastavRadek(0, {"ID", "Číslo bodu", vstup[0], vstup[1], vstup[2], vystup[0], vystup[1], vystup[2]});
}

void ZobrazBody(TMrizka& mrizka, const TSeznam& vstup, const TSeznam& vystup, TPresnost presnost,
                TNastaveni nastaveni) {
  const auto d = DesetinyFormatu(nastaveni.format_vstup, presnost);
  const auto e = DesetinyFormatu(nastaveni.format_vystup, presnost);
  const int n = vstup.pocet();
  if (n >= TMrizka::kVychoziRadky) mrizka.NastavPocetRadku(n + 1);
  // Every route returns a list of the input's length; a shorter output list
  // leaves its columns empty rather than reading past its end.
  for (int i = 0; i < n; ++i) {
    const TBod& a = vstup.body[static_cast<std::size_t>(i)];
    const std::string id = std::to_string(i + 1);
    const std::string ax = CisloNaTextPevne(a.x, d[0]), ay = CisloNaTextPevne(a.y, d[1]),
                      az = CisloNaTextPevne(a.z, d[2]);
    std::string bx, by, bz;
    if (i < vystup.pocet()) {
      const TBod& b = vystup.body[static_cast<std::size_t>(i)];
      bx = CisloNaTextPevne(b.x, e[0]);
      by = CisloNaTextPevne(b.y, e[1]);
      bz = CisloNaTextPevne(b.z, e[2]);
    }
    mrizka.NastavRadek(i + 1, {id, a.cislo, ax, ay, az, bx, by, bz});
  }
}

void SmazTabulku(TMrizka& mrizka) { mrizka.Smaz(); }

std::string TextVyberu(const TMrizka& mrizka, TVyber v) {
  std::string text;
  for (int r = v.horni; r <= v.dolni; ++r) {
    if (r > v.horni) text += "\r\n";
    if (v.levy == 0 && v.pravy == TMrizka::kSloupcu - 1) {
      text += mrizka.TextRadku(r);  // whole rows are stored joined already
      continue;
    }
    for (int s = v.levy; s <= v.pravy; ++s) {
      if (s > v.levy) text += '\t';
      text += mrizka.Bunka(r, s);
    }
  }
  return text;
}

std::string TextVsechRadku(const TMrizka& mrizka, int pocet) {
  if (pocet <= 0) return {};
  return TextVyberu(mrizka, TVyber{1, std::min(pocet, mrizka.PocetRadku() - 1), 0, TMrizka::kSloupcu - 1});
}

int TModelMrizky::rowCount(const QModelIndex& rodic) const {
  return rodic.isValid() ? 0 : mrizka_.PocetRadku() - 1;
}

int TModelMrizky::columnCount(const QModelIndex& rodic) const { return rodic.isValid() ? 0 : TMrizka::kSloupcu; }

QVariant TModelMrizky::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) {
    const std::string_view text = mrizka_.Bunka(index.row() + 1, index.column());
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  }
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignTop));
  return {};
}

QVariant TModelMrizky::headerData(int sekce, Qt::Orientation smer, int role) const {
  if (smer != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) {
    const std::string_view text = mrizka_.Bunka(0, sekce);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  }
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignTop));
  return {};
}

Qt::ItemFlags TModelMrizky::flags(const QModelIndex& index) const {
  return index.isValid() ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags;
}

void TKresleniBunky::paint(QPainter* painter, const QStyleOptionViewItem& volby, const QModelIndex& index) const {
  QStyleOptionViewItem v = volby;
  initStyleOption(&v, index);
  const QString text = v.text;
  v.text.clear();
  // Background, selection and focus as the style draws them, without the text.
  const QStyle* styl = v.widget ? v.widget->style() : QApplication::style();
  styl->drawControl(QStyle::CE_ItemViewItem, &v, painter, v.widget);
  painter->save();
  painter->setClipRect(v.rect);
  painter->setPen(v.palette.color(v.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
  painter->drawText(v.rect.adjusted(0, 2, -2, 0), Qt::AlignRight | Qt::AlignTop, text);
  painter->restore();
}
