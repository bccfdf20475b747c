#pragma once
// The toolbar of the main window: searches, calculator, invoicing or the
// till, a find over the active form, the way article codes are typed and
// the binding of the grid tool.  Buttons are actions named by their keys
// ("Artikli", "Kasa", "tabela" ...); each carries its image key in the
// property "slika".

#include <QtCore/QString>

class QAction;
class QIcon;
class QToolBar;
class frmMain;

namespace vrk::app {

// Adds the buttons to the toolbar in their order.
void gradiTrakuAlata(frmMain& glavna, QToolBar* traka);
// The icon of an image key of the toolbar's image list (an empty icon for
// an unknown key).
QIcon ikonaTrake(const QString& kljuc);
// Gives a button the image of the key.
void postaviSliku(QAction* dugme, const QString& kljuc);

// The button commands the window and its tests run.
void KasaKlik();
void SifreBarkodKlik(QAction* dugme);
void SifreBarkodIzbor(QAction* dugme, const QString& kljuc);

} // namespace vrk::app
