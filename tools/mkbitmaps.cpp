// Draws the pictures of the document editor's buttons.
// Usage: mkbitmaps <output folder>          the text buttons' bitmaps, into the program folder
//        mkbitmaps --icone <output folder>  the other buttons' icons, built into the program
//
// Each text button's picture comes in two forms: without "-r" (no text of the kind stored: an
// empty sheet) and with "-r" (a text stored: the sheet written on, with a red mark in the
// corner), so that the user sees at a glance which texts a document has. The program loads them
// from its folder at run time. The icons of the list, copy and record buttons never change:
// they go into the program's resources (":/icone/nuovo.png" ...).

#include "model/pulsantitesto.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cstdio>
#include <functional>

namespace {

constexpr int kLato = 24;
const QColor kSfondo(224, 224, 224);
const QColor kInchiostro(40, 40, 40);
const QColor kSegno(200, 30, 30);

// A sheet of paper; `scritto` adds the lines of a text.
void foglio(QPainter& p, const QRectF& r, bool scritto)
{
    p.setPen(QPen(kInchiostro, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    if (!scritto)
        return;
    p.setPen(QPen(QColor(60, 60, 160), 1));
    for (qreal y = r.top() + 4; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

// A pencil lying from the lower left to the upper right, its tip at `punta`.
void matita(QPainter& p, const QPointF& punta)
{
    p.setPen(QPen(kInchiostro, 1));
    p.setBrush(QColor(240, 190, 40));
    const QPolygonF corpo({punta + QPointF(3, -3), punta + QPointF(11, -11),
                           punta + QPointF(13, -9), punta + QPointF(5, -1)});
    p.drawPolygon(corpo);
    p.setBrush(kInchiostro);
    p.drawPolygon(QPolygonF({punta, punta + QPointF(3, -3), punta + QPointF(5, -1)}));
}

// A notepad: a sheet with the rings of its binding along the top.
void blocco(QPainter& p, bool scritto)
{
    foglio(p, QRectF(4.5, 5.5, 14, 16), scritto);
    p.setPen(QPen(kInchiostro, 1));
    p.setBrush(Qt::NoBrush);
    for (int x = 7; x <= 16; x += 3)
        p.drawEllipse(QRectF(x - 1, 3, 2, 4));
}

// An arrow leaving the sheet: the text carried over into another language.
void freccia(QPainter& p)
{
    p.setPen(QPen(QColor(20, 110, 40), 2));
    p.drawLine(QPointF(10, 12), QPointF(20, 12));
    p.setBrush(QColor(20, 110, 40));
    p.drawPolygon(QPolygonF({QPointF(22, 12), QPointF(17, 8), QPointF(17, 16)}));
}

void segnoTesto(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kSegno);
    p.drawEllipse(QRectF(15, 15, 8, 8));
}

bool disegna(const QString& cartella, const QString& nome, bool pieno,
             const std::function<void(QPainter&, bool)>& figura)
{
    QImage img(kLato, kLato, QImage::Format_RGB32);
    img.fill(kSfondo);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        figura(p, pieno);
        if (pieno)
            segnoTesto(p);
    }
    const QString path = QDir(cartella).filePath(nome);
    if (!img.save(path, "BMP")) {
        std::fprintf(stderr, "mkbitmaps: impossibile scrivere %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The icons of the buttons beside the lists and of the record commands, on a clear ground.
enum class Icona { Nuovo, Modifica, Elimina, CopiaInNota, Duplica, Indietro, Avanti };

void disegnaIcona(QPainter& p, Icona icona)
{
    switch (icona) {
    case Icona::Nuovo:
        p.setPen(QPen(QColor(20, 120, 40), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 4), QPointF(10, 16));
        p.drawLine(QPointF(4, 10), QPointF(16, 10));
        break;
    case Icona::Modifica:
        p.setPen(QPen(kInchiostro, 1));
        p.setBrush(QColor(240, 190, 40));
        p.drawPolygon(QPolygonF({QPointF(6, 14), QPointF(14, 4), QPointF(17, 7), QPointF(9, 17)}));
        p.setBrush(kInchiostro);
        p.drawPolygon(QPolygonF({QPointF(6, 14), QPointF(9, 17), QPointF(4, 18)}));
        break;
    case Icona::Elimina:
        p.setPen(QPen(QColor(190, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(15, 15));
        p.drawLine(QPointF(15, 5), QPointF(5, 15));
        break;
    case Icona::CopiaInNota:
        p.setPen(QPen(kInchiostro, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 8.5, 13, 10));
        p.setPen(QPen(QColor(60, 60, 160), 1));
        p.drawLine(QPointF(6, 12), QPointF(14, 12));
        p.drawLine(QPointF(6, 15), QPointF(14, 15));
        p.setPen(QPen(QColor(20, 110, 40), 2));
        p.drawLine(QPointF(10, 1), QPointF(10, 7));
        p.setBrush(QColor(20, 110, 40));
        p.drawPolygon(QPolygonF({QPointF(10, 9), QPointF(7, 5), QPointF(13, 5)}));
        break;
    case Icona::Duplica:
        p.setPen(QPen(kInchiostro, 1));
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(QRectF(2.5, 2.5, 10, 12));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7.5, 5.5, 10, 12));
        break;
    case Icona::Indietro:
    case Icona::Avanti: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 70, 160));
        const bool avanti = icona == Icona::Avanti;
        const qreal punta = avanti ? 16 : 4;
        const qreal base = avanti ? 6 : 14;
        p.drawPolygon(QPolygonF({QPointF(punta, 10), QPointF(base, 3), QPointF(base, 17)}));
        break;
    }
    }
}

bool scriviIcone(const QString& cartella)
{
    const std::pair<const char*, Icona> icone[] = {
        {"nuovo.png", Icona::Nuovo},     {"modifica.png", Icona::Modifica},
        {"elimina.png", Icona::Elimina}, {"copiainnota.png", Icona::CopiaInNota},
        {"duplica.png", Icona::Duplica}, {"indietro.png", Icona::Indietro},
        {"avanti.png", Icona::Avanti},
    };
    for (const auto& [nome, icona] : icone) {
        QImage img(20, 20, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            disegnaIcona(p, icona);
        }
        const QString path = QDir(cartella).filePath(QLatin1String(nome));
        if (!img.save(path, "PNG")) {
            std::fprintf(stderr, "mkbitmaps: impossibile scrivere %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const bool icone = args.size() == 3 && args[1] == QLatin1String("--icone");
    if (args.size() != 2 && !icone) {
        std::fprintf(stderr, "uso: mkbitmaps [--icone] <cartella di uscita>\n");
        return 2;
    }
    const QString cartella = args.last();
    if (!QDir().mkpath(cartella)) {
        std::fprintf(stderr, "mkbitmaps: impossibile creare %s\n", qPrintable(cartella));
        return 1;
    }
    if (icone)
        return scriviIcone(cartella) ? 0 : 1;

    const auto scrivi = [](QPainter& p, bool pieno) {
        foglio(p, QRectF(3.5, 2.5, 13, 18), pieno);
        matita(p, QPointF(9, 20));
    };
    const auto esporta = [](QPainter& p, bool pieno) {
        foglio(p, QRectF(2.5, 3.5, 11, 16), pieno);
        freccia(p);
    };
    const auto npad = [](QPainter& p, bool pieno) { blocco(p, pieno); };
    const auto npadScrivi = [](QPainter& p, bool pieno) {
        blocco(p, pieno);
        matita(p, QPointF(8, 22));
    };

    using namespace velk;
    const bool ok = disegna(cartella, kImmagineWrite, false, scrivi) &&
                    disegna(cartella, kImmagineWriteR, true, scrivi) &&
                    disegna(cartella, kImmagineExport, false, esporta) &&
                    disegna(cartella, kImmagineExportR, true, esporta) &&
                    disegna(cartella, kImmagineNpad, false, npad) &&
                    disegna(cartella, kImmagineNpadR, true, npad) &&
                    disegna(cartella, kImmagineNpadwrit, false, npadScrivi) &&
                    disegna(cartella, kImmagineNpadwritR, true, npadScrivi);
    return ok ? 0 : 1;
}
