#pragma once

#include "editor/campidocumento.h"
#include "model/documento.h"
#include "platform/database.h"
#include "platform/dialogs.h"

#include <QStringList>

#include <functional>

namespace velk::test {

// The editor's boxes as a blank document shows them: the combos at their placeholders, every
// box empty, the review code "RDC".
void campiVuoti(CampiDocumento& campi);

// A rich document of the 2000 scheme with values the template archive holds, so that saving it
// asks nothing: 5 authors, 6 texts, 8 classification pairs, 10 sources of several families.
// Another `variante` changes something in every part of it.
void riempiDocumentoRicco(CampiDocumento& campi, DocumentoInMemoria& doc, int variante = 0);

// Appends a source reset as the source editors start one, with its kind, name and citation.
FonteRec& aggiungiFonte(DocumentoInMemoria& doc, const QString& tp, const QString& nome,
                        const QString& testo);

// Appends a source whose city the template lacks: saving it asks "Città nuova: aggiungere?".
void aggiungiFonteCittaNuova(DocumentoInMemoria& doc);

// Everything the archive holds about one document, row by row, ids of shared rows left out:
// two saves of the same content give the same lines.
QStringList improntaDocumento(db::Database& db, qint64 idDocumento);

// A dialog layer for runs that no script can foresee (benchmarks, the crash child, fault
// sweeps): every question is answered Yes, every message OK; the texts are kept.
class RisposteAutomatiche final : public Dialogs {
  public:
    RisposteAutomatiche();
    ~RisposteAutomatiche() override;
    RisposteAutomatiche(const RisposteAutomatiche&) = delete;
    RisposteAutomatiche& operator=(const RisposteAutomatiche&) = delete;

    Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> chooseFile(const FileDialogRequest&) override { return std::nullopt; }
    void setWaitCursor(bool) override {}

    QStringList messaggi;
    // When set, answers the Yes/No questions instead of Yes.
    std::function<Answer(const QString&)> domanda;

  private:
    Dialogs* m_previous;
};

} // namespace velk::test
