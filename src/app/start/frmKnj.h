#pragma once
// "Izbor korisnika": the bookkeeping (a firm of the system database) and the
// fiscal year to work in.  Only active firms and years are offered unless
// the user switches to all firms; a year is accepted only when the firm has
// it as an active row of Godine.

#include "core/session/StartDialogs.h"

#include <QtWidgets/QDialog>
#include <memory>

class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace vrk {
class DataGrid;
}
namespace vrk::ado {
class Connection;
class Recordset;
class RecordsetModel;
}

class frmKnj : public QDialog, public vrk::app::FirmYearChooser
{
    Q_OBJECT
public:
    explicit frmKnj(QWidget* parent = nullptr);
    ~frmKnj() override;

    void Prikaz(const QString& sqlStr, const QVariantList& params, const QString& strKnj) override;

    // The year shown (at opening the working year, after a choice the one chosen).
    QString Godina;

    // Makes the payroll program's database of a new bookkeeping from its
    // blank database, with the firm's data; its path, or an empty text
    // when none was made.
    QString NoviKorisnikVorad(const QString& strPlBlanko, const QString& strNazivFirme, const QString& strKnj);
    // The payroll database's proposed name: the firm name without marks a
    // file name cannot hold, single spaces, then "_" and the code.
    static QString PredlogVorad(const QString& nazivFirme, const QString& sifra);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void txtKnj_Change();
    void txtFilter_Change();
    void PrebaciSveAktivni();
    void PrikazGodina();
    bool VidiGodinu();
    bool readYears(const QString& sql, const QVariantList& params);
    void KreirajGodine();
    void cmdOk_Click();
    void Uvecaj();
    void prikaziAdministraciju(bool nadjena);
    // The firms, their records and years are written by a superuser only:
    // the logged-in one, asked again at each button.
    bool smeAdministraciju() const;
    void cmdNoviKor_Click();
    void NovoKnjigovodstvo();
    void UrediFirmu();
    bool ponovoOtvoriListu();
    void cmdGodina_Click();
    void NovaGodina();
    void PrazniBazu(const QString& baza, const QString& sablon);
    void showRow(int row);
    QString listFilter() const;

    QLineEdit* txtKnj;
    QLineEdit* txtGodina;
    QLineEdit* txtFilter;
    QPushButton* cmdOk;
    QPushButton* cmdSve;
    QPushButton* cmdNoviKor;
    QPushButton* cmdPodaci;
    QPushButton* cmdGodina;
    QWidget* donji;
    vrk::DataGrid* lista;
    QListWidget* lstGodine;

    std::unique_ptr<vrk::ado::Connection> m_con;
    std::unique_ptr<vrk::ado::Recordset> m_firms;
    std::unique_ptr<vrk::ado::Recordset> m_years;
    std::unique_ptr<vrk::ado::RecordsetModel> m_model;
    bool m_activeOnly = true;
    bool m_settingCode = false;
    QString m_savedSifra, m_savedGodina, m_savedImeBaze;
    QString m_sqlStr;
    QVariantList m_params;
    bool m_superuser = false;
    bool m_novaGodina = false;
};
