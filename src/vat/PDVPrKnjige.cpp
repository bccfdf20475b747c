// The writers of the VAT books: one row per posted document, replacing the
// document's earlier row and keeping its serial number, the serial numbers
// of a kind handed out under the numbering lock.
#include "vat/PDVPr.h"

#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/NumberingLock.h"
#include "db/RunState.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtSql/QSqlQuery>

namespace PDVPr {

using vrk::Money;
using vrk::Rounding;
using vrk::app::KontirIshod;
namespace ado = vrk::ado;

namespace {

// Longest name, in characters, written to Naziv in either book; longer ones are cut.
constexpr int kNaziv = 100;

struct PartnerKnjige
{
    QString naziv;
    QString pib;
};

// Strips white space at the end only; leading blanks stay, unlike with trimmed(). A text of blanks
// alone becomes empty.
QString bezRepa(const QString& t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1).isSpace())
        --n;
    return t.left(n);
}

// Name and seat, and the VAT number (the tax number when there is none), as
// the partner object shows them; read on the writer's own connection so that
// the row sees the caller's transaction.  An unknown code gives empty texts.
PartnerKnjige procitajPartnera(ado::Connection& con, const QString& sifra)
{
    PartnerKnjige p;
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT NazivFirme, Mesto, PIB, RegBroj FROM Partneri WHERE Partner = ?"), {sifra})
        || !q.next()) {
        // Errors must not outlive this lookup: redniBroj takes an invalid value together with a
        // recorded error as a failed read, and would refuse a document that merely has no earlier
        // row.
        con.clearErrors();
        return p;
    }
    p.naziv = bezRepa(q.value(0).toString());
    // "Firma  " with the seat "Mesto " becomes "Firma - Mesto"; a NULL seat leaves the name alone.
    if (!q.value(1).isNull())
        p.naziv += QStringLiteral(" - ") + bezRepa(q.value(1).toString());
    const QString reg = bezRepa(q.value(3).toString());
    // RegBroj wins whenever it is not blank; PIB is only the fallback. Either is cut to 13
    // characters.
    p.pib = (reg.isEmpty() ? bezRepa(q.value(2).toString()) : reg).left(13);
    return p;
}

// Builds the failure result from the connection's recorded errors, so it has to be called before
// anything clears them. The SQL state is that of the first error, or empty when none is recorded.
KontirIshod greskaBaze(ado::Connection& con, const QString& tekst)
{
    const QString stanje = con.errors().isEmpty() ? QString() : con.errors().first().sqlState;
    return KontirIshod::greska(-1, tekst + QStringLiteral(": ") + con.lastErrorText(), stanje);
}

QVariant m(Money v)
{
    return QVariant::fromValue(v);
}

// An invalid date, or 30 December 1899, the zero day of OLE dates, becomes a typed null so that
// the book holds NULL and not a false date.
QVariant datum(const QDate& d)
{
    if (!d.isValid() || d == QDate(1899, 12, 30))
        return QVariant(QMetaType::fromType<QDate>());
    return d;
}

// The row's columns and values, inserted in one statement.
struct Red
{
    QStringList kolone;
    QVariantList vrednosti;
    void dodaj(const char* kolona, const QVariant& v)
    {
        kolone << QLatin1String(kolona);
        vrednosti << v;
    }
    bool upisi(ado::Connection& con, const QString& tabela) const
    {
        QStringList mesta;
        for (int i = 0; i < kolone.size(); ++i)
            mesta << QStringLiteral("?");
        return con.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(tabela, kolone.join(QStringLiteral(", ")), mesta.join(QStringLiteral(", "))),
                           vrednosti);
    }
};

// The serial number kept from the document's earlier row, else the next one
// of the kind (0 when the book could not be read).
qint32 redniBroj(ado::Connection& con, const QString& tabela, int tip, const QString& uslov, const QVariantList& p,
                 bool* postoji)
{
    // With several earlier rows the one with the lowest Record comes first and supplies the
    // number. The caller must ask before its DELETE, or the number to be kept is gone.
    const QVariant v = con.scalar(
        QStringLiteral("SELECT RedBroj FROM %1 WHERE %2 ORDER BY Record").arg(tabela, uslov), p);
    if (!v.isValid() && !con.errors().isEmpty())
        return 0;
    *postoji = v.isValid() && !v.isNull();
    if (*postoji)
        return v.toInt();
    return DajRedBroj(QString(), tabela, tip, &con);
}

