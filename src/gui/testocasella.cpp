#include "gui/testocasella.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVector>

namespace velk {

namespace {

// The kinds of line break of a text. The box shows each as a new line; the text document keeps
// none of them, so the box's guard below remembers which one stood where.
enum class ACapo { CrLf, Lf, Cr, Paragrafo };

const QString& testoACapo(ACapo tipo)
{
    static const QString crLf = QStringLiteral("\r\n");
    static const QString lf = QStringLiteral("\n");
    static const QString cr = QStringLiteral("\r");
    static const QString paragrafo = QString(QChar::ParagraphSeparator);
    switch (tipo) {
    case ACapo::Lf:
        return lf;
    case ACapo::Cr:
        return cr;
    case ACapo::Paragrafo:
        return paragrafo;
    case ACapo::CrLf:
        break;
    }
    return crLf;
}

// The line breaks of a text in order, split as the text document splits it into lines.
QVector<ACapo> aCapo(const QString& testo)
{
    QVector<ACapo> lista;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (c == QLatin1Char('\r') && i + 1 < testo.size() && testo[i + 1] == QLatin1Char('\n')) {
            lista << ACapo::CrLf;
            ++i;
        } else if (c == QLatin1Char('\r')) {
            lista << ACapo::Cr;
        } else if (c == QLatin1Char('\n')) {
            lista << ACapo::Lf;
        } else if (c == QChar::ParagraphSeparator) {
            lista << ACapo::Paragrafo;
        }
    }
    return lista;
}

const QString kNomeGuardia = QStringLiteral("velkGuardiaACapo");

} // namespace

// Follows every change of a box's text: the line breaks the change removed leave the list, the
// ones it brought (typed, pasted) enter it as CR LF. The text document numbers every line break
// as one position, so a copy of the text before the change tells which ones went.
class GuardiaACapo final : public QObject {
  public:
    explicit GuardiaACapo(QPlainTextEdit* casella)
        : QObject(casella), m_documento(casella->document())
    {
        setObjectName(kNomeGuardia);
        connect(m_documento, &QTextDocument::contentsChange, this,
                [this](int posizione, int tolti, int aggiunti) {
                    cambiato(posizione, tolti, aggiunti);
                });
    }

    void mostra(const QString& testo, QPlainTextEdit* casella)
    {
        casella->setPlainText(testo);
        m_tipi = aCapo(testo);
        m_copia = m_documento->toRawText();
    }

    QString testo() const
    {
        const QStringList righe = m_documento->toRawText().split(QChar::ParagraphSeparator);
        QString t = righe.front();
        for (qsizetype i = 1; i < righe.size(); ++i)
            t += testoACapo(m_tipi.value(i - 1, ACapo::CrLf)) + righe[i];
        return t;
    }

  private:
    void cambiato(int posizione, int tolti, int aggiunti)
    {
        const QString nuova = m_documento->toRawText();
        const QString via = m_copia.mid(posizione, tolti);
        const QString entrata = nuova.mid(posizione, aggiunti);
        if (via != entrata) {
            const qsizetype indice =
                std::min(m_copia.left(posizione).count(QChar::ParagraphSeparator), m_tipi.size());
            m_tipi.remove(indice,
                          std::min(via.count(QChar::ParagraphSeparator), m_tipi.size() - indice));
            m_tipi.insert(indice, entrata.count(QChar::ParagraphSeparator), ACapo::CrLf);
        }
        m_copia = nuova;
    }

    QTextDocument* m_documento;
    QVector<ACapo> m_tipi;
    QString m_copia;
};

namespace {

GuardiaACapo* guardia(const QPlainTextEdit* casella)
{
    // The box's one child of that name is its guard.
    return static_cast<GuardiaACapo*>(
        casella->findChild<QObject*>(kNomeGuardia, Qt::FindDirectChildrenOnly));
}

} // namespace

QString testoCasella(const QPlainTextEdit* casella)
{
    if (const GuardiaACapo* g = guardia(casella))
        return g->testo();
    // A box never filled through mostraTestoCasella: every line break was typed.
    return casella->document()->toRawText().replace(QChar::ParagraphSeparator,
                                                    QLatin1String("\r\n"));
}

void mostraTestoCasella(QPlainTextEdit* casella, const QString& testo)
{
    GuardiaACapo* g = guardia(casella);
    if (!g)
        g = new GuardiaACapo(casella);
    g->mostra(testo, casella);
}

} // namespace velk
