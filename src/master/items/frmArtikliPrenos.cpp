// The item form's menu "Prenos sifara" by files: the item master saved into
// the transfer file and received back, the barcode list, the transport
// file.  The files live in the workstation's export folder.

#include "master/items/frmArtikli.h"

#include "core/launch/RunControls.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/IzvozniFolder.h"
#include "core/settings/Konfiguracija.h"
#include "core/session/FirmYearConnections.h"
#include "core/session/KnjigovodstvaKorisnika.h"
#include "db/RunState.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/ProgressDisplay.h"
#include "master/items/ArtikliPrenos.h"
#include "master/items/PrijemSifarnika.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/components/Unitech.h"
#include "platform/dialogs/MessageService.h"
#include "platform/shell/DetachedProcess.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmDialog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QGuiApplication>
#include <QtSql/QSqlQuery>

namespace vrk::master {

namespace {

struct Cekanje
{
    Cekanje() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Cekanje() { QGuiApplication::restoreOverrideCursor(); }
};

// A whole-table change of the item master asks its right.
bool smeMenjatiSifarnik()
{
    if (app::prava().PravoSuperuser || app::imaPravo(QStringLiteral("Artikli"), 4))
        return true;
    showMessage(QStringLiteral("Nemate pravo izmene šifarnika artikala."), MsgExclamation);
    return false;
}

QString naDisku(const QString& putanja)
{
    return QDir::toNativeSeparators(putanja);
}

// The receive itself: the question whether the whole item master comes
// (then its deletion asked with the count), under the wait cursor.
bool primiIzFajla(ado::Connection& con, const QString& putanja, QString* why)
{
    std::function<bool(qint64)> brisanje;
    if (showMessage(QStringLiteral("Da li primate kompletan šifarnik (to je moguće samo u slučaju kada nemate "
                                   "knjiženja u robnom knjigovodstvu)"),
                    MsgYesNo | MsgQuestion)
        == MsgYes)
        brisanje = [](qint64 obrisano) {
            return showMessage(QStringLiteral("Brisanje ") + QString::number(obrisano)
                                   + QStringLiteral(" artikala iz postojećeg šifarnika"),
                               MsgYesNo | MsgQuestion, QStringLiteral("Prijem šifarnika"))
                   == MsgYes;
        };
    Cekanje c;
    const bool uspeh = prenos::primiSifarnik(con, putanja, brisanje, why);
    // The copy's progress is over, whatever its outcome.
    if (db::ProgressDisplay* traka = db::progressDisplay())
        traka->setProgressVisible(false);
    return uspeh;
}

} // namespace

void frmArtikli::SnimiSifarnik()
{
    if (!rs0 || !rs0->isOpen())
        return;
    const QString putanja = prenos::fajlSifarnika(app::IzvozniFolder());
    QString why;
    if (!prenos::snimiSifarnik(*rs0, putanja, &why)) {
        MojModul::PrijaviGresku(QStringLiteral("mnuEx"), 0, why, true, true);
        return;
    }
    showMessage(QStringLiteral("Šifarnik snimljen u fajl ") + naDisku(putanja)
                    + QStringLiteral(", spakujte ovaj fajl sa winzip ili ga snimite na fleš ili disketu ako može da "
                                     "stane pa ga prenesite na kompjuter gde vam je potreban"),
                MsgOkOnly);
}

bool PrimiSifarnikIzFajla(ado::Connection& con, const std::function<void()>& pusti)
{
    const QString folder = app::IzvozniFolder();
    const QString putanja = prenos::fajlSifarnika(folder);
    if (!QFileInfo(putanja).isFile()) {
        showMessage(QStringLiteral("Fajl sa snimljenim šifarnikom artikala (") + naDisku(putanja)
                        + QStringLiteral(") ne postoji pa nije moguć prijem šifarnika"),
                    MsgInformation);
        return false;
    }
    if (!smeMenjatiSifarnik())
        return false;
    if (showMessage(QStringLiteral("Prijem artikala u šifarnik koji ste snimili prethodnom opcijom za snimanje. "
                                   "Šifarnik je u fajlu Artikli.xml pa Vas molim da ovaj fajl snimite na lokaciju ")
                        + naDisku(putanja) + QStringLiteral(" tj. ako ste ga spakovali u ZIP fajl raspakujte ga na ")
                        + naDisku(folder) + QStringLiteral(". Da li ste spremni za prijem artikala?"),
                    MsgYesNo | MsgQuestion, QStringLiteral("Prijem šifarnika artikala"))
        != MsgYes)
        return false;
    // A file that is no rowset is told before anything is touched.
    QString why;
    if (!prenos::proveriSifarnik(putanja, &why)) {
        MojModul::PrijaviGresku(QStringLiteral("mnuEx"), 0, why, true, true);
        return false;
    }
    // The form lets go of its lists, and the next user of the shared item
    // object reads the items afresh.
    if (pusti)
        pusti();
    oslobodiCArtikal();
    const bool uspeh = primiIzFajla(con, putanja, &why);
    if (!uspeh) {
        MojModul::PrijaviGresku(QStringLiteral("mnuEx"), 0, why, true, true);
        return false;
    }
    showMessage(QStringLiteral("Šifarnik artikala primljen u bazu podataka. Molim Vas da izađete iz programa i "
                               "ponovo uđete da bi sve bilo ok."),
                MsgOkOnly);
    return true;
}

void frmArtikli::PrimiSifarnik()
{
    if (m_con && PrimiSifarnikIzFajla(*m_con, [this] { zatvoriSve(); }))
        done(QDialog::Accepted);
}

void frmArtikli::SnimiBarkodoveUFajl()
{
    if (!m_con)
        return;
    QString ime = QDir(app::IzvozniFolder()).filePath(QStringLiteral("Lista.txt"));
    if (!MessageService::instance().inputText(QStringLiteral("Unesite ime text fajla za snimanje"),
                                              QStringLiteral("Export artikala"), ime)
        || ime.trimmed().isEmpty()) {
        MojModul::PrijaviGresku(QStringLiteral("mnuEx"), 0, QStringLiteral("Nije uneto ime fajla."), true, true);
        return;
    }
    QString why;
    const QByteArray sadrzaj = prenos::listaBarkodova(*m_con, &why);
    if (!why.isEmpty()) {
        MojModul::PrijaviGresku(QStringLiteral("mnuEx"), 0, why, true, true);
        return;
    }
    QSaveFile f(ime);
    if (!f.open(QIODevice::WriteOnly) || f.write(sadrzaj) != sadrzaj.size() || !f.commit()) {
        MojModul::PrijaviGresku(QStringLiteral("mnuEx"), 0,
                                QStringLiteral("Ne mogu da upišem fajl %1").arg(naDisku(ime)), true, true);
        return;
    }
    showMessage(QStringLiteral("Zavrseno"), MsgInformation);
}

void frmArtikli::PrenosTransportnoFajla()
{
    if (!m_con || !app::opcije().OpcijaPluva)
        return;
    if (!smeMenjatiSifarnik())
        return;
    QString ime = QDir(app::IzvozniFolder()).filePath(QStringLiteral("CrnaGora.txt"));
    const auto prijavi = [this](const QString& opis) {
        MojModul::PrijaviGresku(QStringLiteral("PrenosTransportnoFajla"), 0, opis, true, true, m_con);
    };
    if (!MessageService::instance().inputText(QStringLiteral("Unesite ime text fajla iz kog primate artikle"),
                                              QStringLiteral("Ažuriranje artikala"), ime)
        || ime.trimmed().isEmpty()) {
        prijavi(QStringLiteral("Nije uneto ime fajla."));
        return;
    }
    QFile f(ime);
    if (!f.open(QIODevice::ReadOnly)) {
        prijavi(QStringLiteral("Ne mogu da otvorim fajl %1").arg(naDisku(ime)));
        return;
    }
    const QByteArray sadrzaj = f.readAll();
    app::ProgresBar* traka = app::progresBar();
    if (traka) {
        traka->setValue(0);
        traka->setMax(int(sadrzaj.size() / 80));
        traka->setVisible(true);
    }
    int redova = 0;
    const auto korak = [&] {
        if (traka) {
            if (traka->max() < traka->value() + 1)
                traka->setMax(traka->max() + 10);
            traka->setValue(traka->value() + 1);
        }
        if (++redova % 100 == 0) {
            QCoreApplication::processEvents();
            update();
        }
    };
    QString why;
    bool uspeh = false;
    {
        Cekanje c;
        uspeh = prenos::prenosTransportnogFajla(*m_con, sadrzaj, korak, &why);
    }
    if (traka)
        traka->setVisible(false);
    if (!uspeh) {
        prijavi(QStringLiteral("Fajl %1: %2").arg(naDisku(ime), why));
        return;
    }
    showMessage(QStringLiteral("Zavrseno azuriranje artikala"), MsgInformation);
}

void frmArtikli::PosaljiNaUnitech()
{
    if (!m_con)
        return;
    const int izbor = MojModul::PrikaziPoruku(
        QStringLiteral("Slanje artikala na Unitech terminal. Šalju se samo artikli koji imaju promet ili kompletna "
                       "lista artikala"),
        MsgYesNoCancel, QStringLiteral("Slanje artikala na Unitech"), QStringLiteral("Sa stanjem;Svi;Odustani"));
    if (izbor == MsgCancel)
        return;
    const QString fajl = QDir(app::IzvozniFolder()).filePath(QStringLiteral("articles.txt"));
    if (QFileInfo::exists(fajl))
        QFile::remove(fajl);
    const QString nekomunikacija =
        QStringLiteral("Nepravilna komunikacija sa UnitechDll.dll dodatkom za razmenu podataka sa rucnim data "
                       "kolektorom.");
    prenos::IzborTerminala koji = prenos::IzborTerminala::Svi;
    QString objekat;
    if (izbor == MsgYes) {
        koji = prenos::IzborTerminala::SaStanjem;
        objekat = app::konfiguracija().PodrazumevaniObjekat;
        // A cancelled box reads no item.
        if (!MessageService::instance().inputText(QStringLiteral("Za objekat "), QStringLiteral("Artikli za objekat"),
                                                  objekat))
            objekat.clear();
    } else {
        // The till's archive is filled outside the program: a database
        // without it is reported and nothing is sent.
        QSqlQuery q;
        q.setForwardOnly(true);
        if (!m_con->select(q, QStringLiteral("SELECT COUNT(*) FROM ArhivaZaPos")) || !q.next()) {
            MojModul::PrijaviGresku(QStringLiteral("mnuEx"), 0, m_con->lastErrorText(), true, true);
            m_con->clearErrors();
            return;
        }
        const qint64 naKasi = q.value(0).toLongLong();
        q.finish();
        if (naKasi > 0
            && MojModul::PrikaziPoruku(QStringLiteral("Slanje svih artikala iz sifarnika ili samo arikala koji su "
                                                      "poslati na kasu"),
                                       MsgYesNo, QStringLiteral("Unitech"), QStringLiteral("Svi;Sa kase"))
                   == MsgNo)
            koji = prenos::IzborTerminala::SaKase;
    }
    QString why;
    const QByteArray sadrzaj = prenos::terminalniFajl(*m_con, koji, objekat, &why);
    if (!why.isEmpty()) {
        MojModul::PrikaziPoruku(nekomunikacija + u'\n' + why);
        m_con->clearErrors();
        return;
    }
    QSaveFile izlaz(fajl);
    if (!izlaz.open(QIODevice::WriteOnly) || izlaz.write(sadrzaj) != sadrzaj.size() || !izlaz.commit()) {
        MojModul::PrikaziPoruku(QStringLiteral("Nepravilno otvaranje programa za prenos podataka sa Unitech terminala "
                                               "na Pc"));
        return;
    }
    // The terminal's own transfer program, where the workstation has one,
    // takes the file; else the link component sends it.
    QString program = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Unitech"), QStringLiteral("Program"));
    if (program.trimmed().isEmpty())
        program = QStringLiteral("c:\\PtComm\\ArtikliBat.bat");
    const QFileInfo bat(program);
    if (bat.isFile()) {
        const QString blt = QDir(bat.absolutePath()).filePath(QStringLiteral("Articles.blt"));
        if (QFileInfo::exists(blt))
            QFile::remove(blt);
        if (!shell::startDetached(shell::DetachedRequest{bat.absoluteFilePath(), {}, bat.absolutePath()}))
            MojModul::PrikaziPoruku(nekomunikacija + u'\n' + QStringLiteral("0 ") + bat.absoluteFilePath());
        return;
    }
    const auto status = [](const QString& tekst) {
        if (app::StatusPanel* p = app::statusPanel())
            p->setText(tekst);
    };
    std::unique_ptr<components::Unitech> terminal =
        components::ComponentRegistry::createAs<components::Unitech>(components::Unitech::ProgId);
    if (!terminal) {
        MojModul::PrikaziPoruku(nekomunikacija + u'\n' + QStringLiteral("0 ") + components::Unitech::ProgId);
        return;
    }
    if (!terminal->Status())
        status(QStringLiteral("Terminal nije pravilno prikljucen"));
    terminal->HostFajl = fajl;
    terminal->UnitechFajl = QStringLiteral("ARTICLES.TXT");
    terminal->Posalji(true);
    if (!terminal->Status()) {
        status(QStringLiteral("Neispravno SLANJE na terminal"));
        return;
    }
    status(QStringLiteral("Podaci su uspešno poslati na Unitech terminal u fajl: ") + terminal->UnitechFajl);
}

void frmArtikli::ExportArt()
{
    frmDialog dlg(this);
    frmDialog::Tekst t = {
        {QStringLiteral("Šifra knjigovodstva:"), QString(), 2,
         QStringLiteral("Unesite šifru knjigovodstva na koje prenosite šifarnik artikala")},
        {QStringLiteral("Godina:"), QString(), 4, QStringLiteral("Poslovna godina za knjigovodstvo")},
        {QStringLiteral("Prenos šifarnika:"), QStringLiteral("ComboBox;Artikala"), 0,
         QStringLiteral("Izbor šifarnika za prenos")},
    };
    if (!dlg.Prikaz(t, QStringLiteral("Prenos šifarnika artikal")) || !dlg.bOk)
        return;
    // Only the item master is offered.
    if (t.value(2).value(2).toInt() != 0)
        return;
    prenesiSifarnik(t.value(0).value(1).toString().trimmed(), t.value(1).value(1).toString().trimmed());
}

void frmArtikli::prenesiSifarnik(const QString& firma, const QString& godina)
{
    if (!m_con || !smeMenjatiSifarnik())
        return;
    const auto prijavi = [this](const QString& opis) {
        MojModul::PrijaviGresku(QStringLiteral("ExportArt"), 0, opis, true, true, m_con);
    };
    // The other firm's connection lives only while the copy runs.
    std::unique_ptr<ado::Connection> druga;
    if (!MojModul::ProveriPravoNaKnjigovodstvo(firma))
        return;
    if (!MojModul::OtvoriBazuGodine(druga, firma, godina) || !druga) {
        const QString odbijeno = MojModul::OdbijenPristup(druga);
        showMessage(odbijeno.isEmpty() ? QStringLiteral("Nijesam u mogućnosti da se povežem sa knjigovodstvom ") + firma
                                             + QStringLiteral(" godina ") + godina
                                       : odbijeno,
                    MsgInformation);
        return;
    }
    QString why;
    if (db::runState().TipBaze == 3) {
        const QString ime = druga->spec().database;
        qint64 upisano = 0;
        bool pitano = false;
        const auto potvrdi = [&](qint64 n) {
            pitano = true;
            return showMessage(QStringLiteral("Upis ") + QString::number(n) + QStringLiteral(" artikala u bazu podataka ")
                                   + ime,
                               MsgYesNo, QStringLiteral("Prepis artikala"))
                   == MsgYes;
        };
        if (!prenos::kopirajNoveArtikle(*m_con, *druga, potvrdi, &upisano, &why)) {
            prijavi(why);
            return;
        }
        if (pitano)
            return;
        if (showMessage(QStringLiteral("Nemate novih artikala, da li želite ažuriranje artikala tj. prepis naziva i "
                                       "barkodova"),
                        MsgYesNo | MsgQuestion)
            != MsgYes)
            return;
        qint64 azurirano = 0;
        if (!prenos::azurirajArtikle(*m_con, *druga, &azurirano, &why)) {
            prijavi(why);
            return;
        }
        if (azurirano > 0)
            if (app::StatusPanel* p = app::statusPanel())
                p->setText(QStringLiteral("Ažurirano ") + QString::number(azurirano) + QStringLiteral(" artikala."));
        return;
    }
    // The other databases take the transfer file.
    if (!rs0 || !rs0->isOpen())
        return;
    const QString putanja = prenos::fajlSifarnika(app::IzvozniFolder());
    if (!prenos::snimiSifarnik(*rs0, putanja, &why)) {
        prijavi(why);
        return;
    }
    if (!QFileInfo(putanja).isFile()) {
        showMessage(QStringLiteral("Fajl sa snimljenim šifarnikom artikala (") + naDisku(putanja)
                        + QStringLiteral(") ne postoji pa nije moguć prijem šifarnika"),
                    MsgInformation);
        return;
    }
    zatvoriSve();
    oslobodiCArtikal();
    const bool uspeh = primiIzFajla(*druga, putanja, &why);
    if (!uspeh) {
        prijavi(why);
        return;
    }
    showMessage(QStringLiteral("Šifarnik artikala PRENET u bazu podataka. Molim Vas da izađete iz programa i ponovo "
                               "uđete da bi sve bilo ok."),
                MsgOkOnly);
    done(QDialog::Accepted);
}

void frmArtikli::ExportArtU5()
{
    ado::Connection* izvor = m_con ? m_con : db::runState().conBaza;
    if (!izvor)
        return;
    if (showMessage(QStringLiteral("Ažuriranje šifarnika artikala u pomoćnom knjigovodstvu"), MsgYesNo | MsgQuestion,
                    QStringLiteral("Artikli"))
        != MsgYes)
        return;
    QString kod = QStringLiteral("5");
    if (!MessageService::instance().inputText(QStringLiteral("Unesite šifru knjigovodstva na koje prenosite šifarnik"),
                                              QStringLiteral("Artikli"), kod)
        || kod.trimmed().isEmpty())
        return;
    kod = kod.trimmed();
    if (!smeMenjatiSifarnik() || !MojModul::ProveriPravoNaKnjigovodstvo(kod))
        return;
    std::unique_ptr<ado::Connection> cilj;
    {
        Cekanje c;
        if (!MojModul::OtvoriBazuGodine(cilj, kod, QString()) || !cilj) {
            const QString odbijeno = MojModul::OdbijenPristup(cilj);
            showMessage(odbijeno.isEmpty()
                            ? QStringLiteral("Baza podataka za knjigovodstvo ") + kod + QStringLiteral(" nemoza da se otvori")
                            : odbijeno,
                        MsgOkOnly);
            return;
        }
    }
    // Only the auxiliary bookkeeping "5" is brought up to date.
    if (kod == QLatin1String("5")) {
        QString why;
        prenos::IshodPomocnog ishod = prenos::IshodPomocnog::Greska;
        {
            Cekanje c;
            ishod = prenos::azurirajPomocno(
                *izvor, *cilj,
                [] {
                    return showMessage(QStringLiteral("Nema potrebe za prenosom šifara jer su već sve šifre prenete. "
                                                      "Da ažuriram cene?"),
                                       MsgYesNo | MsgQuestion | MsgDefaultButton2)
                           == MsgYes;
                },
                &why);
        }
        if (ishod == prenos::IshodPomocnog::BezPoruke)
            return;
        if (ishod == prenos::IshodPomocnog::Greska) {
            MojModul::PrijaviGresku(QStringLiteral("ExportArtU5"), 0, why, true, true, cilj.get());
            return;
        }
    }
    showMessage(QStringLiteral("Prenos podataka uspešno završen"), MsgInformation);
}

} // namespace vrk::master
