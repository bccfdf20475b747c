#include "invoicing/engine/NovaGlava.h"

#include "core/launch/RunControls.h"
#include "db/Counters.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "db/ZakljucanoBrisanje.h"
#include "invoicing/engine/Fiskalizovan.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::invoicing {

bool zapamtiBrojacTabele(ado::Connection& con, const QString& tabela, qint32 broj)
{
    qint32 b = broj;
    qint32 upisan = MojModul::DajBrojacTabele(tabela, con, true, b, QStringLiteral("BROJ"));
    if (upisan > 0 && upisan != broj) {
        b = broj;
        upisan = MojModul::DajBrojacTabele(tabela, con, true, b, QStringLiteral("BROJ"));
    }
    return upisan == broj;
}

QString sledeciUSeriji(const QString& broj)
{
    if (broj.size() < 5)
        return {};
    const QString rep = broj.right(5);
    for (QChar c : rep)
        if (!c.isDigit())
            return {};
    // Digits before the five belong to the number once it has outgrown them.
    qsizetype pocetak = broj.size() - 5;
    while (pocetak > 0 && broj.at(pocetak - 1).isDigit())
        --pocetak;
    const qint64 n = broj.mid(pocetak).toLongLong();
    return broj.left(pocetak) + QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0'));
}

IshodGlave upisiNovuGlavu(ado::Connection& con, ado::Recordset& rs, NovaGlava& g)
{
    const QVariant bioBroj = rs.value(QStringLiteral("Broj"));
    const QVariant bioDokument = rs.value(QStringLiteral("Dokument"));
    g.greska = {};
    auto vrati = [&](IshodGlave ishod) {
        // The row stays in entry as the user left it.
        rs.setValue(QStringLiteral("Broj"), bioBroj);
        rs.setValue(QStringLiteral("Dokument"), bioDokument);
        return ishod;
    };
    ado::Transaction tr(con);
    if (!tr.isActive() && con.alreadySaved()) {
        // The save before, whose answer was lost, stood: the head is in the
        // books once, under the numbers it was written with.
        g.broj = MojModul::NzCeo(rs.value(QStringLiteral("Broj")));
        g.dokument = MojModul::NzTekst(rs.value(QStringLiteral("Dokument")));
        return IshodGlave::Upisana;
    }
    if (!tr.isActive() || !db::lockNumbering(con))
        return vrati(IshodGlave::Greska);
    const qint32 broj = MojModul::DajSledeciBroj(con, g.tabela);
    if (broj <= 0)
        return vrati(IshodGlave::Greska);
    QString dokument = bioDokument.isNull() ? QString() : bioDokument.toString().trimmed();
    if (dokument.isEmpty() && g.sledeciBroj)
        dokument = g.sledeciBroj(QString());
    // A bounded walk: a rule that keeps proposing taken numbers gives up.
    for (int i = 0; i < 10000 && !dokument.isEmpty() && MojModul::PostojiDokument(con, g.tabela, dokument); ++i) {
        const QString dalje = g.sledeciBroj ? g.sledeciBroj(dokument) : QString();
        dokument = dalje == dokument ? QString() : dalje;
    }
    if (dokument.isEmpty() || MojModul::PostojiDokument(con, g.tabela, dokument))
        return vrati(IshodGlave::BezBroja);
    if (!rs.setValue(QStringLiteral("Broj"), broj) || !rs.setValue(QStringLiteral("Dokument"), dokument))
        return vrati(IshodGlave::Greska);
    if (!zapamtiBrojacTabele(con, g.tabela, broj))
        return vrati(IshodGlave::Greska);
    if (!rs.update()) {
        g.greska = rs.lastError();
        tr.rollback();
        return vrati(IshodGlave::Odbijena);
    }
    if (!tr.commit())
        return IshodGlave::Greska;
    g.broj = broj;
    g.dokument = dokument;
    return IshodGlave::Upisana;
}

bool obrisiGlavuSaStavkama(ado::Connection& con, ado::Recordset& rs, const QString& tabelaStavki)
{
    const qint32 broj = MojModul::NzCeo(rs.value(QStringLiteral("Broj")));
    const QString stavke = db::checkedTable(con, tabelaStavki);
    // The head table is the lines' with "0" where the list does not name it.
    const QString glava =
        db::checkedTable(con, rs.baseTable().isEmpty() ? tabelaStavki + QLatin1Char('0') : rs.baseTable());
    bool uspeh = false;
    bool redObrisan = false;
    QString zabrana;
    if (!stavke.isEmpty() && !glava.isEmpty()) {
        // The form saw the head unposted; another workstation may have
        // posted or fiscalised it since.  The lines have no cascade in older
        // books: they go with the head or not at all, so a later head given
        // this Broj never shows them.
        db::VidjenaGlava g;
        g.tabela = glava;
        g.vrednost = broj;
        g.kolonaFiskal = QStringLiteral("Jikr");
        g.uslovFiskalizovan = uslovFiskalizovan(g.kolonaFiskal);
        db::ZakljucanoBrisanje tr(con, g);
        if (!tr.dozvoljeno()) {
            zabrana = tr.razlog();
        } else if (con.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ?").arg(stavke), {broj})) {
            redObrisan = rs.deleteRow();
            uspeh = redObrisan && tr.commit();
        }
    }
    if (!uspeh) {
        const QString opis = !zabrana.isEmpty()                        ? zabrana
                             : rs.lastError().description.isEmpty() ? con.lastErrorText()
                                                                    : rs.lastError().description;
        if (redObrisan)
            rs.requery();
        else
            rs.resync();
        const QString t = QStringLiteral("RAČUN NIJE IZBRISAN ZBOG OGRANIČENJA ILI GREŠKE");
        app::statusText(t);
        MojModul::PrikaziPoruku(t + QStringLiteral("\r\n") + opis, MsgInformation, QStringLiteral("Upozorenje"));
        return false;
    }
    if (!rs.moveNext() || rs.eof())
        rs.moveLast();
    return true;
}

} // namespace vrk::invoicing
