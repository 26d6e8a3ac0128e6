#pragma once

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
// ends, every working copy is committed to disk and takes its file's place in one step. A run
// killed at any point therefore leaves every file as it was before the run, or the old bytes
// followed by the run's whole parts; the working copy it leaves behind is removed by the next
// run that appends in that folder.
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

    // Commits every working copy to disk and puts it in its file's place. Throws erroreScrittura
    // naming the first file that could not be replaced, once every other has been.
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

// Removes the working copies that runs killed or cut short left in `cartella`; those of a run
// still in progress, in this program or another, are left alone.
void rimuoviCopieAbbandonate(const QString& cartella);

} // namespace velk
