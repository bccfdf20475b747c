// Storno and corrective invoices, copies of invoices and of their lines.
// Each command asks first, then makes its document in one transaction under
// the numbering lock and leaves the form on it; a failure is reported and
// leaves nothing behind.
#include "invoicing/engine/FakturaKopija.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "db/DocumentNumbers.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "invoicing/engine/FakturaForma.h"
#include "invoicing/engine/Fiskalizovan.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::invoicing {

namespace {

const QString kNemaIzvora = QStringLiteral("Kopiranje dokumenta nije pravilno jer ne postoji izvorni dokument");
const QString kNemaCilja =
    QStringLiteral("Kopiranje dokumenta nije pravilno jer ne postoji dokument u koji se kopiraju stavke");
const QString kCiljZakljucan = QStringLiteral("Dokument u koji kopirate stavke je proknjižen ili fiskalizovan");
const QString kNemaBroja = QStringLiteral("Broj dokumenta nije moguće odrediti, dokument nije napravljen. "
                                          "Pokušajte ponovo ili unesite broj ručno.");

void prijavi(const QString& uvod, int broj, const QString& opis)
{
    MojModul::PrikaziPoruku(uvod + QString::number(broj) + u'\n' + opis, MsgOkOnly, QString());
}

} // namespace

// Moves the head recordset to the row of the document; false (and past the
// last row) when the loaded rows have none.
static bool nadjiDokument(ado::Recordset& rs, const QString& dokument)
{
    if (!rs.moveFirst())
        return false;
    for (; !rs.eof(); rs.moveNext())
        if (MojModul::NzTekst(rs.value(QStringLiteral("Dokument"))) == dokument)
            return true;
    return false;
}

void Faktura::Storno()
{
    if (!naRedu())
        return;
    const QString dokument = MojModul::NzTekst(glava(QStringLiteral("Dokument")));
    const int odgovor = MojModul::PrikaziPoruku(QStringLiteral("Storno Fakture br.") + dokument
                                                    + QStringLiteral(" ili korektivni račun"),
                                                MsgYesNoCancel, QStringLiteral("Fakturisanje"),
                                                QStringLiteral("Storno;Korektivni;Odustani"));
    if (odgovor != MsgYes && odgovor != MsgNo)
        return;
    if (m_forma)
        m_forma->setGrdStavkeVezan(false);

    Kopija k;
    k.vrsta = odgovor == MsgYes ? Kopija::Vrsta::Storno : Kopija::Vrsta::Korektivni;
    k.izvor = glava(QStringLiteral("Broj")).toInt();
    // An earlier year's books get the source's date, the current year today's.
    k.datum = QDate::currentDate();
    if (app::appState().Godina.toInt() < k.datum.year())
        k.datum = glava(QStringLiteral("Datum")).toDate();

    ado::Connection& c = *m_konekcija;
    bool uspeh = false;
    {
        ado::Transaction tr(c);
        if (tr.isActive() && db::lockNumbering(c)) {
            k.dokument = dokument + (k.vrsta == Kopija::Vrsta::Storno ? QStringLiteral("Stor") : QStringLiteral("Kor"));
            if (MojModul::PostojiDokument(c, m_tabela0, k.dokument)) {
                const qint32 n = MojModul::PrebrojDokumente(c, m_tabela0, k.dokument);
                if (n > 0)
                    k.dokument += QString::number(n);
            }
            uspeh = kopiraj(k) && tr.commit();
        }
        if (!uspeh && k.opis.isEmpty())
            k.neuspeh(c);
    }
    if (m_forma && !m_forma->grdStavkeVezan())
        m_forma->setGrdStavkeVezan(true);
    if (!uspeh) {
        prijavi(QStringLiteral("Greška u STORNIRANJU , "), k.broj, k.opis);
        return;
    }
    m_racunBr = k.cilj;
    staniNa(k.cilj);
    // The form returns to the document it kept (the one last printed or
    // posted, here the source) once its list has been read again: it keeps
    // the new document instead, so that it stays on it and the next command
    // acts on it.
    postaviBrojForme(k.cilj);
    MojModul::PrikaziPoruku(
        QStringLiteral("Dokument storna morate odštampati i proknjižiti da bi se originalni dokument anulirao"));
}