// Common writer for both layouts of the output book; triStope says whether the 15% part gets its
// own columns. The order is fixed: lock, find the serial number, delete the earlier row, insert
// the new one, commit. Kind 0 means the document does not belong in the book and returns false
// without touching it.
KontirIshod upisIra(ado::Connection& con, const vrk::app::UpisIraPodaci& p, bool triStope)
{
    if (p.tip == 0)
        return false;
    ado::Transaction t(con);
    // The lock is taken before any number is read. Otherwise two writers could see the same
    // highest number and both hand out the next one.
    if (!t.isActive() || !vrk::db::lockNumbering(con))
        return greskaBaze(con, QStringLiteral("Knjiga izlaznih računa nije upisana"));

    QString dokument = p.dokument.trimmed();
    PartnerKnjige partner;
    // Daily takings: the text passed as the document names the row.
    if (p.partner.left(5).compare(QLatin1String("PAZAR"), Qt::CaseInsensitive) == 0) {
        partner.naziv = p.dokument;
        partner.pib = vrk::app::appState().RegBrojFirme;
        dokument = QStringLiteral("PAZAR");
    } else {
        partner = procitajPartnera(con, p.partner);
    }
    // Cut before the search, because the book stores the cut text: the full form of a longer
    // number would never match its earlier row.
    dokument = dokument.left(15);
    // The document's earlier row: by its posting key within the kind, or
    // without a key by its number in any kind.
    const bool poKljucu = p.protokol != 0;
    // The search for the number includes the kind when there is a posting key, the DELETE does
    // not. A document moved from kind 1 to kind 2 thus loses its old row and gets the next number
    // of kind 2.
    const QString trazi = poKljucu ? QStringLiteral("Tip = ? AND Protokol = ?") : QStringLiteral("Dokument = ?");
    const QVariantList trazeno = poKljucu ? QVariantList{int(p.tip), p.protokol} : QVariantList{dokument};
    const QString brisi = poKljucu ? QStringLiteral("Protokol = ?") : QStringLiteral("Dokument = ?");
    const QVariantList brisano = poKljucu ? QVariantList{p.protokol} : QVariantList{dokument};
    bool postoji = false;
    const qint32 redBroj = redniBroj(con, QStringLiteral("ira"), p.tip, trazi, trazeno, &postoji);
    if (redBroj == 0)
        return greskaBaze(con, QStringLiteral("Knjiga izlaznih računa nije upisana"));
    if (!con.execute(QStringLiteral("DELETE FROM ira WHERE %1").arg(brisi), brisano))
        return greskaBaze(con, QStringLiteral("Knjiga izlaznih računa nije upisana"));

    Red r;
    r.dodaj("Tip", int(p.tip));
    r.dodaj("RedBroj", redBroj);
    r.dodaj("Dokument", dokument);
    r.dodaj("Datum", datum(p.datum));
    r.dodaj("Dospece", datum(p.dospece));
    r.dodaj("Partner", p.partner);
    r.dodaj("Naziv", partner.naziv.left(kNaziv));
    r.dodaj("PIB", partner.pib.left(13));
    r.dodaj("IznosRn", m(p.osnovica + p.osnovica0 + p.porez));
    Money nePodl = p.nePodl, oslob = p.oslob, nulta = p.nulta;
    // Places the untaxed base. Status 4 puts all of it in Nulta, whatever split was given.
    // Otherwise a given split stands, and only when all three parts are zero does the whole base
    // go to Oslob: 50 without a split becomes Oslob 50.
    if (p.status == 4) {
        nePodl = oslob = Money();
        nulta = p.osnovica0;
    } else if (nePodl.isZero() && oslob.isZero() && nulta.isZero() && !p.osnovica0.isZero()) {
        oslob = p.osnovica0;
    }
    r.dodaj("NePodl", m(nePodl));
    r.dodaj("Oslob", m(oslob));
    r.dodaj("Nulta", m(nulta));

    // Form A: one rate.  With a lower-rate or 15% part the lower-rate columns
    // are written too; before 2025 the 15% part stays in the general columns,
    // from 2025 it has columns of its own.  Only VAT payers (1) and final
    // consumption (2) carry amounts: any other manner writes zeros.
    const bool posebne = !p.osnovicaNs.isZero() || !p.osnovicaSs.isZero();
    // The Ss columns are written whenever the three-rate layout has any separate part, as zeros if
    // only the lower rate is present. Without triStope the statement never names them.
    const bool ss = triStope && posebne;
    // The totals passed in include the separate parts, which are taken out here. With base 300 and
    // VAT 45, of which 100 and 10 at the lower rate and 100 and 15 at 15%, the general columns get
    // 100 and 20 in the three-rate layout, and 200 and 35 in the older one.
    Money osn = p.osnovica, por = p.porez;
    if (posebne) {
        osn = osn - p.osnovicaNs;
        por = por - p.porezNs;
    }
    if (ss) {
        osn = osn - p.osnovicaSs;
        por = por - p.porezSs;
    }
    const bool obveznik = p.status == 1, potrosac = p.status == 2, oporezivo = obveznik || potrosac;
    const Money nula;
    r.dodaj("OsnObvez", m(obveznik ? osn : nula));
    r.dodaj("PorObvez", m(obveznik ? por : nula));
    r.dodaj("OsnPotr", m(potrosac ? osn : nula));
    r.dodaj("PorPotr", m(potrosac ? por : nula));
    if (posebne) {
        // Despite its name this column receives base plus VAT, 100 + 10 = 110 in the example
        // above; the bare base goes to the column of the payer or of final consumption. OsnovicaSs
        // below works the same way.
        r.dodaj("OsnovicaNS", m(oporezivo ? p.osnovicaNs + p.porezNs : nula));
        r.dodaj("OsnObvezNS", m(obveznik ? p.osnovicaNs : nula));
        r.dodaj("PorObvezNs", m(obveznik ? p.porezNs : nula));
        r.dodaj("OsnPotrNS", m(potrosac ? p.osnovicaNs : nula));
        r.dodaj("PorPotrNS", m(potrosac ? p.porezNs : nula));
    }
    if (ss) {
        r.dodaj("OsnovicaSs", m(oporezivo ? p.osnovicaSs + p.porezSs : nula));
        r.dodaj("OsnObvezSs", m(obveznik ? p.osnovicaSs : nula));
        r.dodaj("PorObvezSs", m(obveznik ? p.porezSs : nula));
        r.dodaj("OsnPotrSs", m(potrosac ? p.osnovicaSs : nula));
        r.dodaj("PorPotrSs", m(potrosac ? p.porezSs : nula));
    }
    r.dodaj("Protokol", p.protokol);
    r.dodaj("Objekat", p.objekat);
    if (!r.upisi(con, QStringLiteral("ira")))
        return greskaBaze(con, QStringLiteral("Knjiga izlaznih računa nije upisana"));

    // The hotels' client share is kept by a routine of the database.
    if (!p.klijentOsnovica.isZero()) {
        // Only the databases of the client that has it hold the routine;
        // elsewhere the row stands without it.
        const ado::Procedure proc = ado::ProcedureRegistry::find(QStringLiteral("KUFHotelKredit"));
        if (proc) {
            QList<ado::Parameter> par(3);
            par[0].name = QStringLiteral("@Protokol");
            par[0].setValue(p.protokol);
            par[1].name = QStringLiteral("@Osnovica");
            par[1].setValue(m(p.klijentOsnovica));
            par[2].name = QStringLiteral("@Pdv");
            par[2].setValue(m(p.klijentPdv));
            ado::ProcedureCall poziv{con, par};
            // A failing routine returns before commit(), so the row inserted above is not
            // committed without its client share.
            if (!proc(poziv))
                return greskaBaze(con, QStringLiteral("Procedura 'KUFHotelKredit' nije izvršena"));
        }
    }
    if (!t.commit())
        return greskaBaze(con, QStringLiteral("Knjiga izlaznih računa nije upisana"));
    return true;
}

} // namespace

