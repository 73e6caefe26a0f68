/*
 * Builds the objects a run works with and makes them reachable through the registered base
 * services, frmData and CurrentContext. Each context remembers what those three held before and
 * puts it back on destruction, so nested contexts behave as a stack. The lists of persons, product
 * tables and recipe groups are told to follow the data module only once all members exist.
 */
#include "TAppContext.h"

#include "TMealMenu.h"
#include "TMeasure.h"
#include "TPerson.h"
#include "TProductTable.h"
#include "base/TBaseServices.h"
#include "data/TChangeNotifier.h"
#include "data/dmData.h"

#include <QtGlobal>

namespace {

TAppContext* CurrentContext = nullptr;

} // namespace

// The initialisers run in the order of the members, so frmData already points to the new data
// module while the lists are made.
TAppContext::TAppContext()
    : m_base(std::make_unique<TBaseServices>()), m_previousBase(RegisterBaseServices(m_base.get())),
      m_data(std::make_unique<TfrmData>()), m_previousData(std::exchange(frmData, m_data.get())),
      m_measures(std::make_unique<TMeasureList>()), m_productTables(std::make_unique<TProductTableList>()),
      m_groups(std::make_unique<TGroupList>()), m_persons(std::make_unique<TPersonList>()),
      m_menuState(std::make_unique<TMenuState>()), m_previous(std::exchange(CurrentContext, this)) {
    m_persons->Follow(*m_data);
    m_productTables->Follow(*m_data, &TChangeNotifier::ProductTablesChanged);
    m_groups->Follow(*m_data, &TChangeNotifier::RecipeGroupsChanged);
    // A context within another keeps showing its questions, progress and cursors the same way.
    if (m_previousBase != nullptr) {
        m_base->Cursors = m_previousBase->Cursors;
        m_base->MessageHandler = m_previousBase->MessageHandler;
        m_base->OpenFileHandler = m_previousBase->OpenFileHandler;
        m_base->ProgressFactory = m_previousBase->ProgressFactory;
    }
}

TAppContext::~TAppContext() {
    if (CurrentContext != this) {
        qFatal("Application contexts must go in the reverse order of making");
    }
    CurrentContext = m_previous;
    // The lists go before the data module, which three of them follow.
    m_menuState.reset();
    m_persons.reset();
    m_groups.reset();
    m_productTables.reset();
    m_measures.reset();
    m_data.reset(); // closes the data file while the program state is still there
    frmData = m_previousData;
    RegisterBaseServices(m_previousBase);
    m_base.reset();
}

TAppContext& TAppContext::Current() {
    if (CurrentContext == nullptr) {
        qFatal("No application context");
    }
    return *CurrentContext;
}
