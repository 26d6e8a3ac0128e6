#pragma once

#include <QHBoxLayout>
#include <QPushButton>

#include <initializer_list>

namespace velk {

// A command button of the editor's record dialogs. Enter in a box must not press it: these
// dialogs store only when the user clicks.
inline QPushButton* pulsanteComando(QWidget* parent, const char* nome, const QString& testo)
{
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

// The dialog's buttons, on the right of one row.
inline QHBoxLayout* rigaComandi(std::initializer_list<QPushButton*> pulsanti)
{
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    for (QPushButton* b : pulsanti)
        riga->addWidget(b);
    return riga;
}

} // namespace velk
