// Draws the pictures of the document editor's text buttons into the program folder.
// Usage: mkbitmaps <output folder>
//
// Each picture comes in two forms: without "-r" (no text of the kind stored: an empty sheet)
// and with "-r" (a text stored: the sheet written on, with a red mark in the corner), so that
// the user sees at a glance which texts a document has.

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

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "uso: mkbitmaps <cartella di uscita>\n");
        return 2;
    }
    const QString cartella = args[1];
    if (!QDir().mkpath(cartella)) {
        std::fprintf(stderr, "mkbitmaps: impossibile creare %s\n", qPrintable(cartella));
        return 1;
    }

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
