#include "platform/VlastnikOken.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// True for the window and every window under it: its dialogs (a dialog's
// parent is the window it opened over) and the windows it owns.
bool Pod(const QWidget* okno, const QWidget* predek) {
  if (okno == nullptr || predek == nullptr) return false;
  for (const QWidget* w = okno; w != nullptr; w = w->parentWidget()) {
    if (w == predek) return true;
  }
  const QWindow* vlastni = okno->windowHandle();
  const QWindow* predku = predek->windowHandle();
  return vlastni != nullptr && predku != nullptr && predku->isAncestorOf(vlastni, QWindow::IncludeTransients);
}

class PredaniAktivace : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Qt drops the mouse and the keys of a blocked window before any event of
  // its own, so its activation is what tells that the user turned to it.
  bool eventFilter(QObject* cil, QEvent* udalost) override {
    if (udalost->type() != QEvent::WindowActivate) return false;
    auto* okno = qobject_cast<QWidget*>(cil);
    if (okno == nullptr || !okno->isWindow()) return false;
    QWidget* modalni = QApplication::activeModalWidget();
    if (!Blokuje(modalni, okno)) return false;
    // After the activation under way has ended: a request made within it
    // would be undone by the rest of it.
    QMetaObject::invokeMethod(
        this,
        [modalni = QPointer<QWidget>(modalni)] {
          // The desktop raises the window it activates.
          if (modalni && modalni->isVisible() && QApplication::activeModalWidget() == modalni)
            modalni->activateWindow();
        },
        Qt::QueuedConnection);
    return false;
  }
};

}  // namespace

xcb_connection_t* SpojeniX() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

bool Blokuje(const QWidget* modalni, const QWidget* okno) {
  if (modalni == nullptr || okno == nullptr || modalni == okno || !modalni->isVisible()) return false;
  if (okno->windowType() == Qt::Popup || okno->windowType() == Qt::ToolTip) return false;
  if (modalni->windowModality() == Qt::WindowModal) return Pod(modalni, okno);
  return !Pod(okno, modalni);
}

QWidget* OknoNad(const QWidget& okno, QWidget* hlavni) {
  for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow(), hlavni}) {
    if (w != nullptr && w->isVisible() && w != &okno && !Pod(w, &okno) && w->windowType() != Qt::Popup &&
        w->windowType() != Qt::ToolTip)
      return w->window();
  }
  return nullptr;
}

void NastavVlastnika(QWidget& okno, QWidget* vlastnik) {
  QWindow* vlastni = okno.windowHandle();
  if (vlastni == nullptr) return;
  QWindow* jeho = vlastnik != nullptr ? vlastnik->window()->windowHandle() : nullptr;
  // An owner that the window owns in turn would make a ring.
  if (jeho == vlastni || (jeho != nullptr && vlastni->isAncestorOf(jeho, QWindow::IncludeTransients))) jeho = nullptr;
  vlastni->setTransientParent(jeho);
}

void OznamVlastnikaX(QWidget& okno) {
  xcb_connection_t* spojeni = SpojeniX();
  const QWindow* vlastni = okno.windowHandle();
  if (spojeni == nullptr || vlastni == nullptr || vlastni->transientParent() == nullptr) return;
  const auto id = static_cast<xcb_window_t>(vlastni->winId());
  const auto vlastnik = static_cast<xcb_window_t>(vlastni->transientParent()->winId());
  xcb_change_property(spojeni, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                      &vlastnik);
  xcb_flush(spojeni);
}

void HlidejBlokovanaOkna() {
  static QPointer<PredaniAktivace> predani;
  if (!predani) {
    predani = new PredaniAktivace(qApp);  // the application deletes it
    qApp->installEventFilter(predani);
  }
}
