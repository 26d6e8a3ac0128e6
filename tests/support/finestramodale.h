#pragma once

#include "gui/qtdialogs.h"

#include <utility>

namespace velk::test {

// For one test, the program's modal dialogs are run by `runner` instead of waiting for a user;
// the runner in place before comes back when the scope ends. Window tests only (velkgui).
class FinestraModale final {
  public:
    explicit FinestraModale(DialogRunner runner) : m_previous(setDialogRunner(std::move(runner))) {}
    ~FinestraModale() { setDialogRunner(std::move(m_previous)); }
    FinestraModale(const FinestraModale&) = delete;
    FinestraModale& operator=(const FinestraModale&) = delete;

  private:
    DialogRunner m_previous;
};

} // namespace velk::test
