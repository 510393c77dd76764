/*
 * Backs Mrizka with a flat model in which model row r is grid row r + 1, while grid row 0 is
 * served as horizontal header data. Body cells (through KreslicBunek) and header sections (through
 * HlavickaMrizky) are both painted by calling Mrizka::KresliBunku. That method picks palette
 * colours, wraps the painter in a Platno, and either hands it to PriKresleniBunky or draws the
 * text itself. Cell writes emit no model signals and only repaint a viewport, because cells are
 * read at paint time. Sizes passed in by callers leave out the one-pixel grid line, so the widget
 * adds or subtracts it.
 */
#include "platform/Mrizka.h"

#include <algorithm>
#include <vector>

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "platform/Aplikace.h"
#include "platform/Formular.h"

// Row r of the model is row r + 1 of the grid; the header row is the
// horizontal header.
class ModelMrizky : public QAbstractTableModel {
 public:
  // bunky_ is sized from sloupcu_ and radku_, which works only because both are declared, and so
  // initialised, before it.
  ModelMrizky(int sloupcu, int radku) : sloupcu_(sloupcu), radku_(radku), bunky_(Velikost()) {}

  // The header row is not a model row, so the model has radku_ - 1 rows: a grid of 2 rows shows 1
  // body row.
  int rowCount(const QModelIndex& rodic = {}) const override { return rodic.isValid() ? 0 : radku_ - 1; }
  int columnCount(const QModelIndex& rodic = {}) const override { return rodic.isValid() ? 0 : sloupcu_; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return Bunka(index.column(), index.row() + 1);
  }
  QVariant headerData(int sekce, Qt::Orientation smer, int role) const override {
    if (role != Qt::DisplayRole || smer != Qt::Horizontal || sekce < 0 || sekce >= sloupcu_) return {};
    return Bunka(sekce, 0);
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  int Sloupcu() const { return sloupcu_; }
  int Radku() const { return radku_; }
  // Cells are stored row-major, so with 5 columns, cell (2, 3) sits at 3 * 5 + 2 = 17.
  // Out-of-range coordinates get a shared static empty string, so the returned reference is always
  // valid.
  const QString& Bunka(int sloupec, int radek) const {
    static const QString prazdna;
    if (sloupec < 0 || sloupec >= sloupcu_ || radek < 0 || radek >= radku_) return prazdna;
    return bunky_[static_cast<size_t>(radek) * sloupcu_ + sloupec];
  }
  // Out-of-range coordinates change nothing and return false, which lets the caller skip its
  // repaint.
  bool NastavBunku(int sloupec, int radek, QString text) {
    if (sloupec < 0 || sloupec >= sloupcu_ || radek < 0 || radek >= radku_) return false;
    bunky_[static_cast<size_t>(radek) * sloupcu_ + sloupec] = std::move(text);
    return true;
  }
  void NastavRadku(int radku) {
    // The grid keeps at least the header row and one body row.
    radku = std::max(radku, 2);
    if (radku > radku_) {
      // The cells first: when there is no memory for them, the grid stays
      // as it was (and the view is told of no rows it cannot read).
      bunky_.resize(static_cast<size_t>(radku) * sloupcu_);
      // New grid rows radku_ to radku - 1 are model rows radku_ - 1 to radku - 2; growing from 3
      // to 5 inserts model rows 2 and 3.
      beginInsertRows({}, radku_ - 1, radku - 2);
      radku_ = radku;
      endInsertRows();
    } else if (radku < radku_) {
      // Shrinking from 5 to 3 removes model rows 2 to 3, which are grid rows 3 and 4.
      beginRemoveRows({}, radku - 1, radku_ - 2);
      radku_ = radku;
      // Velikost reads radku_, so radku_ must already hold the new count here.
      bunky_.resize(Velikost());
      // A closed table of a large file would keep its cells' memory.
      bunky_.shrink_to_fit();
      endRemoveRows();
    }
  }
  // The vector keeps its size; only the texts are cleared, the header row's included.
  void Vymaz() {
    std::fill(bunky_.begin(), bunky_.end(), QString());
  }

 private:
  size_t Velikost() const { return static_cast<size_t>(radku_) * sloupcu_; }
  int sloupcu_;
  int radku_;
  std::vector<QString> bunky_;
};

namespace {

class KreslicBunek : public QStyledItemDelegate {
 public:
  explicit KreslicBunek(Mrizka* mrizka) : QStyledItemDelegate(mrizka), mrizka_(mrizka) {}
  void paint(QPainter* malir, const QStyleOptionViewItem& volby, const QModelIndex& index) const override {
    StavBunky stav;
    stav.vybrana = volby.state & QStyle::State_Selected;
    // The focus frame is drawn only on the current index, even when the style reports focus for
    // another cell.
    stav.zamerena = (volby.state & QStyle::State_HasFocus) && index == mrizka_->currentIndex();
    mrizka_->KresliBunku(*malir, index.column(), index.row() + 1, volby.rect, stav);
  }