// The location takes precedence: when objekat is given, tip is ignored. The table check comes
// first because the name is put into the SQL text and cannot be bound.
qint32 DajRedBroj(const QString& objekat, const QString& tabela, int tip, ado::Connection* con)
{
    ado::Connection* c = con ? con : vrk::db::runState().conBaza;
    if (!c || !MojModul::PostojiTabela(tabela, c))
        return 1;
    QVariant v;
    if (!objekat.isEmpty())
        v = c->scalar(QStringLiteral("SELECT MAX(RedBroj) FROM %1 WHERE Objekat = ?").arg(tabela), {objekat});
    else if (tip != 0)
        v = c->scalar(QStringLiteral("SELECT MAX(RedBroj) FROM %1 WHERE Tip = ?").arg(tabela), {tip});
    else
        return 1;
    // MAX over no rows still returns one row holding NULL, which is how an empty book is
    // recognised.
    if (!v.isValid() || v.isNull())
        return 1;
    // Continues from the highest number and does not fill gaps: 1, 2 and 5 give 6.
    return v.toInt() + 1;
}

KontirIshod UpisIra(ado::Connection& con, const vrk::app::UpisIraPodaci& p)
{
    // Text comparison, sound for four-digit years. Calling UpisIra2025 directly bypasses this
    // choice.
    if (vrk::app::appState().Godina >= QLatin1String("2025"))
        return UpisIra2025(con, p);
    return upisIra(con, p, false);
}

