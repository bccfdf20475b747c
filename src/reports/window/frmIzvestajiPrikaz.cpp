// Named reports: the caller's values and page settings, loading a report
// from its definition, binding its data, and the output the user chose.
#include "core/session/AppState.h"
#include "core/session/OpcijeStampe.h"
#include "core/settings/IzvozniFolder.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "platform/dialogs/MessageService.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportSection.h"
#include "reports/engine/Units.h"
#include "reports/preview/PreviewWidget.h"
#include "reports/window/DefinicijeIzvestaja.h"
#include "reports/window/frmIzvestajiStanje.h"
#include "reports/window/frmPrint.h"

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

namespace vrk::reports {

namespace {

// Every page of a copy carries this mark behind its text.
QImage oznakaKopije()
{
    // The image starts transparent, so only the letters cover anything on the page.
    QImage img(1200, 1700, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Moving the origin to the centre has to come before the rotation, which turns around the
    // origin. The text rectangle is laid out around 0,0 for the same reason: at 50 degrees its
    // 1800 units span about 1157 across and 1379 down, within the 1200 by 1700 image.
    p.translate(img.width() / 2.0, img.height() / 2.0);
    p.rotate(-50);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(260);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(205, 205, 205));
    p.drawText(QRectF(-900, -200, 1800, 400), Qt::AlignCenter, QStringLiteral("KOPIJA"));
    return img;
}

QString izvozniFajl(const QString& ime, const QString& nastavak)
{
    // The suffix is simply appended; an empty one gives the bare path that Prikaz proposes for a
    // PDF.
    return QDir(vrk::app::IzvozniFolder()).filePath(ime + nastavak);
}

} // namespace

// A slot counts as free when its name is empty. A repeated name therefore takes a second slot and
// does not replace the first value, and a pair given with an empty name is overwritten by the next
// call.
QVariant frmIzvestaji::ParametarDodaj(const QString& sNazivPolja, const QVariant& sVrednost)
{
    for (int i = 0; i < Imenovani::BrojParametara; ++i) {
        if (d->parIme[size_t(i)].isEmpty()) {
            d->parIme[size_t(i)] = sNazivPolja;
            // A database null leaves the field empty.
            const bool iznos = sVrednost.metaType() == QMetaType::fromType<Money>();
            d->parVrednost[size_t(i)] = sVrednost.isNull() ? QString()
                                        : iznos            ? sVrednost.value<Money>().toString(2)
                                                           : sVrednost.toString();
            // An amount is also kept as a Money value beside its text; for other types this entry
            // stays empty.
            d->parIznos[size_t(i)] = iznos ? sVrednost : QVariant();
            break;
        }
    }
    return {};
}

QString frmIzvestaji::parametarIme(int slot) const
{
    return slot >= 0 && slot < Imenovani::BrojParametara ? d->parIme[size_t(slot)] : QString();
}

QString frmIzvestaji::parametarVrednost(int slot) const
{
    return slot >= 0 && slot < Imenovani::BrojParametara ? d->parVrednost[size_t(slot)] : QString();
}

// The four margins share one array in the order left, top, bottom, right. Prikaz reads it by the
// same indices, so the order must be changed in both places or neither.
void frmIzvestaji::setMarginLeft(double v) { d->margina[0] = v; }
void frmIzvestaji::setMarginTop(double v) { d->margina[1] = v; }
void frmIzvestaji::setMarginBottom(double v) { d->margina[2] = v; }
void frmIzvestaji::setMarginRight(double v) { d->margina[3] = v; }
double frmIzvestaji::MarginLeft() const { return d->margina[0]; }
double frmIzvestaji::MarginTop() const { return d->margina[1]; }
double frmIzvestaji::MarginBottom() const { return d->margina[2]; }
double frmIzvestaji::MarginRight() const { return d->margina[3]; }

void frmIzvestaji::setPaperSize(int v)
{
    d->posebanPapir = true;
    d->paperSize = v;
}

int frmIzvestaji::PaperSize() const
{
    return d->paperSize;
}

// Setting the paper size after the height replaces the 256, yet Ucitaj still applies the stored
// height on top of that paper.
void frmIzvestaji::setPageHeight(double twips)
{
    d->posebanPapir = true;
    d->paperSize = 256;
    d->pageHeight = int(std::lround(twips));
}

int frmIzvestaji::PageHeight() const
{
    return d->pageHeight;
}

void frmIzvestaji::setPageWidth(double twips)
{
    d->posebanPapir = true;
    d->pageWidth = twips;
}

double frmIzvestaji::PageWidth() const
{
    return d->pageWidth;
}

void frmIzvestaji::setDetalj(double twips)
{
    d->detalj = twips;
}

double frmIzvestaji::Detalj() const
{
    return d->detalj;
}

void frmIzvestaji::setXmlFile(const QString& ime)
{
    d->xmlFile = putanjaDefinicije(ime);
}

QString frmIzvestaji::xmlFile() const
{
    // Answers with the default path without storing it, so the stored name stays empty until
    // setXmlFile is called.
    return d->xmlFile.isEmpty() ? putanjaDefinicije(QString()) : d->xmlFile;
}

Report* frmIzvestaji::vsr() const
{
    // The window keeps ownership. A pointer obtained earlier is no longer valid after another
    // successful Ucitaj, which replaces the report.
    return d->izvestaj.get();
}

int frmIzvestaji::kopije() const
{
    return d->kopije;
}

void frmIzvestaji::setKopije(int n)
{
    // At least one copy: 0 or a negative number becomes 1.
    d->kopije = std::max(1, n);
}

bool frmIzvestaji::ekonomicnaStampa() const
{
    return d->ekonomicno;
}

QString frmIzvestaji::FormirajSlovimaSkript()
{
    // The script picks the amount by the report's fields: with FRabat 0 and FPorez 20 it takes
    // FSvega, with both 0 it takes FUkupno. If the object that makes the words cannot be created,
    // Slovima is left empty and the report goes on.
    static const char* const linije[] = {
        "Dim IznSl, sl ",
        "If FRabat <> 0 Or FPorez <> 0 Then ",
        "   IznSl = FSvega ",
        "Else ",
        "    IznSl = FUkupno ",
        "End If ",
        "On Error Resume Next ",
        "Set sl = CreateObject(\"VRKKonvert.Slova\") ",
        "If Err.Number <> 0 Then ",
        "    Slovima.Text = \"\"",
        "Else ",
        "    sl.ImeValute = \"\" ",
        "    Slovima.Text = sl.Slovima(IznSl) ",
        "End If ",
    };
    QStringList l;
    for (const char* s : linije)
        l << QString::fromLatin1(s);
    return l.join(QStringLiteral("\r\n"));
}

void frmIzvestaji::otpusti()
{
    // deleteLater waits for the event loop, so the window can be released from within one of its
    // own handlers.
    if (isVisible())
        setAttribute(Qt::WA_DeleteOnClose);
    else
        deleteLater();
}

// Builds the report completely in a local pointer and puts it in place only at the end. When the
// definition is not found or not loaded, a message is shown and both the previous report and
// bUcitan stay as they were; callers learn the result from bUcitan.
void frmIzvestaji::Ucitaj(const QString& sIzvestaj, ado::Recordset* mRecordset, const QString& sFilter,
                          const QString& sxmlFile, bool bKopija)
{
    if (!sxmlFile.isEmpty())
        setXmlFile(sxmlFile);
    if (d->xmlFile.isEmpty())
        setXmlFile(QString());
    m_imeIzvestaja = sIzvestaj;

    ReportError greskaUcitavanja;
    const QString fajl = nadjiDefiniciju(d->xmlFile);
    std::unique_ptr<Report> r;
    if (!fajl.isEmpty())
        r = DefinitionLoader::load(fajl, sIzvestaj, &greskaUcitavanja);
    if (!r) {
        showMessage(QStringLiteral("Izveštaj koji ste tražili nije trenutno dostupan za prikaz i štampu. Nazovite VRK "
                                   "i tražite da Vam se pošalje definicija izveštaja ")
                    + QDir::toNativeSeparators(d->xmlFile));
        return;
    }
    const bool cirilica = vrk::app::opcijeStampe().StampaCirilicom;
    r->font.charset = cirilica ? 204 : 238;

    ado::Connection* radna = db::runState().conBaza;
    // Without a recordset the report reads its own source over the working connection, and a given
    // filter replaces the definition's. With one, the definition's filter is dropped, as it was
    // written for the definition's own source.
    if (!mRecordset) {
        r->setConnection(radna);
        if (!sFilter.isEmpty())
            r->filter = sFilter;
    } else {
        r->filter.clear();
        ado::Connection* c = mRecordset->activeConnection();
        r->setConnection(c ? c : radna);
        // An open recordset is used directly; a closed one only lends its source, which the report
        // then opens itself.
        if (mRecordset->isOpen())
            r->setRecordset(mRecordset);
        else
            r->setRecordSource(mRecordset->source());
        // The report reads an open recordset through its own filter unless
        // the caller gives one.
        if (!sFilter.isEmpty())
            r->filter = sFilter;
    }

    PageSetup& ps = r->pageSetup;
    // This report has a fixed paper of 6120 by 8640 twips, that is 4.25 by 6 inches; paper
    // settings of the caller are ignored for it.
    if (sIzvestaj == QLatin1String("Paragon blok98")) {
        ps.paperSize = 256;
        ps.paperWidth = 6120;
        ps.paperHeight = 8640;
    } else {
        // From general to particular: the numbered paper sets both sides, then a width or height
        // given by the caller overrides its own side. A value of 0 means not given and keeps what
        // is there.
        if (d->paperSize != 0) {
            ps.paperSize = d->paperSize;
            if (const auto size = paperSize(d->paperSize))
                ps.paperWidth = size->width(), ps.paperHeight = size->height();
        }
        if (d->pageWidth != 0)
            ps.paperWidth = d->pageWidth;
        if (d->pageHeight != 0)
            ps.paperHeight = d->pageHeight;
    }
    if (bKopija)
        r->background = oznakaKopije();

    d->izvestaj = std::move(r);
    // The events are connected to the report in its final place; r is empty after the move and
    // must not be used here.
    povezi(*d->izvestaj);
    bUcitan = true;
}

bool frmIzvestaji::renderuj(Document& doc)
{
    Report* r = d->izvestaj.get();
    if (!r)
        return false;
    // False covers a missing report and any ending other than Done. The document may hold pages
    // even then, which is why Prikaz also looks at the page count.
    const RenderStatus s = r->render(doc);
    return s == RenderStatus::Done;
}

// Runs one report from start to end: choose the output, show the window, load, apply margins,
// render to file or preview, print if asked. It returns at once for an ordinary preview, but waits
// until the window is closed for a modal one.
void frmIzvestaji::Prikaz(const QString& sIzvestaj, ado::Recordset* mRecordset, const QString& sFilter,
                          const QString& sxmlFile, bool bKopija, bool bModalPr, int iBrojPrimeraka)
{
    if (!sxmlFile.isEmpty())
        setXmlFile(sxmlFile);
    if (d->xmlFile.isEmpty())
        setXmlFile(QString());
    m_imeIzvestaja = sIzvestaj;

    std::unique_ptr<frmPrint> izlaz;
    if (Ekran) {
        naSta = 1;
    } else {
        izlaz = std::make_unique<frmPrint>();
        d->izlaz = izlaz.get();
        // Only a count of 2 or more is passed on; 0 and 1 both go as 0.
        naSta = izlaz->Prikaz(this, iBrojPrimeraka >= 2 ? iBrojPrimeraka : 0);
        d->ekonomicno = izlaz->bMatricni;
        if (naSta == 5)
            return;
        // Files count as screen output here: the window is shown for them as well, and only
        // printing keeps it back.
        Ekran = true;
        if (naSta == 0) {
            Ekran = false;
            // Screen and files work without a printer; only printing needs one.
            if (!imaStampac()) {
                showMessage(porukaNemaStampaca());
                close();
                return;
            }
            if (bModalPr)
                izlaz->exec();
            else
                izlaz->show();
        }
    }

    // Showing is put off to the end when a modal preview was asked for or when prikazi could not
    // show the window now.
    d->odlozenoModalno = false;
    if (Ekran) {
        if (bModalPr)
            d->odlozenoModalno = true;
        else if (!prikazi())
            d->odlozenoModalno = true;
    }

    // A report loaded beforehand with Ucitaj is used as it is; the recordset, filter and copy mark
    // given to this call then have no effect.
    if (!bUcitan)
        Ucitaj(sIzvestaj, mRecordset, sFilter, QString(), bKopija);
    if (!bUcitan) {
        // Nothing to show or write: no empty preview, no empty file.
        close();
        return;
    }
    if (Ekran && !d->odlozenoModalno)
        vp->setFocus();
    if (!Ekran && izlaz && izlaz->Status != 5)
        izlaz->Render();

    // Margins are written only now because they belong to the loaded report, which did not exist
    // earlier in the method.
    PageSetup& ps = d->izvestaj->pageSetup;
    if (d->margina[0] != 0) ps.marginLeft = d->margina[0];
    if (d->margina[1] != 0) ps.marginTop = d->margina[1];
    if (d->margina[2] != 0) ps.marginBottom = d->margina[2];
    if (d->margina[3] != 0) ps.marginRight = d->margina[3];

    vrk::app::IzvozniFolder();

    // Renders into a document of its own, so an export leaves the preview's pages alone. The three
    // writers take the same arguments, which lets one function serve them all. Nothing is written
    // when rendering does not finish.
    auto uFajl = [this](const QString& putanja, auto pisac) {
        Document doc;
        if (!renderuj(doc))
            return;
        QString greska;
        if (!pisac(doc, putanja, &greska))
            showMessage(QStringLiteral("Izveštaj nije upisan u fajl %1: %2")
                            .arg(QDir::toNativeSeparators(putanja), greska));
    };
    // A report with nothing to show has said so ("Nema podataka za
    // izveštaj"): no empty grey preview is left behind.
    bool prazno = false;
    auto uPregled = [this, &prazno] {
        // A cancelled report that already has pages is still shown; it counts as empty only when
        // it has none.
        if (!renderuj(*m_doc) && m_doc->pageCount() == 0) {
            prazno = true;
            return;
        }
        prikaziDokument();
    };

    if (!izlaz || izlaz->Status != 5) {
        switch (naSta) {
        case 4: uFajl(izvozniFajl(sIzvestaj, QStringLiteral(".htm")), &writeHtml); break;
        case 2: uFajl(izvozniFajl(sIzvestaj, QStringLiteral(".rtf")), &writeRtf); break;
        case 3: {
            QString ime = izvozniFajl(sIzvestaj, QString());
            // The proposed name is an answer in itself: "U redu" takes it.
            if (!MessageService::instance().inputTextWithProposal(
                    QStringLiteral("Ime PDF Fajla u koji se izvozi izveštaj"), QStringLiteral("Expot u PDF"), ime))
                ime.clear();
            // Cancel, or a name wiped out, shows the report in the preview instead of exporting
            // it.
            if (ime.isEmpty()) {
                uPregled();
            } else {
                // Letter case does not matter: "racun.pdf" stays as it is, while "racun" becomes
                // "racun.PDF".
                if (ime.right(4).compare(QLatin1String(".PDF"), Qt::CaseInsensitive) != 0)
                    ime += QStringLiteral(".PDF");
                uFajl(ime, &writePdf);
            }
            break;
        }
        // Printing comes here as well: its pages are prepared in the window's document first and
        // sent out further below.
        default: uPregled(); break;
        }
    }

    if (prazno) {
        if (izlaz && izlaz->isVisible())
            izlaz->hide();
        izlaz.reset();
        d->izlaz = nullptr;
        close();
        return;
    }
    if (izlaz && izlaz->Status != 5) {
        // The dialog is taken off the screen before printing begins, but lives on until Stampa has
        // returned.
        if (izlaz->isVisible())
            izlaz->hide();
        if (naSta == 0)
            izlaz->Stampa();
    }
    izlaz.reset();
    if (naSta == 1 && d->odlozenoModalno) {
        // Qt applies a changed modality only when a window is next shown, so a window already
        // visible has to be hidden first.
        if (!bModalPr)
            hide();
        setWindowModality(Qt::ApplicationModal);
        show();
        // Keeps Prikaz waiting while the user reads the preview; closeEvent ends the loop through
        // d->modalno. The loop is a local object, so the pointer is cleared as soon as it ends.
        QEventLoop petlja;
        d->modalno = &petlja;
        petlja.exec();
        d->modalno = nullptr;
        setWindowModality(Qt::NonModal);
    }
}

} // namespace vrk::reports
