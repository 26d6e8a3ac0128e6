#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QTabWidget;
class QWidget;

namespace velk {

// Where the focus goes in a source editor, so that the indexer works it from the keyboard: on
// the current page's kind list when the window opens and when the page changes (Ctrl+Tab and
// Ctrl+PgDn turn the pages from any control); after a save that keeps the window open, on the
// box of the value it found missing, or else back to the box the indexer was typing in; after a
// clearing, on the kind list again; after a panel of the page has closed (the catalogue, the
// treaty finder), on the first box of the page still to fill. Never on a button: the function
// keys and the typing work from the boxes.
class FuocoPagine final : public QObject {
  public:
    // `tipo`: the kind list of the page shown on tab `scheda`.
    FuocoPagine(QTabWidget* schede, std::function<QWidget*(int scheda)> tipo);

    void sulTipo();
    // After a store attempt that leaves the window open; `pulita`: the page was cleared.
    void dopoSalva(bool pulita);
    // The first control of the page, in the order Tab goes from the kind, still to fill: a box
    // still empty, a list with lines and none chosen; the kind list when none is left.
    void sulPrimoDaRiempire();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTabWidget* m_schede;
    std::function<QWidget*(int)> m_tipo;
    QPointer<QWidget> m_ultimoCampo;
};

} // namespace velk
