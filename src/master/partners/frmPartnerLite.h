#pragma once
// The simplified partner entry form of the light edition: identity,
// address, phones, main account and tax numbers; new partners numbered by
// the counter; only code and name required.

#include <QtCore/QMap>
#include <QtWidgets/QDialog>

#include <memory>

class QLineEdit;

namespace vrk {
class RecordNavigator;
namespace ado {
class Connection;
class Recordset;
}
} // namespace vrk

namespace vrk::master {

class frmPartnerLite : public QDialog
{
    Q_OBJECT
public:
    explicit frmPartnerLite(QWidget* parent = nullptr);
    ~frmPartnerLite() override;

    void Prikaz(const QString& sifra);
    void PrikazNoModal(const QString& sifra);
    bool ucitaj(const QString& sifra);
    void StampajSpisak();

    ado::Recordset* rsP() const { return m_rsP.get(); }
    RecordNavigator* navigator() const { return m_nav; }
    QString sifra() const { return m_sifra; }
    void Form_QueryUnload();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    void preAkcije(int akcija);
    void posleAkcije(int akcija);

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_rsP;
    RecordNavigator* m_nav = nullptr;
    QMap<QString, QLineEdit*> m_polja;
    QString m_sifra;
    bool m_noviRed = false;
    bool m_snimljen = false;
};

} // namespace vrk::master
