/*
 * Spell checking on top of Hunspell. apri loads each dictionary once for each pair of file paths
 * and adds the program's legal vocabulary from a word list in the program's resources. corretta
 * and suggerimenti convert text into the dictionary's own character set before asking Hunspell,
 * and convert the answers back. Suggestions merge Hunspell's proposals with the known words one
 * typing slip away, then rank them by distanzaRefuso, a weighted edit distance. The personal word
 * list is a separate UTF-8 file that is read and appended to apart from any dictionary.
 */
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

#include <algorithm>
#include <cmath>
#include <vector>

namespace velk {

namespace {

// Joins the dictionary folder of the settings with "<lingua>.<estensione>": "it_IT" and "aff" give
// "<folder>/it_IT.aff".
QString percorso(const QString& lingua, const char* estensione)
{
    return QDir(Dizionario::cartella())
        .filePath(lingua + QLatin1Char('.') + QLatin1String(estensione));
}

// Keyed by the files' paths, so a changed folder setting loads the new files.
QHash<QString, std::shared_ptr<Dizionario>>& caricati()
{
    // A function-local static holds a shared_ptr to every dictionary loaded, so each one stays
    // loaded until the program ends, even after its last user lets it go.
    static QHash<QString, std::shared_ptr<Dizionario>> cache;
    return cache;
}

// The letter without its accent ("è" gives "e"), for comparing an accented letter with its plain
// form.
QChar base(QChar c)
{
    // decomposition() is empty for a character with no decomposition; for "è" it is "e" followed
    // by a combining accent, so its first character is the plain letter.
    const QString d = c.decomposition();
    return d.isEmpty() ? c : d.front();
}

bool stessaLettera(QChar a, QChar b)
{
    return a.toLower() == b.toLower();
}

// The forms one common slip of typing away from `parola`: a letter doubled or a double
// letter made single, two neighbouring letters swapped, an accent added, removed or turned.
QStringList formeVicine(const QString& parola)
{
    static const QString vocali = QStringLiteral("aàeèéiìoòuùAÀEÈÉIÌOÒUÙ");
    QStringList forme;
    const qsizetype n = parola.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = parola[i];
        if (!c.isLetter())
            continue;
        // A letter counts as doubled when either neighbour is the same letter, so neither l of
        // "palla" gets a third copy. A double is made single only at its first letter, so "palla"
        // gives "pala" once, not twice.
        const bool doppia = (i + 1 < n && parola[i + 1] == c) || (i > 0 && parola[i - 1] == c);
        if (!doppia)
            forme << QString(parola).insert(i, c);
        else if (i + 1 < n && parola[i + 1] == c)
            forme << QString(parola).remove(i, 1);
        // Swapping two equal letters would give the word back, and only two letters are swapped:
        // "aspetto" yields "apsetto" among others.
        if (i + 1 < n && parola[i + 1] != c && parola[i + 1].isLetter()) {
            QString scambio = parola;
            std::swap(scambio[i], scambio[i + 1]);
            forme << scambio;
        }
        if (vocali.contains(c)) {
            for (const QChar v : vocali) {
                // The same base letter in the same case: for "e" this offers "è" and "é", and for
                // "è" it offers "e" and "é". A small letter never gets an accented capital.
                if (v != c && stessaLettera(base(v), base(c)) && v.isUpper() == c.isUpper()) {
                    QString accento = parola;
                    accento[i] = v;
                    forme << accento;
                }
            }
        }
    }
    // Two different slips can produce the same form, and each candidate costs a dictionary lookup
    // in suggerimenti.
    forme.removeDuplicates();
    return forme;
}

} // namespace

QStringList listaParole(const QString& nome)
{
    QStringList righe;
    // The ":/" prefix reads the list from the program's Qt resources, not from the dictionary
    // folder of the settings.
    QFile file(QStringLiteral(":/dizionario/") + nome);
    if (!file.open(QIODevice::ReadOnly))
        return righe;
    const QStringList tutte = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& riga : tutte) {
        // The file is opened without text mode, so trimming also removes the "\r" of Windows line
        // ends. Lines that start with "#" are comments.
        const QString t = riga.trimmed();
        if (!t.isEmpty() && !t.startsWith(QLatin1Char('#')))
            righe << t;
    }
    return righe;
}