 private:
  Mrizka* mrizka_;
};

class HlavickaMrizky : public QHeaderView {
 public:
  explicit HlavickaMrizky(Mrizka* mrizka) : QHeaderView(Qt::Horizontal, mrizka), mrizka_(mrizka) {}

 protected:
  void paintSection(QPainter* malir, const QRect& obdelnik, int sekce) const override {
    if (!obdelnik.isValid()) return;
    malir->save();
    StavBunky stav;
    stav.pevna = true;
    // The cell gets the section less its right and bottom pixel, where the grid lines below are
    // drawn.
    mrizka_->KresliBunku(*malir, sekce, 0, obdelnik.adjusted(0, 0, -1, -1), stav);
    // The grid lines of the header row, like those between body cells.
    malir->setPen(palette().color(QPalette::Mid));
    malir->drawLine(obdelnik.topRight(), obdelnik.bottomRight());
    malir->drawLine(obdelnik.bottomLeft(), obdelnik.bottomRight());
    malir->restore();
  }

 private:
  Mrizka* mrizka_;
};

}  // namespace

Platno::Platno(QPainter& malir, QColor pozadi, QColor popredi, QFont pismo)
    : malir_(malir), pozadi_(pozadi), popredi_(popredi) {
  malir_.setFont(pismo);
}

void Platno::VyplnPozadi(const QRect& obdelnik) { malir_.fillRect(obdelnik, pozadi_); }

// The alignment moves the left end from x: centred text 20 pixels wide at x = 50 starts at 40. The
// baseline is placed at y + ascent so that the text's top sits at y.
void Platno::Pis(const QRect& orez, int x, int y, const std::string& text) {
  const QString q = QString::fromStdString(text);
  const QFontMetrics miry(malir_.font());
  const int sirka = miry.horizontalAdvance(q);
  int levy = x;
  if (zarovnani_ == Zarovnani::NaStred) levy = x - sirka / 2;
  if (zarovnani_ == Zarovnani::Vpravo) levy = x - sirka;
  malir_.save();
  malir_.setClipRect(orez);
  malir_.setPen(popredi_);
  malir_.drawText(levy, y + miry.ascent(), q);
  malir_.restore();
}

Mrizka::Mrizka(QWidget* rodic, int sloupcu, int radku)
    : QTableView(rodic), model_(std::make_unique<ModelMrizky>(sloupcu, std::max(radku, 2))) {
  setHorizontalHeader(new HlavickaMrizky(this));
  setModel(model_.get());
  setItemDelegate(new KreslicBunek(this));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setShowGrid(true);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setTabKeyNavigation(false);
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setMinimumSectionSize(1);
  // A row height of 18 gives sections of 19 pixels, the grid line included.
  NastavVyskuRadku(18);
  // The first body cell starts as the current cell.
  setCurrentIndex(model_->index(0, 0));
  // A dragged border moves the columns after it at once; the grid itself
  // lays out again (updateGeometries) only later.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { SloupcePosunuty(); });
}

// Detaches the model while it still exists: model_ is destroyed before the QTableView base, whose
// destructor would otherwise still refer to it.
Mrizka::~Mrizka() { setModel(nullptr); }

int Mrizka::PocetSloupcu() const { return model_->Sloupcu(); }

int Mrizka::PocetRadku() const { return model_->Radku(); }

void Mrizka::NastavPocetRadku(int radku) {
  const QModelIndex aktualni = currentIndex();
  const int sloupec = aktualni.isValid() ? aktualni.column() : 0;
  // Grid row = model row + 1. If the current cell is at grid row 10 and the count becomes 5, that
  // row goes away. An invalid current cell also falls back to row 1.
  const bool odejde = !aktualni.isValid() || aktualni.row() + 1 >= std::max(radku, 2);
  model_->NastavRadku(radku);
  // Qt would move the current cell to a neighbour of the rows removed, deep
  // down a table that was long.
  if (odejde) selectionModel()->setCurrentIndex(model_->index(0, sloupec), QItemSelectionModel::NoUpdate);
}

std::string Mrizka::Bunka(int sloupec, int radek) const {
  return model_->Bunka(sloupec, radek).toStdString();
}

void Mrizka::NastavBunku(int sloupec, int radek, const std::string& text) {
  // No change signal for each cell: filling a large grid would pay for a
  // repaint computation per cell. One repaint of the visible part suffices,
  // since the cells are read when they are drawn.
  if (!model_->NastavBunku(sloupec, radek, QString::fromStdString(text))) return;
  // Row 0 is drawn by the header, which has its own viewport.
  if (radek == 0) {
    horizontalHeader()->viewport()->update();
  } else {
    viewport()->update();
  }
}

void Mrizka::Vymaz() {
  model_->Vymaz();
  horizontalHeader()->viewport()->update();
  viewport()->update();
}

// A cell's width and height leave out the grid line that follows it.
void Mrizka::NastavSirkuSloupce(int sloupec, int sirka) { setColumnWidth(sloupec, sirka + 1); }

// A column of width 61 reports 60, the inverse of NastavSirkuSloupce.
int Mrizka::SirkaSloupce(int sloupec) const { return columnWidth(sloupec) - 1; }

void Mrizka::NastavVyskuRadku(int vyska) {
  // The header row takes the same height as the body rows.
  verticalHeader()->setDefaultSectionSize(vyska + 1);
  horizontalHeader()->setFixedHeight(vyska + 1);
}

// Takes the bounding rectangle of all selection ranges, converting model rows to grid rows by
// adding 1.
VyberMrizky Mrizka::Vyber() const {
  const QItemSelection vyber = selectionModel()->selection();
  if (vyber.isEmpty()) {
    const QModelIndex aktualni = currentIndex();
    const int s = aktualni.isValid() ? aktualni.column() : 0;
    const int r = aktualni.isValid() ? aktualni.row() + 1 : 1;
    return {s, r, s, r};
  }
  VyberMrizky vysledek{vyber.first().left(), vyber.first().top() + 1, vyber.first().right(),
                       vyber.first().bottom() + 1};
  for (const QItemSelectionRange& cast : vyber) {
    vysledek.levy = std::min(vysledek.levy, cast.left());
    vysledek.pravy = std::max(vysledek.pravy, cast.right());
    vysledek.horni = std::min(vysledek.horni, cast.top() + 1);
    vysledek.dolni = std::max(vysledek.dolni, cast.bottom() + 1);
  }
  return vysledek;
}

void Mrizka::NastavVyber(const VyberMrizky& vyber) {
  // Grid rows become model rows, so horni = 0 (the header row) gives an invalid index and the call
  // does nothing.
  const QModelIndex od = model_->index(vyber.horni - 1, vyber.levy);
  const QModelIndex po = model_->index(vyber.dolni - 1, vyber.pravy);
  if (!od.isValid() || !po.isValid()) return;
  // The current cell moves first without touching the selection; the select call then replaces the
  // whole selection.
  selectionModel()->setCurrentIndex(od, QItemSelectionModel::NoUpdate);
  selectionModel()->select(QItemSelection(od, po), QItemSelectionModel::ClearAndSelect);
}

// Without a current cell, column 0 and row 1 are reported, matching Vyber's fallback.
int Mrizka::AktualniSloupec() const { return currentIndex().isValid() ? currentIndex().column() : 0; }

int Mrizka::AktualniRadek() const { return currentIndex().isValid() ? currentIndex().row() + 1 : 1; }

void Mrizka::UkazAktualniBunku(int sloupec, int radek) {
  const QModelIndex bunka = model_->index(radek - 1, sloupec);
  if (!bunka.isValid()) return;
  // ClearAndSelect makes the cell the whole selection as it becomes current.
  selectionModel()->setCurrentIndex(bunka, QItemSelectionModel::ClearAndSelect);
  // The scroll range must know the rows added since the last layout.
  executeDelayedItemsLayout();
  // Scrolling starts from the origin, so EnsureVisible scrolls only as far as the first row and
  // column require.
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  scrollTo(bunka, QAbstractItemView::EnsureVisible);
}

bool Mrizka::SloupecVidetOdPrvniho(int sloupec) const {
  if (sloupec < 0 || sloupec >= PocetSloupcu()) return false;
  int vpravo = 0;
  // The sum includes each column's grid-line pixel and ignores the current scroll position.
  for (int s = 0; s <= sloupec; ++s) vpravo += columnWidth(s);
  return vpravo <= viewport()->width();
}

int Mrizka::HraniceSloupce(int sloupec) const {
  const QHeaderView* h = horizontalHeader();
  const int posledni = PocetSloupcu() - 1;
  // A column past the last gives the last column's right end, and a negative one counts as column
  // 0. Header positions are relative to the header viewport, so the cells' x is added.
  const int x = sloupec > posledni ? h->sectionViewportPosition(posledni) + h->sectionSize(posledni)
                                   : h->sectionViewportPosition(std::max(sloupec, 0));
  const QRect bunky = viewport()->geometry();
  // With the cells at x = 1 and 300 wide, a column scrolled 40 pixels out to the left gives 1.
  return std::clamp(bunky.x() + x, bunky.x(), bunky.x() + bunky.width());
}

void Mrizka::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  // Only sideways scrolling moves the columns.
  if (dx != 0) SloupcePosunuty();
}