void Faktura::KopijaFakt()
{
    if (!naRedu())
        return;
    const int odgovor = MojModul::PrikaziPoruku(
        QStringLiteral("Kopiranje dokumenta na postojeći dokument (sastavljanje dokumenata) ili kreiranje kopije u novi "
                       "dokument"),
        MsgYesNoCancel | MsgQuestion, QStringLiteral("Kopiranje"), QStringLiteral("Postojeći;Novi"));
    QString izvor = MojModul::NzTekst(glava(QStringLiteral("Dokument")));
    if (odgovor == MsgNo) {
        QString cilj = QStringLiteral("NOVI");
        KopirajStavke(izvor, cilj);
    } else if (odgovor == MsgYes) {
        QString cilj = MojModul::UnesiTekst(
            QStringLiteral("Unesite broj dokumenta u koji kopirate stavke dokumenta ") + izvor,
            QStringLiteral("Kopiranje faktura"), QString());
        if (!cilj.isEmpty())
            KopirajStavke(izvor, cilj);
    }
}

bool Faktura::KopirajStavke(QString& izvor, QString& cilj)
{
    if (!vezan())
        return false;
    if (m_forma)
        m_forma->setGrdStavkeVezan(false);
    auto vezi = [this] {
        if (m_forma && !m_forma->grdStavkeVezan())
            m_forma->setGrdStavkeVezan(true);
    };
    if (!naRedu() || MojModul::NzTekst(glava(QStringLiteral("Dokument"))) != izvor) {
        if (!nadjiDokument(*m_rs0, izvor)) {
            showMessage(kNemaIzvora);
            vezi();
            return false;
        }
    }
    Kopija k;
    k.izvor = glava(QStringLiteral("Broj")).toInt();
    // Only the exact upper-case word asks for a new document.
    k.novaGlava = cilj == QLatin1String("NOVI");
    if (!k.novaGlava) {
        if (!nadjiDokument(*m_rs0, cilj)) {
            showMessage(kNemaCilja);
            vezi();
            return false;
        }
        k.cilj = glava(QStringLiteral("Broj")).toInt();
        // Lines added to a posted or fiscalised document would be covered by
        // neither its posting nor its fiscal record.
        osveziGlavu();
        if (MojModul::NzDaNe(glava(QStringLiteral("Knjizeno"))) || jeFiskalizovan(jikrGlave())) {
            showMessage(kCiljZakljucan);
            vezi();
            return false;
        }
    }

    ado::Connection& c = *m_konekcija;
    bool uspeh = false;
    {
        ado::Transaction tr(c);
        if (tr.isActive() && db::lockNumbering(c)) {
            bool dalje = true;
            if (k.novaGlava) {
                bool upis = false;
                qint32 broj = 0;
                k.dokument = MojModul::DajBrojDokumenta(m_promena, QString(), c, upis, broj, m_tabela0, false);
                if (k.dokument.isEmpty()) {
                    k.neuspeh(c, kNemaBroja);
                    dalje = false;
                }
            } else {
                k.redBroj = MojModul::DajSledeciRedBroj(c, m_tabela, k.cilj);
            }
            uspeh = dalje && kopiraj(k) && (!m_forma || m_forma->dopuniKopiju(c, k.cilj)) && tr.commit();
        }
        if (!uspeh && k.opis.isEmpty())
            k.neuspeh(c);
    }
    if (!uspeh) {
        vezi();
        prijavi(QStringLiteral("Greška u KOPIRANJU , "), k.broj, k.opis);
        return false;
    }
    if (k.novaGlava)
        cilj = k.dokument;
    m_racunBr = k.cilj;
    staniNa(k.cilj);
    // As after a storno: the form keeps the target as the document to come
    // back to, so a print or a posting that reads its list again stays on it.
    postaviBrojForme(k.cilj);
    vezi();
    app::statusText(QStringLiteral("Dokument kreiran pod brojem: ") + cilj + QStringLiteral("\r\n")
                    + QStringLiteral("Novi dokument morate odštampati i proknjižiti da bi se zalihe pravilno ažurirale"));
    return true;
}

} // namespace vrk::invoicing
