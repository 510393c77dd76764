#include "platform/Platforma.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include "core/Definice.h"
#include "platform/Formular.h"

namespace {

QtPlatforma& Vestavena() {
  static QtPlatforma vestavena;
  return vestavena;
}

std::unique_ptr<Platforma>& Nainstalovana() {
  static std::unique_ptr<Platforma> nainstalovana;
  return nainstalovana;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The size of a file as a Czech user reads it: bytes below 1 KiB ("343
// bajtů"), else KiB, MiB, ... with two decimals after a decimal comma.
QString TextVelikosti(qint64 bajtu) {
  if (bajtu < 1024) return QString::fromStdString(Pocet(static_cast<std::size_t>(bajtu), "bajt", "bajty", "bajtů"));
  static const char* const jednotky[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
  double hodnota = static_cast<double>(bajtu) / 1024.0;
  int jednotka = 0;
  // The unit changes where the rounded value would read 1024,00.
  while (hodnota >= 1023.995 && jednotka + 1 < 6) {
    hodnota /= 1024.0;
    ++jednotka;
  }
  return QString::number(hodnota, 'f', 2).replace('.', ',') + ' ' + QLatin1String(jednotky[jednotka]);
}

// The time of a change as a Czech user reads it: "12.12.2026 19:53".
QString TextCasu(const QDateTime& cas) { return cas.toString(QStringLiteral("d.M.yyyy H:mm")); }

// The file list of the file dialogs: Qt writes sizes and times in the
// locale the user started the program with ("343 bytes", "12 Dec 2026
// 19:53:30" under LANG=C); here they read the Czech way whatever the locale.
// The types come Czech already, from the MIME database in the application's
// Czech locale and from the translations.
class CeskyPopisSouboru : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  // The source's data, with the display text of the size (column 1) and the
  // time of the last change (column 3) in Czech.
  QVariant data(const QModelIndex& index, int role) const override {
    auto* soubory = qobject_cast<QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !soubory || (index.column() != 1 && index.column() != 3))
      return QIdentityProxyModel::data(index, role);
    const QModelIndex zdroj = mapToSource(index);
    if (index.column() == 1) return soubory->isDir(zdroj) ? QString() : TextVelikosti(soubory->size(zdroj));
    const QDateTime cas = soubory->lastModified(zdroj);
    return cas.isValid() ? TextCasu(cas) : QString();
  }
};

// Opens the columns of the detailed file list wide enough for what they
// show: size, type and time as wide as their widest text (never narrower
// than their samples), the name as wide as its widest text or the rest of
// the list, whichever is more. Reads the view's rows and font; writes its
// header's section widths.
void RozevriSloupce(QTreeView* seznam) {
  QHeaderView* zahlavi = seznam->header();
  if (zahlavi->count() < 4) return;
  const QAbstractItemView* pohled = seznam;  // the tree view hides the public hint
  const QFontMetrics metriky(seznam->font());
  const QString vzory[] = {QString(), QStringLiteral("1023,99 KiB"), QStringLiteral("prostý textový dokument"),
                           QStringLiteral("28.12.2026 20:59")};
  const int okraj = 2 * seznam->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, seznam) + 8;
  int ostatni = 0;
  for (int sloupec = 1; sloupec < 4; ++sloupec) {
    const int sirka = std::max({pohled->sizeHintForColumn(sloupec), zahlavi->sectionSizeHint(sloupec),
                                metriky.horizontalAdvance(vzory[sloupec]) + okraj});
    zahlavi->resizeSection(sloupec, sirka);
    ostatni += sirka;
  }
  const int zbytek = seznam->viewport()->width() - ostatni;
  zahlavi->resizeSection(0, std::max({pohled->sizeHintForColumn(0), zahlavi->sectionSizeHint(0), zbytek}));
}

}  // namespace

Platforma& AktualniPlatforma() {
  if (Nainstalovana()) return *Nainstalovana();
  return Vestavena();
}