// The cost is computed row by row: d[i][j] is the cheapest way to turn the first i letters of a
// into the first j letters of b, and d[n][m] is the answer.
double distanzaRefuso(const QString& a, const QString& b)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // A letter typed twice, or once where it stands twice, is the commonest slip.
    const auto doppia = [](const QString& t, qsizetype i) {
        // Only a letter with an identical neighbour in its own word qualifies, so adding or
        // dropping one letter of a pair costs 0.4: "cane" against "canne" gives 0.4.
        return t[i].isLetter() &&
               ((i > 0 && t[i - 1] == t[i]) || (i + 1 < t.size() && t[i + 1] == t[i]));
    };
    // The cost of a change: 0 for the same character, 0.1 when only the case differs ("A" for
    // "a"), 0.3 for the same base letter ("è" for "e"), and 1 otherwise.
    const auto cambio = [](QChar x, QChar y) {
        if (x == y)
            return 0.0;
        if (stessaLettera(x, y))
            return 0.1;
        if (stessaLettera(base(x), base(y)))
            return 0.3;
        return 1.0;
    };
    std::vector<std::vector<double>> d(size_t(n + 1), std::vector<double>(size_t(m + 1), 0.0));
    // The first column and the first row price deleting or inserting every letter, with doubled
    // letters at 0.4: "ll" against "" costs 0.8.
    for (qsizetype i = 1; i <= n; ++i)
        d[i][0] = d[i - 1][0] + (doppia(a, i - 1) ? 0.4 : 1.0);
    for (qsizetype j = 1; j <= m; ++j)
        d[0][j] = d[0][j - 1] + (doppia(b, j - 1) ? 0.4 : 1.0);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            double v = d[i - 1][j - 1] + cambio(a[i - 1], b[j - 1]);
            v = std::min(v, d[i - 1][j] + (doppia(a, i - 1) ? 0.4 : 1.0));
            v = std::min(v, d[i][j - 1] + (doppia(b, j - 1) ? 0.4 : 1.0));
            // Two neighbouring letters typed in reverse cost 0.6 as one slip, instead of 2 for two
            // changes: "apsetto" against "aspetto" gives 0.6.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                v = std::min(v, d[i - 2][j - 2] + 0.6);
            d[i][j] = v;
        }
    }
    return d[n][m];
}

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
    // The cache is consulted only after both files are found, so a dictionary whose files have
    // gone is refused even when it was loaded before.
    if (!esiste(lingua))
        return nullptr;
    const QString aff = percorso(lingua, "aff");
    const QString dic = percorso(lingua, "dic");
    auto& cache = caricati();
    const QString chiave = aff + QLatin1Char('\n') + dic;
    if (auto trovato = cache.value(chiave))
        return trovato;
    // The constructor is private, which is why this uses new rather than make_shared.
    std::shared_ptr<Dizionario> nuovo(new Dizionario(lingua, aff, dic));
    cache.insert(chiave, nuovo);
    return nuovo;
}

Dizionario::Dizionario(const QString& lingua, const QString& aff, const QString& dic)
    : m_lingua(lingua), m_hunspell(std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                                              QFile::encodeName(dic).constData()))
{
    // Any character set other than UTF-8 needs a converter in each direction.
    const QString nome = QString::fromStdString(m_hunspell->get_dict_encoding());
    m_utf8 = nome.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
    if (!m_utf8) {
        // Hunspell names the 8-bit ones like "ISO8859-1"; Qt knows them as "ISO-8859-1".
        QString qtNome = nome;
        // For example, "ISO8859-15" becomes "ISO-8859-15"; names that lack this pattern pass
        // unchanged.
        qtNome.replace(QRegularExpression(QStringLiteral("^ISO(\\d)")), QStringLiteral("ISO-\\1"));
        m_encoder = std::make_unique<QStringEncoder>(qtNome.toLatin1().constData());
        m_decoder = std::make_unique<QStringDecoder>(qtNome.toLatin1().constData());
        // A name that Qt does not know falls back to Latin-1, so codifica and decodifica never run
        // with an invalid converter.
        if (!m_encoder->isValid() || !m_decoder->isValid()) {
            m_encoder = std::make_unique<QStringEncoder>(QStringConverter::Latin1);
            m_decoder = std::make_unique<QStringDecoder>(QStringConverter::Latin1);
        }
    }
    // The words of legal writing the general dictionary lacks; a word followed by a known one
    // takes that word's endings, so its feminine and plural forms pass too.
    for (const QString& riga :
         listaParole(QStringLiteral("lessico-") + lingua.left(2) + QStringLiteral(".txt"))) {
        // Each line is a word, optionally followed by a model word; a trimmed, non-empty line
        // always gives at least one part. The list read is "lessico-" plus the first two letters
        // of the language, so "it_IT" uses "lessico-it.txt".
        const QStringList parti = riga.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const std::string parola = codifica(parti.front());
        // When there is no model word, or Hunspell returns non-zero when adding with the model's
        // affixes, the word is added bare, so its own form still passes.
        if (parti.size() < 2 || m_hunspell->add_with_affix(parola, codifica(parti[1])) != 0)
            m_hunspell->add(parola);
    }
}

