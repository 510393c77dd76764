#include "platform/Ovladace.h"

#include <algorithm>

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include "core/Chyby.h"
#include "platform/Aplikace.h"
#include "platform/SledovaniKlaves.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A character that shows nothing at either end of a text: a blank or
// another code up to 32, a Unicode space or line separator, a control or a
// format character.
bool NicNeukazeNaKonci(QChar znak) {
  return znak.unicode() <= 32 || znak.isSpace() || znak.category() == QChar::Other_Control ||
         znak.category() == QChar::Other_Format;
}

// The text of an editable list as it is matched to the items: without what
// shows nothing around it, nor the format characters within it (zero-width
// space, direction marks, soft hyphen), which show nothing anywhere. With
// `kurzor`, a position in the text becomes the same place in the result.
QString KPorovnani(const QString& text, int* kurzor = nullptr) {
  qsizetype zacatek = 0;
  qsizetype konec = text.size();
  while (zacatek < konec && NicNeukazeNaKonci(text[zacatek])) ++zacatek;
  while (konec > zacatek && NicNeukazeNaKonci(text[konec - 1])) --konec;
  QString zbytek;
  int pred_kurzorem = 0;
  for (qsizetype i = zacatek; i < konec; ++i) {
    if (text[i].category() == QChar::Other_Format) continue;
    if (kurzor && i < *kurzor) ++pred_kurzorem;
    zbytek += text[i];
  }
  if (kurzor) *kurzor = pred_kurzorem;
  return zbytek;
}

}  // namespace

Tlacitko::Tlacitko(QWidget* rodic, const std::string& text) : QPushButton(Q(text), rodic) {
  SledujKlavesy();
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { Klikni(); });
}

void Tlacitko::Klikni() { Bezpecne(PriKliknuti); }

void Tlacitko::initStyleOption(QStyleOptionButton* volby) const {
  QPushButton::initStyleOption(volby);
  if (hasFocus()) volby->state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
}

void Tlacitko::keyPressEvent(QKeyEvent* udalost) {
  if (udalost->key() != Qt::Key_Return && udalost->key() != Qt::Key_Enter) {
    QPushButton::keyPressEvent(udalost);
    return;
  }
  // Windows press the focused button on Enter; Qt does so only for a
  // dialog's buttons, and our windows are no QDialog. A held key presses it
  // once: its repeats would run the action again behind a message box or a
  // dialog the first press opened. SledujKlavesy stops the repeats Qt does
  // not mark.
  udalost->accept();
  if (!udalost->isAutoRepeat()) click();
}

Editace::Editace(QWidget* rodic, const std::string& text) : QLineEdit(Q(text), rodic) {}

std::string Editace::Text() const { return text().toStdString(); }

void Editace::NastavText(const std::string& text) { setText(Q(text)); }

Popisek::Popisek(QWidget* rodic, const std::string& text) : QLabel(rodic) {
  setTextFormat(Qt::PlainText);
  setText(Q(text));
}

std::string Popisek::Text() const { return text().toStdString(); }

void Popisek::NastavText(const std::string& text) { setText(Q(text)); }

ZaskrtavaciPole::ZaskrtavaciPole(QWidget* rodic, const std::string& text, bool zaskrtnuto)
    : QCheckBox(Q(text), rodic) {
  setChecked(zaskrtnuto);
}

RozbalovaciSeznam::RozbalovaciSeznam(QWidget* rodic, bool upravitelny,
                                     const std::vector<std::string>& polozky)
    : QComboBox(rodic) {
  setEditable(upravitelny);
  setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& polozka : polozky) addItem(Q(polozka));
  if (!polozky.empty()) setCurrentIndex(0);
  if (upravitelny) {
    // Qt's inline completion writes a guessed item into the text and makes
    // it the item only when the list loses the focus: "fer" would read as no
    // item by a function key and as "Ferro" by a click.
    setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { SjednotSPolozkou(); });
  }
}

int RozbalovaciSeznam::Index() const {
  if (!isEditable()) return currentIndex();
  return Polozka(currentText());
}

int RozbalovaciSeznam::Polozka(const QString& text) const {
  // MatchFixedString compares whole texts, ignoring letter case.
  return findText(KPorovnani(text), Qt::MatchFixedString);
}

void RozbalovaciSeznam::SjednotSPolozkou() {
  const QString text = currentText();
  const int index = Polozka(text);
  if (index < 0 || (index == currentIndex() && text == itemText(index))) return;
  int kurzor = lineEdit()->cursorPosition();
  KPorovnani(text, &kurzor);
  setCurrentIndex(index);
  setEditText(itemText(index));
  lineEdit()->setCursorPosition(std::min(kurzor, static_cast<int>(itemText(index).size())));
}

void RozbalovaciSeznam::NastavIndex(int index) {
  if (index < -1 || index >= count()) index = -1;
  setCurrentIndex(index);
  // Qt keeps typed text when the index does not change: the item's text wins.
  if (isEditable()) setEditText(index == -1 ? QString() : itemText(index));
}

