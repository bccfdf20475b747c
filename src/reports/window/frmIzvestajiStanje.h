#pragma once
// State of the report window behind its public members: the loaded report,
// the caller's field values and page settings, the header texts the report
// events build, the sections already formatted, and the preview's controls.

#include "reports/window/frmIzvestaji.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <array>
#include <memory>
#include <set>

class QAction;
class QEventLoop;
class QMenu;

namespace vrk::reports {

class frmPrint;

struct frmIzvestaji::Imenovani
{
    static constexpr int BrojParametara = 100;

    std::unique_ptr<Report> izvestaj;
    QString xmlFile;
    std::array<QString, BrojParametara> parIme;
    std::array<QString, BrojParametara> parVrednost;
    // An amount the caller gave as money, printed in its field's format.
    std::array<QVariant, BrojParametara> parIznos;
    // Left, top, bottom, right, as the caller wrote them.
    double margina[4] = {0, 0, 0, 0};
    int paperSize = 0;
    double pageWidth = 0;
    int pageHeight = 0;
    double detalj = 0;
    bool posebanPapir = false;
    bool ekonomicno = false;
    bool odlozenoModalno = false;
    int kopije = 1;

    // Built at every report start.
    QString adresa;
    QString memoTekst;
    QString memoSlika;
    // Sections whose fields were filled; kept for the window's life.
    std::set<int> formatirane;

    QPointer<frmPrint> izlaz;
    QEventLoop* modalno = nullptr;

    // Preview controls.
    QToolButton* cmdZoom[3] = {};
    QToolButton* cmdPage[4] = {};
    QMenu* mnuPrint0 = nullptr;
    QMenu* mnuView0 = nullptr;
    QAction* mnuPrint[11] = {};
    QAction* mnuStampa = nullptr;
    QAction* mnuView[4] = {};
    QAction* mnuPage[6] = {};
    QAction* mnuTrazi = nullptr;
};

} // namespace vrk::reports