Dizionario::~Dizionario() = default;

std::string Dizionario::codifica(const QString& testo) const
{
    // A UTF-8 dictionary takes Qt's own UTF-8 bytes; the other dictionaries take the bytes of
    // their own character set.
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
    // Distances are rounded to hundredths, so sums of step costs that differ only by
    // floating-point noise compare equal.
    const auto centesimi = [](const QString& a, const QString& b) {
        return std::lround(distanzaRefuso(a, b) * 100);
    };
    struct Proposta {
        QString testo;
        long distanza;    // hundredths, so that equal distances compare equal
        qsizetype ordine; // the dictionary's own order decides between equally close words
    };
    std::vector<Proposta> proposte;
    // The set is seeded with the typed word, so that word is never proposed as its own
    // replacement, and each candidate enters the list once.
    QSet<QString> viste{parola};
    for (const std::string& s : m_hunspell->suggest(codifica(parola))) {
        const QString testo = decodifica(s);
        if (!viste.contains(testo)) {
            viste.insert(testo);
            proposte.push_back({testo, centesimi(parola, testo), qsizetype(proposte.size())});
        }
    }
    // The slip forms get order numbers above every Hunspell suggestion, so at equal distance
    // Hunspell's proposals come first.
    const qsizetype dopo = qsizetype(proposte.size());
    for (const QString& forma : formeVicine(parola)) {
        // Only forms that the dictionary accepts become proposals.
        if (!viste.contains(forma) && corretta(forma)) {
            viste.insert(forma);
            proposte.push_back(
                {forma, centesimi(parola, forma), dopo + qsizetype(proposte.size())});
        }
    }
    // Proposals are sorted by ascending distance, and the order field breaks ties: for "pala", the
    // 0.4 doubling "palla" comes before any 1.0 change.
    std::stable_sort(proposte.begin(), proposte.end(), [](const Proposta& x, const Proposta& y) {
        return x.distanza != y.distanza ? x.distanza < y.distanza : x.ordine < y.ordine;
    });
    QStringList lista;
    for (const Proposta& p : proposte)
        lista << p.testo;
    return lista;
}

QSet<QString> paroleListaPersonale()
{
    QSet<QString> parole;
    // A missing or unreadable file gives an empty set rather than an error.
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
    // The folder of the list is created first; the function returns false when that fails.
    if (!QDir().mkpath(QFileInfo(nome).absolutePath()))
        return false;
    // Rewritten whole through a temporary file, so a failed write never loses the list.
    QByteArray contenuto;
    {
        QFile vecchio(nome);
        // An existing file that cannot be read is refused, so an append never replaces an unread
        // list with the new word alone.
        if (vecchio.exists() && !vecchio.open(QIODevice::ReadOnly))
            return false;
        if (vecchio.isOpen())
            contenuto = vecchio.readAll();
    }
    // A missing final newline, as in a hand-edited file, is added so the new word does not join
    // the last line.
    if (!contenuto.isEmpty() && !contenuto.endsWith('\n'))
        contenuto += '\n';
    contenuto += parola.toUtf8() + '\n';
    QSaveFile file(nome);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(contenuto);
    // QSaveFile writes to a temporary file and replaces the list only at commit; when commit
    // returns false, the old list stays in place.
    return file.commit();
}

} // namespace velk
