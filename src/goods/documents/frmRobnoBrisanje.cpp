// Deleting a document from the goods document form, or writing its storno
// instead, and the rest of the form's own handling: the navigator's
// actions, the location box and the option tabs.
#include "goods/documents/frmRobno.h"
#include "goods/posting/ParniDokument.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/security/Audit.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtSql/QSqlQuery>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>

namespace vrk::goods {

namespace {

QString tekst(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The windows whose documents post their goods under a key of the goods
// ledger and keep that key, marked posted, in their own header.
struct IzvorDokumenta
{
    const char* tabela;
    const char* genitiv;   // "robni dokument kalkulacije"
    const char* nominativ; // "kalkulacija bi ostala"
    const char* akuzativ;  // "obrišite kalkulaciju"
    bool zenski;
    const char* prozor;    // where it is deleted or stornoed
};
constexpr IzvorDokumenta kIzvori[] = {
    {"KalkMP0", "kalkulacije", "kalkulacija", "kalkulaciju", true, "u prozoru kalkulacija maloprodaje"},
    {"Kalk0", "kalkulacije", "kalkulacija", "kalkulaciju", true, "u prozoru kalkulacija veleprodaje"},
    {"Racun0", "računa", "račun", "račun", false, "u prozoru fakturisanja"},
    {"RacunU0", "računa usluga", "račun usluga", "račun usluga", false, "u prozoru računa usluga"},
    {"Otpis0", "otpisa", "otpis", "otpis", false, "u prozoru otpisa robe"},
    {"Izlaz0", "računa kase", "račun kase", "račun kase", false, "u kasi"},
};

} // namespace

bool frmRobno::odbijTudjiDokument(bool brisanje)
{
    // A document another window posted and keeps as posted under this key
    // (a costing, an invoice, a write-off, a till sale) goes with that
    // window's own document: taken away here, that document would stay
    // marked posted under a key that no longer exists, and its storno there
    // would reverse what is no longer in the books; changed or posted here,
    // it would part from that document and its order.  A count or a
    // levelling is released by the delete itself and is not among these.
    if (!rs0 || rs0->bof() || rs0->eof() || !conRobno)
        return false;
    const QString dokument = tekst(rs0->value(QStringLiteral("Dokument")));
    // A transfer's paired document goes with the document it was made for:
    // taken away or changed alone, its location's stock would move while
    // the order posted for the pair stays as it was.
    if (const std::optional<IzvorPara> par = izvorPara(*conRobno, MojModul::NzCeo(rs0->value(QStringLiteral("Protokol"))))) {
        const QString& izvor = par->dokument;
        const QString& objekat = par->objekat;
        MojModul::PrikaziPoruku(
            brisanje ? QStringLiteral("Dokument %1 je parni dokument dokumenta %2 (objekat %3) i ne briše se i ne "
                                      "stornira sam. Obrišite ili stornirajte dokument %2 u njegovom prozoru: njegov "
                                      "parni dokument ide s njim.")
                           .arg(dokument, izvor, objekat)
                     : QStringLiteral("Dokument %1 je parni dokument dokumenta %2 (objekat %3) i ne menja se i ne "
                                      "knjiži sam. Promenite i knjižite dokument %2 u njegovom prozoru: njegov parni "
                                      "dokument ide s njim.")
                           .arg(dokument, izvor, objekat),
            MsgOkOnly | MsgExclamation);
        return true;
    }
    const QVariant protokol = rs0->value(QStringLiteral("Protokol"));
    if (MojModul::NzCeo(protokol) == 0)
        return false;
    for (const IzvorDokumenta& i : kIzvori) {
        const QString tabela = db::checkedTable(*conRobno, QLatin1String(i.tabela));
        if (tabela.isEmpty()) {
            conRobno->clearErrors();
            continue;
        }
        QSqlQuery q;
        if (!conRobno->select(q, QStringLiteral("SELECT Dokument, Objekat FROM %1 WHERE Protokol = ?").arg(tabela),
                              {protokol})
            || !q.next()) {
            conRobno->clearErrors();
            continue;
        }
        const QString broj = q.value(0).toString().trimmed();
        const auto u8 = [](const char* t) { return QString::fromUtf8(t); };
        const QString objekat = q.value(1).toString().trimmed();
        MojModul::PrikaziPoruku(
            brisanje
                ? QStringLiteral("Dokument %1 je robni dokument %2 %3 (objekat %4) i ne briše se i ne stornira ovde: %5 "
                                 "%3 bi %6 proknjižen%7 bez svog dokumenta. Obrišite ili stornirajte %8 %3 %9; robni "
                                 "dokument i nalog idu uz to brisanje ili storno.")
                      .arg(dokument, u8(i.genitiv), broj, objekat, u8(i.nominativ),
                           i.zenski ? QStringLiteral("ostala") : QStringLiteral("ostao"),
                           i.zenski ? QStringLiteral("a") : QString(), u8(i.akuzativ), u8(i.prozor))
                : QStringLiteral("Dokument %1 je robni dokument %2 %3 (objekat %4) i ne menja se i ne knjiži ovde: "
                                 "promena ne bi stigla ni do %2 %3 ni do naloga. Promenite i knjižite %5 %3 %6; robni "
                                 "dokument ide uz to.")
                      .arg(dokument, u8(i.genitiv), broj, objekat, u8(i.akuzativ), u8(i.prozor)),
            MsgOkOnly | MsgExclamation);
        return true;
    }
    return false;
}

void frmRobno::upisiUDnevnik(const QString& dogadjaj)
{
    security::Audit* a = app::appState().cAudit;
    if (!a || !rs0)
        return;
    const QString fmt = app::opcije().FormatDatuma;
    a->WriteLog(dogadjaj, QDateTime::currentDateTime().toString(fmt + QStringLiteral(" HH:mm:ss"))
                              + QStringLiteral(" rn.") + tekst(rs0->value(QStringLiteral("Dokument")))
                              + QStringLiteral(" od ") + rs0->value(QStringLiteral("Datum")).toDate().toString(fmt)
                              + QStringLiteral(" protokol:") + tekst(rs0->value(QStringLiteral("Protokol")))
                              + QStringLiteral(" korisnik ") + app::appState().KorisnikIme);
}

bool frmRobno::BrisiDokument()
{
    if (!rs0 || rs0->bof() || rs0->eof() || !conRobno)
        return false;
    if (odbijTudjiDokument(true))
        return false;
    bool storno = false;
    if (app::prava().PravoSuperuser || !app::opcije().Zabrana) {
        const int o = MojModul::PrikaziPoruku(QStringLiteral("Brisanje dokumenta iz robnog knjigovodstva ili STORNO"),
                                              35, QStringLiteral("Robno/Materijalno"), QStringLiteral("Brisanje;Storno"));
        if (o == 7)
            storno = true;
        else if (o != 6)
            return false;
    } else {
        if (MojModul::PrikaziPoruku(QStringLiteral("Dokument nije moguće brisati jer je već proknjižen i zaključen, da "
                                                   "li želite da stornirate kompletan dokument"),
                                    20, QStringLiteral("Storno dokumenta"))
            != 6)
            return false;
        storno = true;
    }
    if (!storno && bUlaz
        && MojModul::PrikaziPoruku(
               QStringLiteral("Brisanje kompletnog dokumenta ULAZA MOŽE NAPRAVITI OPŠTU POMETNJU. Dokument možete "
                              "brisati samo ako ste potpuno sigurni da po ovom ulazu nije napravljen ni jedan izlazni "
                              "dokument. Da li ste 100% sigurni da želite brisanje."),
               292, QStringLiteral("Prodaja"))
               == 7)
        return false;
    const qint32 protokol = rs0->value(QStringLiteral("Protokol")).toInt();

    if (!storno) {
        // The stock effect, the other books' rows, the lines and the header
        // go together or not at all.
        clsRobno robno;
        robno.setKonekcija(conRobno.get());
        if (!robno.BrisiStanje(protokol, false)) {
            // A refusal that names the document and what to do was shown.
            if (robno.odbijenoSaRazlogom())
                return false;
            MojModul::PrikaziPoruku(QStringLiteral("Brisanje nije uspelo.") + u'\n' + QStringLiteral("0 ")
                                        + QStringLiteral("Dokument ") + tekst(rs0->value(QStringLiteral("Dokument")))
                                        + QStringLiteral(" nije obrisan, knjige su ostale kakve su bile."),
                                    0);
            return false;
        }
        upisiUDnevnik(QStringLiteral("Brisanje dokumenta iz robnog"));
        return true;
    }

    const qint32 novi = StornoDokumenta();
    if (novi == 0)
        return false;
    upisiUDnevnik(QStringLiteral("Storno dokumenta iz robnog"));
    if (MojModul::PrikaziPoruku(QStringLiteral("Kreiran Storno dokument ") + tekst(rs0->value(QStringLiteral("Dokument")))
                                    + QStringLiteral("st, Da otvorim novi dokument"),
                                36)
        == 6)
        prikaziDokument(novi, protokol);
    return false;
}

void frmRobno::ukloniIzListe()
{
    // The document is gone from the database: the list is read again and
    // stands where the deleted row stood.
    const qint64 mesto = rs0->absolutePosition();
    rs0->requery();
    if (rs0->recordCount() > 0)
        rs0->setAbsolutePosition(qBound<qint64>(1, mesto, rs0->recordCount()));
    rs0_MoveComplete();
}

} // namespace vrk::goods
