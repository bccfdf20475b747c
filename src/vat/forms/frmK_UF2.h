#pragma once
// The split of one received invoice's amount over several cost accounts
// and locations: frmK_UF2 keeps the lines in ura_1 (by Broj), frmK_UF2ex,
// for books that carry a customer and a programme on each invoice, in
// UraSt (by UraId) with those two besides.  The lines stay in the dialog
// until "OK", which drops lines of 0 and writes the rest in one batch; the
// label under the grid shows what is left to split, and "OK" is enabled
// only when nothing is.  "Poništi" writes nothing.

#include "platform/core/Money.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtWidgets/QDialog>
#include <array>
#include <memory>

class QLabel;
class QPushButton;

namespace vrk::ado {
class Recordset;
class RecordsetModel;
}
namespace vrk::ledger {
class Konto;
}

namespace vrk {
class DataGrid;
}

namespace vrk::vat {

class frmK_UF2Osnova : public QDialog
{
    Q_OBJECT
public:
    ~frmK_UF2Osnova() override;

    // Opens the lines; false after a reported failure, which leaves the
    // dialog without lines: "OK" is off and "Poništi" only closes.
    bool OtvoriDB();
    void SaberiStavke();
    void cmdStavke_Click(int index);

    DataGrid* gridStavke() const { return m_grid; }
    ado::Recordset* stavke() const { return m_rs.get(); }
    QLabel* lblSuma() const { return m_lblSuma; }
    QPushButton* cmdStavke(int i) const { return m_cmd[size_t(i)]; }

protected:
    frmK_UF2Osnova(const QString& ime, QWidget* parent);
    void prikazi(qint32 broj, Money iznos);
    // The first line: the whole amount on the account the invoice had.
    void prvaStavka(const QString& sKontoT, const QString& sObjT, const QString& kupac, const QVariant& program);

    virtual QString tabela() const = 0;
    virtual QString kolonaBroja() const = 0;
    virtual QString oznakaGreske() const = 0;
    virtual bool napraviTabelu() = 0;
    // The further lists, read before the lines.
    virtual void ucitajListe() {}
    // The further columns between the location and the description.
    virtual void dodatneKolone(DataGrid*) {}
    virtual int duzinaOpisa() const = 0;
    virtual QStringList skriveneKolone() const = 0;

    qint32 m_broj = 0;
    Money m_iznosRn;
    std::unique_ptr<ado::Recordset> m_rs;
    std::unique_ptr<ado::Recordset> m_objekti;
    std::unique_ptr<ledger::Konto> m_konta;

private:
    void snimi();
    void odbijenoSnimanje();
    ado::RecordsetModel* m_model = nullptr;
    DataGrid* m_grid = nullptr;
    QLabel* m_lblSuma = nullptr;
    std::array<QPushButton*, 2> m_cmd{};
};

class frmK_UF2 : public frmK_UF2Osnova
{
    Q_OBJECT
public:
    explicit frmK_UF2(QWidget* parent = nullptr);
    ~frmK_UF2() override;
    // lpBroj: the invoice's Record; cpIznosRn: the amount to split; sKontoT,
    // sObjT: the account and location it had ("*" already split).
    void Prikaz(qint32 lpBroj, Money cpIznosRn, const QString& sKontoT, const QString& sObjT);

protected:
    QString tabela() const override { return QStringLiteral("ura_1"); }
    QString kolonaBroja() const override { return QStringLiteral("Broj"); }
    QString oznakaGreske() const override { return QStringLiteral("UF2.OtvoriDB"); }
    bool napraviTabelu() override;
    int duzinaOpisa() const override { return 50; }
    QStringList skriveneKolone() const override { return {QStringLiteral("Broj")}; }
};

class frmK_UF2ex : public frmK_UF2Osnova
{
    Q_OBJECT
public:
    explicit frmK_UF2ex(QWidget* parent = nullptr);
    ~frmK_UF2ex() override;
    // As frmK_UF2, with the invoice's customer (empty: none) and programme.
    void Prikaz(qint32 lpUraId, Money cpIznosRn, const QString& sKontoT, const QString& sObjT,
                const QString& sKupacSifra, const QVariant& lProgram);

protected:
    QString tabela() const override { return QStringLiteral("UraSt"); }
    QString kolonaBroja() const override { return QStringLiteral("UraId"); }
    QString oznakaGreske() const override { return QStringLiteral("K_UF2ex.OtvoriDB"); }
    bool napraviTabelu() override;
    void ucitajListe() override;
    void dodatneKolone(DataGrid* grid) override;
    int duzinaOpisa() const override { return 30; }
    QStringList skriveneKolone() const override
    {
        return {QStringLiteral("IznosSaPdv"), QStringLiteral("UraId"), QStringLiteral("Id")};
    }

private:
    std::unique_ptr<ado::Recordset> m_kupci;
    std::unique_ptr<ado::Recordset> m_programi;
};

} // namespace vrk::vat
