#pragma once

#include "model/TMenuGrid.h"
#include "ui/common/TItemGridView.h"

#include <array>

class TListCaptions;
class TMealMenuList;

// The menu grid of the calendar page: a heading row per meal and its items below, drawn without lines, the
// row chosen in red. Return or Enter (and a double click) ask to open the chosen item, Delete to delete it.
// Every column stays in view as long as it can: on a narrow page the figures give way toward the width of
// their numbers before the names do, and a name cut short shows whole as the cell's tooltip.
class TMenuGridView : public TItemGridView {
    Q_OBJECT
public:
    explicit TMenuGridView(QWidget* parent = nullptr);

    // Shows a menu's rows and chooses the row of the menu state's last item (else the first row).
    void ShowMenu(const TMealMenuList& menu);
    // The position in the menu of the chosen row's item; -1 for a heading row or none.
    int SelectedItem() const;
    // The meal of the chosen row (heading or item); 0 for none.
    int SelectedMealType() const;
    // The width a column of figures takes where the page has the room.
    void SetWantedWidth(int column, int width);
    // Keeps each column wide enough for what the captions over or under it cannot narrow.
    void KeepRoomFor(const TListCaptions* captions);
    // Shares the width out again (after the rows or the captions changed).
    void FitColumns();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // The narrowest a column gets before the grid scrolls.
    int LeastWidth(int column) const;

    TMenuGrid* m_grid;
    std::array<int, MenuGridColumns> m_wanted{};
    QList<const TListCaptions*> m_captions;
};
