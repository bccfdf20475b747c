#pragma once
// "Odjava komisione/konsignacione robe": the sales reports of one
// consignment and consignor through the record navigator, filled from the
// posted till sales of their period, with lines entered within the
// assortment, and printed as "Odjava komision".

#include "goods/consignment/KomisionOkvir.h"

#include <functional>
#include <memory>

namespace vrk::goods {

class frmKomisionOdjava : public KomisionOkvir
{
    Q_OBJECT
public:
    explicit frmKomisionOdjava(QWidget* parent = nullptr);
    ~frmKomisionOdjava() override;

    // Shows the reports of the consignment and consignor, modal: returns
    // when the window closes.
    static void Odjava(int plKomision, const QString& psPartner);
    static void registruj();

    // Opens the reports of the consignment and consignor; a book without
    // the tables gets them and opens again.
    bool OtvoriDB(int plKomision, const QString& psPartner);
    // Fills the current report from the assortment and the till sales.
    void UpisKomision();
    // The current report's lines with a quantity to the report window.
    void StampajOdjavu();

    // What a print hands the report window.
    struct Stampa
    {
        QString izvestaj, xml, naslov, uslov;
        std::shared_ptr<ado::Recordset> podaci;
    };
    using Stampac = std::function<void(const Stampa&)>;
    // A test's own output; an empty one restores the report window.
    static void postaviStampac(Stampac s);

protected:
    QString kljucZaglavlja() const override { return QStringLiteral("Broj"); }
    QString kljucStavke() const override { return QStringLiteral("Broj"); }
    int sledeciBroj() override;
    bool otvoriStavke(int broj, QString& why) override;
    std::optional<Stavka> nadjiPoKodu(const QString& kod) override;
    std::optional<Stavka> nadjiPoSifri(qint64 broj) override;
    QString porukaPogresan() const override;
    QString pitanjeBrisanja() const override;
    QString naslovBrisanja() const override { return QStringLiteral("Odjava"); }
    bool obrisi(int broj, QString& why) override;
    void posleAkcije(int akcija) override;
    void ponovoOtvori() override { OtvoriDB(m_komision, m_partner); }

private:
    int m_komision = 0;
    QString m_partner;
    bool m_nova = false;
};

} // namespace vrk::goods
