#include "platform/accodamento.h"

#include "platform/errors.h"
#include "platform/filelock.h"
#include "platform/textfile.h"

#include <QBuffer>
#include <QFileInfo>

#include <cerrno>
#include <utility>

#include <unistd.h>

namespace velk {

namespace {

AccodamentoLotto* g_inCorso = nullptr;

} // namespace

class AccodamentoLotto::CopiaDiLavoro final {
  public:
    explicit CopiaDiLavoro(const QString& path);
    ~CopiaDiLavoro();
    CopiaDiLavoro(const CopiaDiLavoro&) = delete;
    CopiaDiLavoro& operator=(const CopiaDiLavoro&) = delete;

    const QString& path() const { return m_path; }
    qint64 intere() const { return m_intere; }
    void accoda(const QByteArray& parte);
    // Takes back the parts after the first `intere` bytes.
    void togli(qint64 intere);
    // Committed to disk and closed; from then on the copy is the set's that puts it in place.
    Sostituzione pronta();

  private:
    [[noreturn]] void guasto(const QString& causa) const { throw erroreScrittura(m_path, causa); }
    bool scriviTutto(const char* dati, qint64 quanti);

    QString m_path;
    QString m_nome; // the working copy's, while it is this copy's to remove
    QFile m_file;
    FileLock m_lock;       // marks the copy as in use for the clean-up of other runs
    qint64 m_intere = 0;   // the old bytes and the whole parts
    QString m_causaGuasto; // set when part of a part could not be taken back
};

AccodamentoLotto::CopiaDiLavoro::CopiaDiLavoro(const QString& path) : m_path(path)
{
    const QFileInfo info(path);
    sistemaCartellaUscite(info.absolutePath());
    QString causa;
    m_nome = riservaCopia(path, m_lock, causa);
    if (m_nome.isEmpty())
        guasto(causa);
    try {
        m_file.setFileName(m_nome);
        // Unbuffered, so that a part that fails is all in the file when it is cut back.
        if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            guasto(m_file.errorString());
        if (!info.exists())
            return;
        QFile vecchio(path);
        if (!vecchio.open(QIODevice::ReadOnly))
            guasto(vecchio.errorString());
        constexpr qint64 kBlocco = 1 << 20;
        while (!vecchio.atEnd()) {
            const QByteArray blocco = vecchio.read(kBlocco);
            if (blocco.isEmpty() && vecchio.error() != QFileDevice::NoError)
                guasto(vecchio.errorString());
            if (!scriviTutto(blocco.constData(), blocco.size()))
                guasto(causaScrittura(m_file));
            m_intere += blocco.size();
        }
    } catch (...) {
        m_file.close();
        QFile::remove(m_nome);
        throw;
    }
}

AccodamentoLotto::CopiaDiLavoro::~CopiaDiLavoro()
{
    m_file.close();
    if (!m_nome.isEmpty())
        QFile::remove(m_nome);
}

// Every byte, or false: a file device takes a large write cut short by a full disk as done.
bool AccodamentoLotto::CopiaDiLavoro::scriviTutto(const char* dati, qint64 quanti)
{
    for (qint64 scritti = 0; scritti < quanti;) {
        errno = 0;
        const qint64 n = m_file.write(dati + scritti, quanti - scritti);
        if (n <= 0)
            return false;
        scritti += n;
    }
    return true;
}

void AccodamentoLotto::CopiaDiLavoro::accoda(const QByteArray& parte)
{
    if (!m_causaGuasto.isEmpty())
        guasto(m_causaGuasto);
    if (scriviTutto(parte.constData(), parte.size())) {
        m_intere += parte.size();
        return;
    }
    const QString causa = causaScrittura(m_file);
    // The bytes of the part that went are taken back: the copy holds whole parts only, and
    // those before this one still reach the file when the run ends.
    togli(m_intere);
    guasto(causa);
}

void AccodamentoLotto::CopiaDiLavoro::togli(qint64 intere)
{
    if (m_causaGuasto.isEmpty() && m_file.resize(intere) && m_file.seek(intere)) {
        m_intere = intere;
        return;
    }
    if (m_causaGuasto.isEmpty())
        m_causaGuasto = causaScrittura(m_file);
}

Sostituzione AccodamentoLotto::CopiaDiLavoro::pronta()
{
    // A copy holding part of a part never takes the file's place: the file stays as it was.
    if (!m_causaGuasto.isEmpty())
        guasto(m_causaGuasto);
    errno = 0;
    if (::fsync(m_file.handle()) != 0)
        guasto(testoSistema(errno));
    m_file.close();
    return {std::exchange(m_nome, QString()), m_path};
}

AccodamentoLotto::AccodamentoLotto() : m_precedente(g_inCorso)
{
    g_inCorso = this;
}

AccodamentoLotto::~AccodamentoLotto()
{
    try {
        concludi();
    } catch (...) { // NOLINT(bugprone-empty-catch): what failed keeps its old file
    }
    g_inCorso = m_precedente;
}

AccodamentoLotto* AccodamentoLotto::inCorso()
{
    return g_inCorso;
}

AccodamentoLotto::CopiaDiLavoro& AccodamentoLotto::copia(const QString& path)
{
    for (const auto& c : m_copie)
        if (c->path() == path)
            return *c;
    m_copie.push_back(std::make_unique<CopiaDiLavoro>(path));
    return *m_copie.back();
}

void AccodamentoLotto::prepara(const QString& path)
{
    copia(path);
}

void AccodamentoLotto::accoda(const QString& path, const QByteArray& parte)
{
    copia(path).accoda(parte);
}

void AccodamentoLotto::accoda(const std::vector<ParteUscita>& parti)
{
    std::vector<std::pair<CopiaDiLavoro*, qint64>> prima;
    for (const ParteUscita& p : parti) {
        CopiaDiLavoro& c = copia(p.path);
        prima.emplace_back(&c, c.intere());
    }
    for (size_t i = 0; i < parti.size(); ++i) {
        try {
            prima[i].first->accoda(parti[i].parte);
        } catch (const Error&) {
            // The parts of the files before this one go too: no file has this output's part.
            for (size_t j = 0; j < i; ++j)
                prima[j].first->togli(prima[j].second);
            throw;
        }
    }
}

void AccodamentoLotto::concludi()
{
    // Each copy is held (its FileLock) until every copy has taken its place.
    const std::vector<std::unique_ptr<CopiaDiLavoro>> copie = std::move(m_copie);
    m_copie.clear();
    std::vector<Sostituzione> insieme;
    try {
        for (const auto& c : copie)
            insieme.push_back(c->pronta());
    } catch (const Error&) {
        // One copy that cannot be committed to disk: no file takes the run's parts.
        for (const Sostituzione& s : insieme)
            QFile::remove(s.copia);
        throw;
    }
    sostituisciInsieme(insieme);
}

void accodaUscita(const QString& path, const std::function<void(QIODevice*)>& scrivi)
{
    AccodamentoLotto* lotto = AccodamentoLotto::inCorso();
    if (lotto == nullptr) {
        scriviFileUscita(path, OutputFile::Mode::Append, scrivi);
        return;
    }
    QBuffer parte;
    parte.open(QIODevice::WriteOnly);
    scrivi(&parte);
    lotto->accoda(path, parte.data());
}

} // namespace velk
