// An item reference typed into a document line: found as the firm reads
// references, shown in the name box and the status panel, its stock read
// at the document's location, and the line's cells filled.  Nothing here
// opens a box; a miss leaves the hint to search with F3.
#include "master/items/clsArtikal.h"

#include "core/launch/RunControls.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "master/items/ArtikalPomoc.h"
#include "master/items/LineGrid.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"

#include <QtWidgets/QApplication>

namespace vrk::master {

namespace {

// Without a registered status panel the text is dropped. With dodaj it is put after the text
// already shown, which lets the stock message follow the item's name.
void upisiPanel(const QString& tekst, bool dodaj)
{
    if (app::StatusPanel* p = app::statusPanel())
        p->setText(dodaj ? p->text() + tekst : tekst);
}

// An empty cell counts as 0, as a new line's cells are.
bool nula(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().isZero();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        bool ok = false;
        const double d = t.toDouble(&ok);
        return t.isEmpty() || (ok && d == 0);
    }
    return v.toDouble() == 0;
}

} // namespace

// Runs in three steps: the configured setter looks the item up, Stanje reads the stock unless
// bBezStanja is set, and the cells are filled with a last fallback for an empty price. False means
// the line must not take the item: either it was not found, or the user may not sell without stock
// and there is no receipt.
bool clsArtikal::UnetArtikal(const QVariant& mArtikal, QObject* txtNaziv, LineGrid* mGrid, bool bBezStanja,
                             const QString& zaObjekat)
{
    // The setters below search an open list, so a closed one that still has its connection is
    // opened again first.
    if (m_lista && !m_lista->isOpen() && m_lista->activeConnection())
        m_lista->open();

    // The setting names the kind of reference the user types: item code, barcode, id, supplier's
    // code or catalogue number.
    switch (app::konfiguracija().ArtikalBarkodSifra) {
    case 0:
        setArtikal(mArtikal);
        break;
    case 1:
        setBarkod(mArtikal.toString());
        break;
    case 2: {
        bool ok = false;
        // Text that is no whole number becomes id 0, which ends in the miss below.
        const qint32 id = mArtikal.toString().trimmed().toInt(&ok);
        setSifra(ok ? id : 0);
        break;
    }
    case 3:
        setSifraKodDobavljaca(mArtikal.toString());
        break;
    case 4:
        setKatBroj(mArtikal.toString());
        break;
    default:
        break;
    }
    // A setter that finds nothing empties the item and leaves id 0, so this one test covers the
    // different kinds of reference.
    if (m_sifra == 0) {
        QApplication::beep();
        upisiPanel(QStringLiteral("Neispravna šifra artikla, F3 za prikaz i traženje"), false);
        return false;
    }

    if (txtNaziv) {
        txtNaziv->setProperty("text", NazivArtikla + QStringLiteral(" (") + m_jm + u')');
        upisiPanel(QStringLiteral("Artikal: ") + m_artikal + QStringLiteral(" Šifra: ") + QString::number(m_sifra)
                       + QStringLiteral(" Barkod: ") + m_barkod + QStringLiteral(" (") + m_jm + QStringLiteral(") "),
                   false);
    }

    // Uses mGrid without a test, so it may be called only where mGrid is known to be set.
    auto identitet = [&] {
        mGrid->postaviVrednost(QStringLiteral("Sifra"), m_sifra);
        mGrid->postaviVrednost(QStringLiteral("Cena"), QVariant::fromValue(PrCena));
        mGrid->postaviVrednost(QStringLiteral("Stopa"), StopaZb());
        if (mGrid->tag() != QLatin1String("Robno"))
            mGrid->postaviVrednost(QStringLiteral("Tarifa"), m_tarifa);
    };

    if (!bBezStanja) {
        const bool ima = Stanje(zaObjekat);
        const auto& pr = app::prava();
        // The ban on selling below stock needs the option and the user's restriction together, and
        // a superuser is exempt.
        const bool zabrana = app::opcije().OpcijaDelmir && pr.PravoZabranaMinusVP && !pr.PravoSuperuser;
        if (!ima) {
            upisiPanel(QStringLiteral(" Ne postoji ulaz za ovaj artikal!"), true);
            if (zabrana)
                return false;
            if (mGrid) {
                identitet();
                // Without a receipt an item that has a price starts at quantity 0; one without
                // gets zero price and purchase price and a zero footer.
                if (!cena.isZero()) {
                    mGrid->postaviVrednost(QStringLiteral("Kolicina"), 0);
                } else {
                    mGrid->postaviVrednost(QStringLiteral("Cijena"), 0);
                    mGrid->postaviPodnozje(QStringLiteral("Kolicina"), QStringLiteral("0"));
                    mGrid->postaviVrednost(QStringLiteral("NabCena"), 0);
                }
            }
        } else {
            // Here a receipt exists but the stock is used up; the line is still accepted, with its
            // quantity forced to 0 further down.
            const bool bezZaliha = zabrana && Zalihe <= 0;
            if (mGrid) {
                identitet();
                mGrid->postaviVrednost(QStringLiteral("Cijena"), QVariant::fromValue(m_tipCene == 1 ? PrCena : cena));
                if (app::opcije().MPCena)
                    MpCena = artikal::uNovac(vrednostArtikla(QStringLiteral("MPCena")));
                upisiPanel(QStringLiteral(" Zalihe: ") + VbFormat::number(Zalihe, QString()), true);
                // The pack size is proposed as quantity, except when barcodes are typed, where one
                // scan means one piece. A pack of 12 proposes 12 by code and 1 by barcode.
                if (Pakovanje != 0)
                    mGrid->postaviVrednost(QStringLiteral("Kolicina"),
                                           app::konfiguracija().ArtikalBarkodSifra == 1 ? 1.0 : Pakovanje);
                // Must follow the pack size above, which would otherwise overwrite the 0.
                if (bezZaliha)
                    mGrid->postaviVrednost(QStringLiteral("Kolicina"), 0);
                mGrid->postaviPodnozje(QStringLiteral("Kolicina"), VbFormat::number(Zalihe, QString()));
                // A grid without a purchase-price column simply has none to fill.
                if (mGrid->polozajKolone(QStringLiteral("NabCena")) > 0)
                    mGrid->postaviVrednost(QStringLiteral("NabCena"),
                                           QVariant::fromValue(m_tipCene == 0 ? ZadnjaNabCena : NabCena(QString(), 0)));
            }
        }
        if (mGrid)
            identitet();
    }

    if (mGrid) {
        // A price still empty or 0, also one set to 0 above, takes the item's list price. A grid
        // without Cijena gets the same treatment in its Cena column.
        if (mGrid->polozajKolone(QStringLiteral("Cijena")) >= 0) {
            if (nula(mGrid->vrednost(QStringLiteral("Cijena"))))
                mGrid->postaviVrednost(QStringLiteral("Cijena"), QVariant::fromValue(PrCena));
        } else if (nula(mGrid->vrednost(QStringLiteral("Cena")))) {
            mGrid->postaviVrednost(QStringLiteral("Cena"), QVariant::fromValue(PrCena));
        }
        mGrid->fokus();
        // The row height tells two grid layouts apart, and the cursor goes to column 1 in the tall
        // one and 3 in the other.
        mGrid->postaviTekucuKolonu(mGrid->visinaRedaTwips() >= 1200 ? 1 : 3);
        mGrid->posaljiPoruku(2);
    }
    return true;
}

} // namespace vrk::master
