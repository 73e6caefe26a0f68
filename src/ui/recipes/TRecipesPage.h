#pragma once

#include "ui/common/TCataloguePage.h"

class QHBoxLayout;

// The recipes page of the main window: the recipe list filtered by recipe group, with its values per
// portion or per 100 g.
class TRecipesPage : public TCataloguePage {
    Q_OBJECT
public:
    // The recipes of the file that `data` has open.
    explicit TRecipesPage(TfrmData& data, QWidget* parent = nullptr);

    void ApplyLanguage() override;
    bool PerServe() const { return m_perServe; }

protected:
    TRowArrangement ListArrangement() const override;
    int GroupSeqByName(const QString& name) const override;
    void FillGroupNames(TComboBoxTarget& box) const override;
    TTriggerResult HandleOwnTrigger(QObject* trigger) override;

private:
    void ShowValueMode();

    bool m_perServe = true;
    TPxHotLabel* lblRecipePerServe;
    TPxHotLabel* lblRecipePer100g;
    QLabel* imgArrRtRecipe;
    QLabel* lblRecipePortions;
    QLabel* panProportionsRecipe;
    QHBoxLayout* m_modes;
};
