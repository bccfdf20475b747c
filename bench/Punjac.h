// Rows of a benchmark's seeded books written many to a statement: the
// caller's transaction holds them, posalji() writes what is left.
#pragma once

#include "platform/ado/Connection.h"

#include <QtCore/QStringList>
#include <QtCore/QVariantList>

namespace vrk::bench {

class Punjac
{
public:
    // pocetak: "INSERT INTO T (A, B) VALUES "; kolona: the values of a row.
    Punjac(ado::Connection& c, const QString& pocetak, int kolona, int redovaUNaredbi = 400)
        : m_c(c), m_pocetak(pocetak), m_redova(redovaUNaredbi)
    {
        QStringList upitnici;
        for (int i = 0; i < kolona; ++i)
            upitnici << QStringLiteral("?");
        m_red = u'(' + upitnici.join(u',') + u')';
    }
    bool dodaj(const QVariantList& red)
    {
        m_delovi << m_red;
        m_vrednosti << red;
        return m_delovi.size() < m_redova || posalji();
    }
    bool posalji()
    {
        if (m_delovi.isEmpty())
            return true;
        const bool ok = m_c.execute(m_pocetak + m_delovi.join(u','), m_vrednosti);
        m_delovi.clear();
        m_vrednosti.clear();
        return ok;
    }

private:
    ado::Connection& m_c;
    QString m_pocetak, m_red;
    int m_redova;
    QStringList m_delovi;
    QVariantList m_vrednosti;
};

} // namespace vrk::bench