KontirIshod UpisIra2025(ado::Connection& con, const vrk::app::UpisIraPodaci& p)
{
    return upisIra(con, p, true);
}

// Works in two rounds when the invoice is already booked in the same kind. The first call, with
// NijePitano, only fills pitanje and returns false; the caller asks the user and calls again with
// the answer. Preskoci leaves the book as it is, any other answer replaces the row under its old
// serial number.
KontirIshod UpisUra(ado::Connection& con, const vrk::app::UpisUraPodaci& p, vrk::app::OdgovorUra odgovor,
                    QString* pitanje)
{
    // Cleared on every call, so after a false result a non-empty text means a question is waiting,
    // while an empty one means that nothing was to be written.
    if (pitanje)
        pitanje->clear();
    if (p.tip == 0)
        return false;
    ado::Transaction t(con);
    if (!t.isActive() || !vrk::db::lockNumbering(con))
        return greskaBaze(con, QStringLiteral("Knjiga ulaznih računa nije upisana"));
    const QString faktura = p.faktura.trimmed().left(15);
    // Without a posting key the invoice number alone would not do, since two suppliers may use the
    // same one; the partner completes the key.
    const QString uslov = p.protokol != 0 ? QStringLiteral("Protokol = ?") : QStringLiteral("Dokument = ? AND Partner = ?");
    const QVariantList kljuc = p.protokol != 0 ? QVariantList{p.protokol} : QVariantList{faktura, p.partner};
    // Read before the question is composed, because the question names the supplier.
    const PartnerKnjige partner = procitajPartnera(con, p.partner);
    bool postoji = false;
    // The kind is prepended to both the condition and the values: placeholders are filled by
    // position, so the two orders must agree. The DELETE further down uses the key without the
    // kind.
    const qint32 redBroj = redniBroj(con, QStringLiteral("ura"), p.tip, QStringLiteral("Tip = ? AND ") + uslov,
                                     QVariantList{int(p.tip)} + kljuc, &postoji);
    if (redBroj == 0)
        return greskaBaze(con, QStringLiteral("Knjiga ulaznih računa nije upisana"));
    if (postoji && odgovor == vrk::app::OdgovorUra::NijePitano) {
        if (pitanje)
            *pitanje = QStringLiteral("Postoji ulazna faktura sa brojem ") + p.faktura + QStringLiteral(" od dobavljača ")
                       + partner.naziv + QStringLiteral(". Da li da je ponovo knjižim ili preskočim");
        (void)t.commit();  // nothing written yet: the question ends the step either way
        return false;
    }
    if (postoji && odgovor == vrk::app::OdgovorUra::Preskoci) {
        (void)t.commit();  // nothing written: the invoice is skipped
        return false;
    }
    if (!con.execute(QStringLiteral("DELETE FROM ura WHERE %1").arg(uslov), kljuc))
        return greskaBaze(con, QStringLiteral("Knjiga ulaznih računa nije upisana"));

    // Bases not given are derived from the VAT of their rate.
    const vrk::app::Opcije& o = vrk::app::opcije();
    // Turns VAT back into its base, rounded once to two decimals: 7.50 at 15% gives 750 / 15 =
    // 50.00. A zero rate returns a zero base and so avoids the division.
    const auto osnovica = [](Money pdv, Money stopa) {
        if (stopa.isZero())
            return Money();
        return pdv.multipliedBy(Money::fromInt(100)).dividedBy(stopa).rounded(2, Rounding::HalfEven);
    };
    Money osnOs = p.osnovicaOs, osnNs = p.osnovicaNs, osnSs = p.osnovicaSs;
    // A base that was passed in is never recomputed, even if it does not match its VAT.
    if (osnOs.isZero() && !p.pdvOs.isZero())
        osnOs = osnovica(p.pdvOs, o.Stopa);
    if (osnNs.isZero() && !p.pdvNs.isZero())
        osnNs = osnovica(p.pdvNs, o.Stopa2);
    if (osnSs.isZero() && !p.pdvSs.isZero())
        osnSs = osnovica(p.pdvSs, Money::fromInt(15));
    Money osn = p.osnovica;
    // The total base is derived after those of the rates because it may be their sum. An invoice
    // without VAT takes its whole amount as the base; VAT of 20 at a rate of 20% gives 100.
    if (osn.isZero())
        osn = (p.porOdbi + p.porNeodbi).isZero() ? p.iznosRn : osnOs + osnNs + osnSs;

    Red r;
    r.dodaj("Tip", int(p.tip));
    r.dodaj("RedBroj", redBroj);
    r.dodaj("Dokument", faktura);
    r.dodaj("Datum", datum(p.datum));
    r.dodaj("Dospece", datum(p.dospece));
    r.dodaj("Partner", p.partner);
    r.dodaj("Naziv", partner.naziv.left(kNaziv));
    r.dodaj("PIB", partner.pib.left(13));
    r.dodaj("Napomena", p.napomena.left(30));
    r.dodaj("IznosRn", m(p.iznosRn));
    r.dodaj("Osnovica", m(osn));
    r.dodaj("PorUku", m(p.porOdbi + p.porNeodbi));
    r.dodaj("PorOdbi", m(p.porOdbi));
    r.dodaj("PorNeodbi", m(p.porNeodbi));
    r.dodaj("Protokol", p.protokol);
    r.dodaj("Objekat", p.objekat);
    // VAT in either rate writes both pairs, the other one possibly as zeros. With none in either,
    // the four columns are left out of the INSERT.
    if (!p.pdvOs.isZero() || !p.pdvNs.isZero()) {
        r.dodaj("OsnovicaNS", m(osnNs));
        r.dodaj("PdvNS", m(p.pdvNs));
        r.dodaj("OsnovicaOS", m(osnOs));
        r.dodaj("PdvOS", m(p.pdvOs));
    }
    // The 15 % columns only where that rate has VAT: older books lack them.
    if (!p.pdvSs.isZero()) {
        r.dodaj("OsnovicaSS", m(osnSs));
        r.dodaj("PdvSS", m(p.pdvSs));
    }
    // The commit is reached only if the insert succeeded, and a failure of either gives the same
    // message.
    if (!r.upisi(con, QStringLiteral("ura")) || !t.commit())
        return greskaBaze(con, QStringLiteral("Knjiga ulaznih računa nije upisana"));
    return true;
}

} // namespace PDVPr

namespace vrk::vat {

namespace {

// Adapter through which the postings reach the writers above without depending on them. It holds
// no state. The PDVPr:: prefix is essential: without it each method would find its own name first
// and not the free function.
class KnjigePDVMotor final : public app::KnjigePDV
{
public:
    app::KontirIshod UpisIra(ado::Connection& con, const app::UpisIraPodaci& p) override { return PDVPr::UpisIra(con, p); }
    app::KontirIshod UpisUra(ado::Connection& con, const app::UpisUraPodaci& p, app::OdgovorUra odgovor,
                             QString* pitanje) override
    {
        return PDVPr::UpisUra(con, p, odgovor, pitanje);
    }
    qint32 DajRedBroj(ado::Connection& con, const QString& objekat, const QString& tabela, int tip) override
    {
        // Passes the caller's connection on, so the fallback to the working connection is not used
        // on this path.
        return PDVPr::DajRedBroj(objekat, tabela, tip, &con);
    }
};

} // namespace

void registrujKnjige()
{
    // Registers a factory, not an object: each call of it builds a new engine owned by whoever
    // receives the pointer.
    app::registrujMotor(app::KnjigePDV::ime(), [] { return std::make_unique<KnjigePDVMotor>(); });
}

} // namespace vrk::vat
