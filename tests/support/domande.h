#pragma once

#include "platform/database.h"
#include "platform/errors.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include <gtest/gtest.h>

namespace velk::test {

// The save's question about a new lookup value ("Città nuova: aggiungere?"), answered from a
// script as the user would answer the editor's Yes/No box. A question the script does not
// expect fails the test, unless every further one has its answer (rispondiSempre); nothing may
// be asked while the watched archive writes. The core asks through ContestoSalvataggio only.
class DomandeScritte final {
  public:
    DomandeScritte() = default;
    DomandeScritte(const DomandeScritte&) = delete;
    DomandeScritte& operator=(const DomandeScritte&) = delete;
    ~DomandeScritte()
    {
        EXPECT_TRUE(m_attese.empty()) << m_attese.size() << " expected question(s) never asked";
    }

    DomandeScritte& attendi(const QString& domanda, bool risposta)
    {
        m_attese.emplace_back(domanda, risposta);
        return *this;
    }
    DomandeScritte& rispondiSempre(bool risposta)
    {
        m_sempre = risposta;
        return *this;
    }
    // `db` must outlive this object.
    DomandeScritte& osserva(const db::Database& db)
    {
        m_db = &db;
        return *this;
    }

    // What the save is handed as ContestoSalvataggio::confermaNuovoValore.
    std::function<bool(const QString&)> risposta()
    {
        return [this](const QString& domanda) { return rispondi(domanda); };
    }

    const QStringList& poste() const { return m_poste; }

  private:
    bool rispondi(const QString& domanda)
    {
        m_poste << domanda;
        if (m_db) {
            EXPECT_EQ(m_db->transactionDepth(), 0)
                << "asked while the archive writes: " << domanda.toStdString();
        }
        if (!m_attese.empty()) {
            auto [attesa, risposta] = m_attese.front();
            m_attese.pop_front();
            EXPECT_EQ(domanda, attesa);
            return risposta;
        }
        if (m_sempre)
            return *m_sempre;
        ADD_FAILURE() << "unexpected question: " << domanda.toStdString();
        return false;
    }

    std::deque<std::pair<QString, bool>> m_attese;
    std::optional<bool> m_sempre;
    const db::Database* m_db = nullptr;
    QStringList m_poste;
};

// For a save that must ask nothing: a question is an error, as it was for a run with no user.
inline bool nessunaDomanda(const QString& domanda)
{
    throw Error(ErrInvalidOperation, domanda);
}

} // namespace velk::test
