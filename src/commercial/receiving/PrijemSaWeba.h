#pragma once
// Receiving the shop terminals' documents from the web database into the
// working book: every document of this firm waiting there (remote status
// 1), of both kinds, is copied whole and marked on the remote side with
// the outcome (2 copied, 4 received before with as many lines, 99 without
// lines).  One document's copy, with the removal of an earlier copy and
// its lines, is one transaction; the remote mark follows the commit and
// names the firm with the number, so another firm's document of the same
// number is never touched.  A document whose lines are still arriving
// stays waiting.

#include <QtCore/QString>
#include <functional>
#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::commercial {

class PrijemSaWeba
{
public:
    PrijemSaWeba(ado::Connection& lokal, ado::Connection& web, const QString& firma);

    // The firm's documents waiting on the remote side; nullopt when they
    // could not be read (reported).
    std::optional<int> brojNovih();
    // Receives them, each log line handed to `poruka` as it comes.  False
    // when a statement failed: reported as "PrijemSaWeba", the documents
    // done before it stay done.
    bool primi(const std::function<void(const QString&)>& poruka);
    int dodato() const { return m_dodato; }

    // Runs between the reading of the line summary and of the lines, where
    // a terminal still uploading would write (tests stand in for it).
    std::function<void()> posleZbira;
    // Runs after a document's copy is committed, before its remote mark.
    std::function<void(qint64)> posleKopije;

private:
    bool greska(ado::Connection& con);

    ado::Connection& m_lokal;
    ado::Connection& m_web;
    QString m_firma;
    int m_dodato = 0;
};

} // namespace vrk::commercial