std::string RozbalovaciSeznam::Text() const { return currentText().toStdString(); }

void RozbalovaciSeznam::NastavText(const std::string& text) {
  if (!isEditable()) return;
  setEditText(Q(text));
  SjednotSPolozkou();
}

std::string RozbalovaciSeznam::TextPolozky(int index) const { return itemText(index).toStdString(); }

SkupinaVoleb::SkupinaVoleb(QWidget* rodic, const std::string& titulek,
                           const std::vector<std::string>& polozky)
    : QGroupBox(Q(titulek), rodic), skupina_(new QButtonGroup(this)) {
  auto* rozvrzeni = new QVBoxLayout(this);
  rozvrzeni->setContentsMargins(8, 4, 8, 4);
  rozvrzeni->setSpacing(0);
  for (const std::string& text : polozky) {
    auto* tlacitko = new QRadioButton(Q(text), this);
    skupina_->addButton(tlacitko, static_cast<int>(tlacitka_.size()));
    tlacitka_.push_back(tlacitko);
    rozvrzeni->addWidget(tlacitko);
  }
  connect(skupina_, &QButtonGroup::idToggled, this, [this](int id, bool zapnuto) {
    if (zapnuto) Zmeneno(id);
  });
}

void SkupinaVoleb::Zmeneno(int index) {
  if (index == index_) return;
  index_ = index;
  if (!tise_) Bezpecne(PriZmene);
}

void SkupinaVoleb::Vyber(int index, bool s_udalosti) {
  if (index < 0 || index >= PocetPolozek()) {
    // Nothing chosen: an exclusive group cannot uncheck its last button.
    skupina_->setExclusive(false);
    for (QRadioButton* tlacitko : tlacitka_) tlacitko->setChecked(false);
    skupina_->setExclusive(true);
    index_ = -1;
    return;
  }
  const bool byl_tise = tise_;
  tise_ = !s_udalosti;
  tlacitka_[index]->setChecked(true);
  tise_ = byl_tise;
}

void SkupinaVoleb::NastavIndex(int index) { Vyber(index, true); }

void SkupinaVoleb::NastavPocatecniIndex(int index) { Vyber(index, false); }

void SkupinaVoleb::PovolPolozku(int index, bool povoleno) { tlacitka_.at(index)->setEnabled(povoleno); }

bool SkupinaVoleb::PolozkaPovolena(int index) const {
  // The item's own setting, whatever the group's.
  return !tlacitka_.at(index)->testAttribute(Qt::WA_ForceDisabled);
}

void SkupinaVoleb::NastavTextPolozky(int index, const std::string& text) {
  tlacitka_.at(index)->setText(Q(text));
}

std::string SkupinaVoleb::TextPolozky(int index) const {
  return tlacitka_.at(index)->text().toStdString();
}

// The status bar's label: shows its whole text cut to the width it has,
// again whenever that width or its font changes.
class ZkracenyText : public QLabel {
 public:
  explicit ZkracenyText(QWidget* rodic) : QLabel(rodic) {
    setTextFormat(Qt::PlainText);
    // Its width comes from the bar alone, never from the text's length.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  const QString& Cely() const { return cely_; }
  void NastavCely(const QString& text) {
    cely_ = text;
    Zkrat();
  }

 protected:
  void resizeEvent(QResizeEvent* udalost) override {
    QLabel::resizeEvent(udalost);
    Zkrat();
  }
  void changeEvent(QEvent* udalost) override {
    QLabel::changeEvent(udalost);
    if (udalost->type() == QEvent::FontChange) Zkrat();
  }

 private:
  void Zkrat() {
    const int misto = std::max(contentsRect().width() - StavovyRadek::kOkraj, 0);
    // Qt cuts between whole characters (grapheme clusters) and adds "…".
    setText(fontMetrics().elidedText(cely_, Qt::ElideRight, misto));
  }

  QString cely_;
};

StavovyRadek::StavovyRadek(QWidget* rodic) : QStatusBar(rodic), text_(new ZkracenyText(this)) {
  setSizeGripEnabled(false);
  addWidget(text_, 1);
}

std::string StavovyRadek::Text() const { return text_->Cely().toStdString(); }

std::string StavovyRadek::ZobrazenyText() const { return text_->text().toStdString(); }

void StavovyRadek::NastavText(const std::string& text) {
  text_->NastavCely(Q(ViditelneRidici(text)));
  setToolTip(text_->Cely());
}

SouborovyDialog::SouborovyDialog(QWidget* vlastnik, DruhDialogu druh, std::string titulek,
                                 FiltrSouboru filtr)
    : vlastnik_(vlastnik), druh_(druh), titulek_(std::move(titulek)), filtr_(std::move(filtr)) {}

bool SouborovyDialog::Proved() {
  std::optional<std::string> vybrany =
      AktualniPlatforma().VyberSoubor(vlastnik_, druh_, titulek_, filtr_);
  if (!vybrany) return false;
  nazev_ = *vybrany;
  return true;
}
