#pragma once

// Small pieces both source editors' windows build their pages with.

#include "gui/controlli.h"
#include "gui/dialogs.h"
#include "sources/citazione.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

#include <algorithm>
#include <initializer_list>

namespace velk {

// A control with its name, the name the program and the tests know it by.
template <typename W> W* controllo(QWidget* parent, const char* nome)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(nome));
    return w;
}

// A widget that only gathers controls into one part of a page (a lookup box over its list): it
// shows while one of them does (mostra()).
inline QWidget* gruppoDiControlli(QWidget* parent)
{
    auto* gruppo = new QWidget(parent);
    gruppo->setProperty("gruppoDiControlli", true);
    return gruppo;
}

// Shows or hides a group of controls of a page.
inline void mostra(std::initializer_list<QWidget*> controlli, bool visibile)
{
    for (QWidget* w : controlli)
        if (w)
            w->setVisible(visibile);
    for (QWidget* w : controlli) {
        QWidget* gruppo = w ? w->parentWidget() : nullptr;
        if (!gruppo || !gruppo->property("gruppoDiControlli").toBool())
            continue;
        const auto parti = gruppo->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        gruppo->setVisible(std::any_of(parti.cbegin(), parti.cend(),
                                       [](const QWidget* c) { return !c->isHidden(); }));
    }
}

// What the controls both editors' pages have hold: the kind, the chosen line of the name list,
// the partitions, the date and number, the decree and order ticks (a tick counts whatever its
// state but unticked). Into the page values the store step receives.
template <typename Valori, typename Pagina> void leggiControlliComuni(const Pagina& g, Valori& v)
{
    v.ComboFonte = g.ComboFonte->currentText();
    if (const QListWidgetItem* i = g.lstFonte->currentItem(); i && i->isSelected())
        v.lstFonte = i->text();
    v.txtArt = g.txtArt->text();
    v.ComboRipA = testoCombo(g.ComboRipA);
    v.txtComma = g.txtComma->text();
    v.ComboRipC = testoCombo(g.ComboRipC);
    v.txtLett = g.txtLett->text();
    v.txtNumP = g.txtNumP->text();
    v.txtAll = g.txtAll->text();
    v.txtGG = g.txtGG->text();
    v.ComboMese = testoCombo(g.ComboMese);
    v.txtAA = g.txtAA->text();
    v.txtN = g.txtN->text();
    v.chkDecr = g.chkDecr->checkState() != Qt::Unchecked;
    v.chkOrd = g.chkOrd->checkState() != Qt::Unchecked;
}

// What a store step answered, told the user: its message, if any, and after a refusal the focus
// on the page's control that holds the missing value, when the page shows it, so that the
// indexer mends the page where the message points. Gives back the outcome, 1 or -1.
inline int mostraEsitoFonte(const EsitoFonte& esito, QWidget* pagina)
{
    if (!esito.messaggio.isEmpty())
        msgBox(esito.messaggio, Buttons::Ok, Icon::None, esito.titolo);
    if (!esito.salvata() && !esito.campo.isEmpty()) {
        auto* campo = pagina->findChild<QWidget*>(esito.campo);
        if (campo && campo->isVisibleTo(pagina))
            campo->setFocus();
    }
    return esito.risultato;
}

} // namespace velk
