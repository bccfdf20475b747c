// Invoicing of a delivery note or a proforma: a copy of the source made
// into an invoice that refers back to it, and the source closed (marked,
// counted as posted, its reservations released and its goods-ledger rows
// removed when it had been posted).  All of it in one transaction: either
// the invoice exists and the source is closed, or nothing changed.
#include "invoicing/engine/FakturaKopija.h"

#include "core/launch/RunControls.h"
#include "core/settings/Opcije.h"
#include "db/DocumentNumbers.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "invoicing/engine/FakturaForma.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtSql/QSqlQuery>

namespace vrk::invoicing {

namespace {
const QString kOznaka = QStringLiteral("FAKTURISANO");
}

void Faktura::FakturisiOtp()
{
    if (!naRedu())
        return;
    const QString opis = MojModul::NzTekst(glava(QStringLiteral("Opis")));
    if (opis.startsWith(kOznaka)) {
        showMessage(QStringLiteral("Po ovom dokumentu je već napravljena faktura br. ") + opis.mid(11));
        return;
    }
    if (m_promena != 222 && m_promena != 224)
        return;
    const QString prikazan = MojModul::NzTekst(glava(QStringLiteral("Dokument")));
    if (m_forma && m_forma->oznaceniBrojevi().size() > 1) {
        // Both answers invoice the document shown.
        const int o = MojModul::PrikaziPoruku(
            QStringLiteral("Fakturisanje selektovanih dokumenata (sastavljanje dokumenata) ili trenutno aktivnog "
                           "dokumenta"),
            MsgYesNoCancel | MsgQuestion, QStringLiteral("Fakturisanje profaktura ili otpremnica"),
            QStringLiteral("Selektovani;Ovaj dokument"));
        if (o != MsgYes && o != MsgNo)
            return;
    } else if (MojModul::PrikaziPoruku(QStringLiteral("Da napravim fakturu na osnovu ") + prikazan, MsgYesNo)
               != MsgYes) {
        return;
    }

    ado::Connection& c = *m_konekcija;
    const qint32 izvor = glava(QStringLiteral("Broj")).toInt();
    Kopija k;
    k.izvor = izvor;
    QString brojFakture;
    bool uspeh = false;
    {
        ado::Transaction tr(c);
        QSqlQuery q;
        // The source as stored, not an edit the form has not saved.
        if (tr.isActive() && db::lockNumbering(c)
            && c.select(q, QStringLiteral("SELECT Dokument, Datum, Protokol, Knjizeno, Objekat, Opis FROM %1 WHERE Broj = ?")
                               .arg(m_tabela0),
                        {izvor})
            && q.next()) {
            const QString dokument = MojModul::NzTekst(q.value(0));
            const QVariant datum = q.value(1);
            const qint32 protokol = MojModul::NzCeo(q.value(2));
            const bool knjizeno = MojModul::NzDaNe(q.value(3));
            const bool oznacen = MojModul::NzTekst(q.value(5)).startsWith(kOznaka);
            q.finish();
            if (oznacen) {
                k.neuspeh(c, QStringLiteral("Po ovom dokumentu je već napravljena faktura"));
            } else {
                qint32 tip = 225;
                if (app::opcije().OpcijaDelmir) {
                    QString prefiks = QStringLiteral("1");
                    brojFakture = NoviBroj(prefiks, tip);
                } else {
                    bool upis = false;
                    qint32 broj = 0;
                    brojFakture = MojModul::DajBrojDokumenta(tip, QString(), c, upis, broj, m_tabela0, false);
                }
                if (brojFakture.isEmpty()) {
                    k.neuspeh(c, QStringLiteral("Broj fakture nije moguće odrediti, faktura nije napravljena."));
                } else {
                    k.dokument = brojFakture;
                    k.zamene.insert(QStringLiteral("PROMENA"), 225);
                    k.zamene.insert(QStringLiteral("OPIS"), QStringLiteral("Na osnovu dokumenta: ") + dokument);
                    const bool otpremnica = m_promena == 222;
                    k.zamene.insert(otpremnica ? QStringLiteral("OTPREMNICA") : QStringLiteral("PROFAKTURA"), dokument);
                    k.zamene.insert(otpremnica ? QStringLiteral("DATUMOTPREMNICE") : QStringLiteral("DATUMPROFAKTURE"),
                                    datum);
                    bool dalje = kopiraj(k);
                    if (dalje && protokol > 0 && knjizeno) {
                        // The note's goods posting is taken back as its type
                        // made it: a note that only reserved releases the
                        // reservation, one that moved the stock puts the goods
                        // back, so the invoice that now posts takes them once;
                        // its goods-ledger rows go with it (inside this
                        // transaction).
                        dalje = robno(false).BrisiStanje(protokol, false);
                    }
                    dalje = dalje
                            && c.execute(QStringLiteral("UPDATE %1 SET Opis = ?, Knjizeno = 1, Protokol = ? WHERE Broj = ?")
                                             .arg(m_tabela0),
                                         {QStringLiteral("FAKTURISANO račun br.") + brojFakture,
                                          protokol > 0 && knjizeno ? -protokol : protokol, izvor});
                    if (!dalje && k.opis.isEmpty())
                        k.neuspeh(c);
                    uspeh = dalje && tr.commit();
                }
            }
        }
        if (!uspeh && k.opis.isEmpty())
            k.neuspeh(c);
    }
    staniNa(izvor);
    if (m_forma && !m_forma->grdStavkeVezan())
        m_forma->setGrdStavkeVezan(true);
    if (!uspeh) {
        showMessage(QStringLiteral("Greska u fakturisanju otpremnice ili profakture br.") + QString::number(k.broj)
                    + u' ' + k.opis);
        return;
    }
    m_racunBr = k.cilj;
    app::statusText(QStringLiteral("Dokument kreiran pod brojem: ") + brojFakture + QStringLiteral("\r\n")
                    + QStringLiteral("Novi dokument morate odštampati i proknjižiti da bi se zalihe pravilno ažurirale"));
    showMessage(QStringLiteral("Faktura napravljena pod brojem ") + brojFakture
                    + QStringLiteral(" Uđite u fakturisanje i odštampajte i proknjižite ovaj dokument"),
                MsgInformation);
}

} // namespace vrk::invoicing