void Mrizka::updateGeometries() {
  QTableView::updateGeometries();
  // Runs after the view lays itself out again, for example after a resize.
  SloupcePosunuty();
}

void Mrizka::SloupcePosunuty() {
  if (PriPosunuSloupcu) Bezpecne(PriPosunuSloupcu);
}

void Mrizka::KresliBunku(QPainter& malir, int sloupec, int radek, const QRect& obdelnik, StavBunky stav) {
  const QPalette& p = palette();
  // The header row uses button colours, selected cells highlight colours, and all other cells the
  // base colours.
  const QColor pozadi = stav.pevna ? p.color(QPalette::Button)
                        : stav.vybrana ? p.color(QPalette::Highlight)
                                       : p.color(QPalette::Base);
  const QColor popredi = stav.pevna ? p.color(QPalette::ButtonText)
                         : stav.vybrana ? p.color(QPalette::HighlightedText)
                                        : p.color(QPalette::Text);
  Platno platno(malir, pozadi, popredi, font());
  if (PriKresleniBunky) {
    Bezpecne([&] { PriKresleniBunky(sloupec, radek, obdelnik, stav, platno); });
  } else {
    platno.VyplnPozadi(obdelnik);
    // The default drawing insets the text 2 pixels from the cell's top-left corner.
    platno.Pis(obdelnik, obdelnik.left() + 2, obdelnik.top() + 2, model_->Bunka(sloupec, radek).toStdString());
  }
  if (stav.zamerena) {
    // A dotted frame on the cell's outermost pixels, in its text colour, as
    // the desktop's grids mark the cell the keys act on; the texts keep 2
    // pixels from the edge, so the frame touches none.
    malir.save();
    malir.setPen(QPen(popredi, 1, Qt::DotLine));
    malir.setBrush(Qt::NoBrush);
    // Shrinking by one pixel keeps the frame's right and bottom lines inside the cell rectangle.
    malir.drawRect(obdelnik.adjusted(0, 0, -1, -1));
    malir.restore();
  }
}
