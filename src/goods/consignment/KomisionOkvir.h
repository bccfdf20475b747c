#pragma once
// What the consignment window and the sales-report window share: a record
// navigator over the headers (rs0) with the header boxes txtAsort and the
// consignor's name, the lines grid grdStavke over the lines of the header
// the navigator stands on (rs1), editable only while a saved header is
// browsed; the header's number taken at save under the numbering lock; the
// question before a header goes with its lines; the item typed into a line
// (a code text becomes the item's id, message 1 completes the line); the
// duplicate refusal; no header box left empty; the placement on screen.

#include <QtWidgets/QWidget>
#include <memory>
#include <optional>

#include "db/Money.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace vrk {
class DataGrid;
class RecordNavigator;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
class Transaction;
}
}

namespace vrk::goods {

class KomisionOkvir : public QWidget
{
    Q_OBJECT
public:
    ~KomisionOkvir() override;

    RecordNavigator* Navigator = nullptr;
    QLineEdit* txtAsort[6] = {};
    QLabel* lblNaziv = nullptr;
    DataGrid* grdStavke = nullptr;
    ado::Recordset* rs0() const { return m_rs0.get(); }
    ado::Recordset* rs1() const { return m_rs1.get(); }

    // The header recordset's move: loads the lines of the header moved to.
    void rs0_MoveComplete();

protected:
    // The item as a line takes it.
    struct Stavka
    {
        int sifra = 0;
        Money nabCena;
        Money rabat;
    };

    KomisionOkvir(const QString& naslov, int brojPolja, QWidget* parent);

    // A look-up's answer as a line takes it.
    template <typename Artikal>
    static std::optional<Stavka> uStavku(const std::optional<Artikal>& a)
    {
        if (!a)
            return std::nullopt;
        return Stavka{a->sifra, a->nabCena, a->rabat};
    }

    // Hands the opened rs0 to the navigator with its key column.
    void poveziZaglavlja(const QString& kljuc);
    void zatvoriPodatke();
    bool naRedu() const;
    // Places the window as both windows stand: 1000 twips from the left, at
    // the top, the screen's height less 360 twips.
    void postavi();

    // The header's number column and the line's number column.
    virtual QString kljucZaglavlja() const = 0;
    virtual QString kljucStavke() const = 0;
    virtual int sledeciBroj() = 0;
    virtual bool otvoriStavke(int broj, QString& why) = 0;
    virtual std::optional<Stavka> nadjiPoKodu(const QString& kod) = 0;
    virtual std::optional<Stavka> nadjiPoSifri(qint64 broj) = 0;
    virtual QString porukaPogresan() const = 0;
    // The delete question and its title; the deletion of header and lines.
    virtual QString pitanjeBrisanja() const = 0;
    virtual QString naslovBrisanja() const = 0;
    virtual bool obrisi(int broj, QString& why) = 0;
    // The navigator's announcements and actions the window adds to the shared ones.
    virtual void preAkcije(int) {}
    virtual void posleAkcije(int) {}
    // Opens the headers again (after a deletion).
    virtual void ponovoOtvori() = 0;
    // Box i bound to the column under its label, at the row and column of the header frame.
    void polje(int i, const QString& natpis, const QString& kolona, int red, int kolonaOkvira);

    int brojZaglavlja() const;
    void osveziDugmad();

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_rs0;
    std::unique_ptr<ado::Recordset> m_rs1;
    int m_tekuci = 0;
    int m_brojPolja = 0;
    // The tag under which a failed loading of the lines is logged.
    QString m_oznakaGreske;
    QGridLayout* m_zaglavlje = nullptr;
    QHBoxLayout* m_dugmad = nullptr;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void pre(int akcija);
    void posle(int akcija);
    void uzmiBroj();
    void BrisiZaglavlje();
    void sifraUneta(int kolona, const QVariant& nova, bool* cancel);
    void poruka(int broj);
    void greskaStavke(int broj, bool* prikazi, const QString& sqlState);
    void fokusNaSifru();

    std::unique_ptr<ado::RecordsetModel> m_model1;
    std::unique_ptr<ado::Transaction> m_upisNovog;
    bool m_zamena = false;
};

} // namespace vrk::goods
