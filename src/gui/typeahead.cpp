/*
 * Ties a line edit to a list widget. Each text change runs rigaCheInizia, a case-insensitive
 * prefix scan that starts at row 1 and wraps round to row 0; cercaNellaLista then selects the
 * matching row and scrolls to it, or clears the selection. A separate filter selects a box's whole
 * text when the box gains the focus.
 */
#include "gui/typeahead.h"

#include "gui/controlli.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

namespace velk {

namespace {

class SelezionaAlFuoco final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(o); box && !box->text().isEmpty())
                // After the mouse press that brought the focus, which would place the cursor.
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
        // Returning false lets the box handle FocusIn as it normally would.
        return false;
    }
};

} // namespace

int rigaCheInizia(const QListWidget* lista, const QString& testo)
{
    const int n = lista->count();
    if (testo.isEmpty() || n == 0)
        return -1;
    for (int k = 1; k <= n; ++k) {
        // k runs from 1 to n, so i visits rows 1..n-1 and then 0: with n = 3 the order is 1, 2, 0;
        // with n = 1 only row 0 is checked.
        const int i = k % n;
        if (lista->item(i)->text().startsWith(testo, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void cercaNellaLista(QListWidget* lista, const QString& testo)
{
    const int i = rigaCheInizia(lista, testo);
    if (i < 0) {
        // With no match, both the current row and the selection are cleared, so no earlier line
        // stays highlighted.
        lista->setCurrentRow(-1);
        lista->clearSelection();
        return;
    }
    lista->setCurrentRow(i);
    lista->scrollToItem(lista->item(i));
}

void collegaTypeAhead(QLineEdit* casella, QListWidget* lista)
{
    QObject::connect(casella, &QLineEdit::textChanged, lista,
                     [lista](const QString& t) { cercaNellaLista(lista, t); });
    // Copying a line into the box changes its text, so the textChanged connection above searches
    // the list again.
    sceltaAlDoppioClick(lista, [casella](QListWidgetItem* i) { casella->setText(i->text()); });
}

void selezionaAlFuoco(QLineEdit* casella)
{
    // One filter per box, owned by it.
    casella->installEventFilter(new SelezionaAlFuoco(casella));
}

} // namespace velk
