// The main window's commands on products, recipes and persons.

#include "uMain.h"

#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "base/uDialogHooks.h"
#include "data/dmData.h"
#include "model/TDeletions.h"
#include "model/TPerson.h"
#include "ui/catalogue/uEdit.h"
#include "ui/catalogue/uList.h"
#include "ui/catalogue/uMainProducts.h"
#include "ui/catalogue/uProduct.h"
#include "ui/common/ReportFailure.h"
#include "ui/exchange/uImport.h"
#include "ui/menus/uMainCalendar.h"
#include "ui/people/uMainPeople.h"
#include "ui/people/uPerson.h"
#include "ui/recipes/uMainRecipes.h"
#include "ui/recipes/uRecipe.h"

namespace {

// A question before a destructive command: Yes and No, No preselected.
int Ask(int text) {
    return ShowMessageDialog(LanguageText(text), mtConfirmation, mbYes | mbNo, Global().LanguageNumber, 2);
}

int CurrentSeq(const TDataSet& dataSet) {
    return dataSet.FieldByName(QStringLiteral("Seq")).toInt();
}

// Refreshes a list and moves it to the row saved last.
void ShowSavedRow(TfrmData& data, TDataSet& dataSet) {
    data.RefreshDataSet(dataSet);
    dataSet.Locate(QStringLiteral("Seq"), Global().LastSavedSeq);
}

} // namespace

void TfrmMain::ConnectCommands() {
    connect(m_products, &TCataloguePage::AddClicked, this, &TfrmMain::cmdAddProductClick);
    connect(m_products, &TCataloguePage::EditClicked, this, &TfrmMain::cmdEditProductClick);
    connect(m_products, &TCataloguePage::DeleteClicked, this, &TfrmMain::cmdDeleteProductClick);
    connect(m_products, &TCataloguePage::EditGroupsClicked, this,
            [] { ShowGroupList(GroupKindProductTable); });
    connect(m_recipes, &TCataloguePage::AddClicked, this, &TfrmMain::cmdAddRecipeClick);
    connect(m_recipes, &TCataloguePage::EditClicked, this, &TfrmMain::cmdEditRecipeClick);
    connect(m_recipes, &TCataloguePage::DeleteClicked, this, &TfrmMain::cmdDeleteRecipeClick);
    connect(m_recipes, &TCataloguePage::EditGroupsClicked, this, [] { ShowGroupList(GroupKindRecipeGroup); });
    connect(m_people, &TPeoplePage::AddClicked, this, &TfrmMain::cmdAddPersonClick);
    connect(m_people, &TPeoplePage::EditClicked, this, &TfrmMain::cmdChangePersonClick);
    connect(m_people, &TPeoplePage::DeleteClicked, this, &TfrmMain::cmdDeletePersonClick);
    SetGroupNamesListener([this](int kind) {
        (kind == GroupKindRecipeGroup ? static_cast<TCataloguePage*>(m_recipes) : m_products)
            ->RefillGroupBox();
    });
}

void TfrmMain::Import1Click() {
    if (!ImportData(this)) {
        return;
    }
    m_products->RefillGroupBox();
    m_recipes->RefillGroupBox();
    m_data.RefreshDataSet(m_data.qryProduct);
    m_data.RecipesChanged();
    m_products->ShowButtons();
    m_recipes->ShowButtons();
    m_calendar->ShowMenuAgain();
}

void TfrmMain::cmdAddProductClick() {
    if (EditProduct(0, m_products->GroupPosition())) {
        ShowSavedRow(m_data, m_data.qryProduct);
        m_products->ShowButtons();
    }
}

void TfrmMain::cmdEditProductClick() {
    if (m_data.qryProduct.RecordCount() == 0) {
        return;
    }
    if (EditProduct(CurrentSeq(m_data.qryProduct), -1)) {
        m_data.RefreshDataSet(m_data.qryProduct);
    }
}

void TfrmMain::cmdDeleteProductClick() {
    if (m_data.qryProduct.RecordCount() == 0 || Ask(160) != mrYes) {
        return;
    }
    const int seq = CurrentSeq(m_data.qryProduct);
    // Escape on the second question goes on: only No keeps the product.
    if (CountRecipesUsing(seq) > 0 && Ask(161) == mrNo) {
        return;
    }
    if (!Reported(DeleteProduct(seq))) {
        return;
    }
    m_data.RefreshDataSet(m_data.qryProduct);
    m_calendar->ShowMenuAgain();
    m_products->ShowButtons();
}

void TfrmMain::cmdAddRecipeClick() {
    if (EditRecipe(0, m_recipes->GroupPosition())) {
        ShowSavedRow(m_data, m_data.qryRecipe);
        m_recipes->ShowButtons();
    }
}

void TfrmMain::cmdEditRecipeClick() {
    if (m_data.qryRecipe.RecordCount() == 0) {
        return;
    }
    if (EditRecipe(CurrentSeq(m_data.qryRecipe), -1)) {
        m_data.RefreshDataSet(m_data.qryRecipe);
        m_calendar->ShowMenuAgain();
    }
}

void TfrmMain::cmdDeleteRecipeClick() {
    if (m_data.qryRecipe.RecordCount() == 0 || Ask(162) != mrYes) {
        return;
    }
    if (!Reported(DeleteRecipe(CurrentSeq(m_data.qryRecipe)))) {
        return;
    }
    m_data.RefreshDataSet(m_data.qryRecipe);
    m_recipes->ShowButtons();
}

void TfrmMain::cmdAddPersonClick() {
    if (EditPerson(0)) {
        ShowSavedRow(m_data, m_data.qryPerson);
        Persons().LoadFromDatabase();
        m_calendar->FillPersons();
    }
}

void TfrmMain::cmdChangePersonClick() {
    if (m_data.qryPerson.RecordCount() == 0) {
        return;
    }
    if (EditPerson(CurrentSeq(m_data.qryPerson))) {
        m_data.RefreshDataSet(m_data.qryPerson);
        Persons().LoadFromDatabase();
        m_calendar->FillPersons();
        m_calendar->ShowMenuAgain();
    }
}

void TfrmMain::cmdDeletePersonClick() {
    if (m_data.qryPerson.FieldByName(QStringLiteral("Person_Name")).toString().isEmpty() ||
        Ask(379) != mrYes) {
        return;
    }
    if (!Reported(DeletePerson(CurrentSeq(m_data.qryPerson)))) {
        return;
    }
    m_data.RefreshDataSet(m_data.qryPerson);
    Persons().LoadFromDatabase();
    m_calendar->FillPersons();
    m_calendar->ShowMenuAgain();
}
