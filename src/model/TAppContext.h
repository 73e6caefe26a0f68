#pragma once

#include <memory>

class TfrmData;
class TGroupList;
class TMeasureList;
class TPersonList;
class TProductTableList;
struct TBaseServices;
struct TMenuState;

// The objects that live for one run of the program (or of a test case, benchmark or tool), made in this order
// and destroyed in the reverse one:
//   1. the base services: program state (Global()), cursor stack (Cursors()), the dialog and progress
//      handlers;
//   2. the data module (frmData) with its change notifier and shared lists, which closes the data file
//      when it goes;
//   3. the lists read from the open file: measures, product tables, recipe groups, persons, and the menus of
//      the calendar page.
// The accessors keep their names and reach the current context. A context made while another lives is the
// current one until it goes (a test case or a benchmark step makes its own); it starts with the enclosing
// one's cursor stack and dialog and progress handlers, and with state and lists of its own. Contexts go in
// the reverse order of making.
class TAppContext {
public:
    TAppContext();
    ~TAppContext();
    TAppContext(const TAppContext&) = delete;
    TAppContext& operator=(const TAppContext&) = delete;

    TfrmData& Data() const { return *m_data; }
    TMeasureList& Measures() const { return *m_measures; }
    TProductTableList& ProductTables() const { return *m_productTables; }
    TGroupList& Groups() const { return *m_groups; }
    TPersonList& Persons() const { return *m_persons; }
    TMenuState& MenuState() const { return *m_menuState; }

    // The current context; stops the program when there is none.
    static TAppContext& Current();

private:
    // Members in the order of construction (destruction runs backwards).
    std::unique_ptr<TBaseServices> m_base;
    TBaseServices* m_previousBase = nullptr;
    std::unique_ptr<TfrmData> m_data;
    TfrmData* m_previousData = nullptr;
    std::unique_ptr<TMeasureList> m_measures;
    std::unique_ptr<TProductTableList> m_productTables;
    std::unique_ptr<TGroupList> m_groups;
    std::unique_ptr<TPersonList> m_persons;
    std::unique_ptr<TMenuState> m_menuState;
    TAppContext* m_previous = nullptr;
};