std::unique_ptr<Platforma> NastavPlatformu(std::unique_ptr<Platforma> platforma) {
  std::swap(platforma, Nainstalovana());
  return platforma;
}

void QtPlatforma::Zprava(QWidget* nad, const std::string& text, const std::string& titulek) {
  QMessageBox zprava(QMessageBox::NoIcon, Q(titulek), Q(text), QMessageBox::Ok, nad);
  zprava.setTextFormat(Qt::PlainText);
  zprava.exec();
}

bool QtPlatforma::Otazka(QWidget* nad, const std::string& text, const std::string& titulek) {
  QMessageBox otazka(QMessageBox::NoIcon, Q(titulek), Q(text), QMessageBox::Yes | QMessageBox::No, nad);
  otazka.setTextFormat(Qt::PlainText);
  // The texts of Qt's Czech translation, also where it is not installed.
  otazka.button(QMessageBox::Yes)->setText(QStringLiteral("&Ano"));
  otazka.button(QMessageBox::No)->setText(QStringLiteral("&Ne"));
  otazka.setDefaultButton(QMessageBox::No);
  otazka.setEscapeButton(QMessageBox::No);
  otazka.exec();
  return otazka.clickedButton() == otazka.button(QMessageBox::Yes);
}

std::optional<std::string> QtPlatforma::VyberSoubor(QWidget* nad, DruhDialogu druh,
                                                    const std::string& titulek,
                                                    const FiltrSouboru& filtr) {
  QFileDialog dialog(nad, Q(titulek));
  // Qt's own dialog, not the desktop's: the desktop's speaks the user's
  // language, which need not be Czech.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(druh == DruhDialogu::Otevrit ? QFileDialog::AcceptOpen
                                                    : QFileDialog::AcceptSave);
  // A picked file need not exist: reading it fails like any unreadable file.
  dialog.setFileMode(QFileDialog::AnyFile);
  // Qt takes the pattern from the last parentheses of a filter, and a
  // description may hold parentheses of its own ("(.txt)"), so the pattern
  // goes last and only the description is shown.
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setNameFilter(Q(filtr.popis + " (" + filtr.vzor + ")"));
  dialog.setViewMode(QFileDialog::Detail);
  dialog.setProxyModel(new CeskyPopisSouboru(&dialog));
  // Qt would start in the folder last browsed, which is not where a file
  // typed with its whole path lies.
  if (!posledni_slozka_.isEmpty() && QFileInfo(posledni_slozka_).isDir()) dialog.setDirectory(posledni_slozka_);

  // Room for the four columns beside the side bar, within the screen.
  QSize velikost = dialog.sizeHint().expandedTo(QSize(760, 460));
  if (const QScreen* obrazovka = nad ? nad->screen() : QGuiApplication::primaryScreen())
    velikost = velikost.boundedTo(obrazovka->availableGeometry().size());
  dialog.resize(velikost);
  if (auto* seznam = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    auto rozevri = [seznam] { RozevriSloupce(seznam); };
    if (auto* popis = qobject_cast<QAbstractProxyModel*>(seznam->model()))
      if (auto* soubory = qobject_cast<QFileSystemModel*>(popis->sourceModel()))
        QObject::connect(soubory, &QFileSystemModel::directoryLoaded, seznam, rozevri, Qt::QueuedConnection);
    // Once laid out, when the list knows its own width.
    QTimer::singleShot(0, seznam, rozevri);
  }

  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString vybrany = dialog.selectedFiles().first();
  posledni_slozka_ = QFileInfo(vybrany).absolutePath();
  return vybrany.toStdString();
}

void QtPlatforma::NastavSchranku(const std::string& text) {
  QGuiApplication::clipboard()->setText(Q(text));
}

std::string QtPlatforma::Schranka() { return QGuiApplication::clipboard()->text().toStdString(); }

void QtPlatforma::UkazModalne(Formular& formular) { formular.CekejModalne(); }
