#pragma once

#include "platform/sostituzione.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace velk {

// The appended outputs of a batch run. Each file the run appends to gets one working copy for
// the whole run, beside it in its folder: the old bytes copied once, then each archive's part
// added whole as it is done, with no rewrite of what is there. When the run ends, however it
// ends, the working copies are committed to disk and take their files' places as one set
// (sostituzione.h). A run killed at any point therefore leaves every file as it was before the
// run, or every file with the old bytes followed by the run's whole parts; the working copies it
// leaves behind are removed, or put in place, by the next output in that folder.
//
// While one lives it is the run in progress (inCorso()), and the outputs that append go through
// it; outside a run they append by writing their file again whole.
class AccodamentoLotto final {
  public:
    AccodamentoLotto();
    // Commits what the run did not commit yet; a failure then leaves those files as they were.
    ~AccodamentoLotto();
    AccodamentoLotto(const AccodamentoLotto&) = delete;
    AccodamentoLotto& operator=(const AccodamentoLotto&) = delete;

    // The batch run in progress, or null.
    static AccodamentoLotto* inCorso();

    // Makes the working copy of `path` ready, the old bytes in it, so that a part can follow.
    // Throws erroreScrittura naming `path` when it cannot.
    void prepara(const QString& path);

    // Adds `parte` whole to the working copy of `path`. A part that cannot be written whole
    // leaves the copy with the parts before it and throws erroreScrittura naming `path`.
    void accoda(const QString& path, const QByteArray& parte);

    // The parts of one output that go to several files: each added whole, or, when one cannot
    // be, none (erroreScrittura naming its file).
    struct ParteUscita {
        QString path;
        QByteArray parte;
    };
    void accoda(const std::vector<ParteUscita>& parti);

    // Commits every working copy to disk and puts them all in their files' places as one set.
    // Throws erroreScrittura naming the file that failed: a copy that cannot be committed leaves
    // every file as it was.
    void concludi();

  private:
    class CopiaDiLavoro;
    CopiaDiLavoro& copia(const QString& path);

    std::vector<std::unique_ptr<CopiaDiLavoro>> m_copie; // in the order of their first part
    AccodamentoLotto* m_precedente;
};

// Appends the part that `scrivi` writes to `path` once it is whole: into the working copy of the
// batch run in progress, or, outside a run, by writing the file again with the part added.
// Throws erroreScrittura when the file cannot be written; what `scrivi` throws passes through,
// leaving the file as it was.
void accodaUscita(const QString& path, const std::function<void(QIODevice*)>& scrivi);

} // namespace velk
