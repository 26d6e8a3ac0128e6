#include "platform/dizionario.h"

#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell.hxx>

namespace velk {

namespace {

QString percorso(const QString& lingua, const char* estensione)
{
    return QDir(Dizionario::cartella())
        .filePath(lingua + QLatin1Char('.') + QLatin1String(estensione));
}

// Keyed by the files' paths, so a changed folder setting loads the new files.
QHash<QString, std::shared_ptr<Dizionario>>& caricati()
{
    static QHash<QString, std::shared_ptr<Dizionario>> cache;
    return cache;
}

} // namespace

QString Dizionario::cartella()
{
    return setting(Setting::CartellaDizionari).toString();
}

bool Dizionario::esiste(const QString& lingua)
{
    return QFileInfo(percorso(lingua, "aff")).isFile() &&
           QFileInfo(percorso(lingua, "dic")).isFile();
}

std::shared_ptr<Dizionario> Dizionario::apri(const QString& lingua)
{
    if (!esiste(lingua))
        return nullptr;
    const QString aff = percorso(lingua, "aff");
    const QString dic = percorso(lingua, "dic");
    auto& cache = caricati();
    const QString chiave = aff + QLatin1Char('\n') + dic;
    if (auto trovato = cache.value(chiave))
        return trovato;
    std::shared_ptr<Dizionario> nuovo(new Dizionario(lingua, aff, dic));
    cache.insert(chiave, nuovo);
    return nuovo;
}

Dizionario::Dizionario(const QString& lingua, const QString& aff, const QString& dic)
    : m_lingua(lingua), m_hunspell(std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                                              QFile::encodeName(dic).constData()))
{
    const QString nome = QString::fromStdString(m_hunspell->get_dict_encoding());
    m_utf8 = nome.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
    if (!m_utf8) {
        // Hunspell names the 8-bit ones like "ISO8859-1"; Qt knows them as "ISO-8859-1".
        QString qtNome = nome;
        qtNome.replace(QRegularExpression(QStringLiteral("^ISO(\\d)")), QStringLiteral("ISO-\\1"));
        m_encoder = std::make_unique<QStringEncoder>(qtNome.toLatin1().constData());
        m_decoder = std::make_unique<QStringDecoder>(qtNome.toLatin1().constData());
        if (!m_encoder->isValid() || !m_decoder->isValid()) {
            m_encoder = std::make_unique<QStringEncoder>(QStringConverter::Latin1);
            m_decoder = std::make_unique<QStringDecoder>(QStringConverter::Latin1);
        }
    }
}

Dizionario::~Dizionario() = default;

std::string Dizionario::codifica(const QString& testo) const
{
    if (m_utf8)
        return testo.toStdString();
    const QByteArray bytes = m_encoder->encode(testo);
    return std::string(bytes.constData(), size_t(bytes.size()));
}

QString Dizionario::decodifica(const std::string& testo) const
{
    if (m_utf8)
        return QString::fromStdString(testo);
    return m_decoder->decode(QByteArrayView(testo.data(), qsizetype(testo.size())));
}

bool Dizionario::corretta(const QString& parola) const
{
    return m_hunspell->spell(codifica(parola));
}

QStringList Dizionario::suggerimenti(const QString& parola) const
{
    QStringList lista;
    for (const std::string& s : m_hunspell->suggest(codifica(parola)))
        lista << decodifica(s);
    return lista;
}

QSet<QString> paroleListaPersonale()
{
    QSet<QString> parole;
    QFile file(setting(Setting::ListaPersonale).toString());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return parole;
    const QStringList righe = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& riga : righe) {
        const QString parola = riga.trimmed();
        if (!parola.isEmpty())
            parole.insert(parola);
    }
    return parole;
}

bool aggiungiAListaPersonale(const QString& parola)
{
    const QString nome = setting(Setting::ListaPersonale).toString();
    if (!QDir().mkpath(QFileInfo(nome).absolutePath()))
        return false;
    // Rewritten whole through a temporary file, so a failed write never loses the list.
    QByteArray contenuto;
    {
        QFile vecchio(nome);
        if (vecchio.exists() && !vecchio.open(QIODevice::ReadOnly))
            return false;
        if (vecchio.isOpen())
            contenuto = vecchio.readAll();
    }
    if (!contenuto.isEmpty() && !contenuto.endsWith('\n'))
        contenuto += '\n';
    contenuto += parola.toUtf8() + '\n';
    QSaveFile file(nome);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(contenuto);
    return file.commit();
}

} // namespace velk
