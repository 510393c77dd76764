#include "platform/Platforma.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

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

std::optional<std::string> QtPlatforma::VyberSoubor(QWidget* nad, DruhDialogu druh,
                                                    const std::string& titulek,
                                                    const FiltrSouboru& filtr) {
  QFileDialog dialog(nad, Q(titulek));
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
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

void QtPlatforma::NastavSchranku(const std::string& text) {
  QGuiApplication::clipboard()->setText(Q(text));
}

std::string QtPlatforma::Schranka() { return QGuiApplication::clipboard()->text().toStdString(); }

void QtPlatforma::UkazModalne(Formular& formular) { formular.CekejModalne(); }
