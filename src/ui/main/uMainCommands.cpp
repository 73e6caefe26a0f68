// The main window's commands on products, recipes and persons.

#include "uMain.h"

#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "data/TSharedLists.h"
#include "data/dmData.h"
#include "model/Deletions.h"
#include "ui/catalogue/TProductsPage.h"
#include "ui/catalogue/uEdit.h"
#include "ui/catalogue/uList.h"
#include "ui/catalogue/uProduct.h"
#include "ui/common/Messages.h"
#include "ui/common/ReportFailure.h"
#include "ui/exchange/uImport.h"
#include "ui/people/TPeoplePage.h"
#include "ui/people/uPerson.h"
#include "ui/recipes/TRecipesPage.h"
#include "ui/recipes/uRecipe.h"

namespace {

// The question of a text whose %1 names what the command acts on: the named field of the current row.
TReply AskAbout(int text, const TDataSet& dataSet, const QString& nameField) {
    return Confirm(LanguageText(text).arg(dataSet.FieldByName(nameField).toString()));
}

int CurrentSeq(const TDataSet& dataSet) {
    return dataSet.FieldByName(QStringLiteral("Seq")).toInt();
}

// Whether the user still wants an item deleted that menus hold: false when the user says No or the menus
// cannot be read (said). `question` has %1 for the persons and days, one person a line.
bool ConfirmMenuUses(TfrmData& data, int itemKind, int seq, const QString& question) {
    QList<TMenuUse> uses;
    QString error;
    if (!ReportedRead(ReadMenuUses(data, itemKind, seq, &uses, &error), error)) {
        return false;
    }
    return uses.isEmpty() || Confirm(question.arg(MenuUsesText(uses))) != TReply::No;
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
}

void TfrmMain::Import1Click() {
    ImportData(this);
}

void TfrmMain::cmdAddProductClick() {
    if (EditProduct(0, m_products->GroupPosition())) {
        m_products->ShowSavedRow(Global().LastSavedSeq);
    }
}

void TfrmMain::cmdEditProductClick() {
    if (m_data.Lists().qryProduct.RecordCount() > 0) {
        EditProduct(CurrentSeq(m_data.Lists().qryProduct), -1);
    }
}

void TfrmMain::cmdDeleteProductClick() {
    if (m_data.Lists().qryProduct.RecordCount() == 0 ||
        AskAbout(530, m_data.Lists().qryProduct, QStringLiteral("Product_Name")) != TReply::Yes) {
        return;
    }
    const int seq = CurrentSeq(m_data.Lists().qryProduct);
    // Escape on the second question goes on: only No keeps the product.
    if (CountRecipesUsing(seq) > 0 && Confirm(LanguageText(161)) == TReply::No) {
        return;
    }
    if (!ConfirmMenuUses(m_data, ItemKindProduct, seq,
                         Caption("These menus hold the product; deleting it takes it out of them:\n%1\n\nDo "
                                 "you still want to delete it?",
                                 "Te menu zawierają ten produkt; po jego usunięciu zniknie z nich:\n%1\n\n"
                                 "Czy mimo to go usunąć?"))) {
        return;
    }
    Reported(DeleteProduct(seq));
}

void TfrmMain::cmdAddRecipeClick() {
    if (EditRecipe(0, m_recipes->GroupPosition())) {
        m_recipes->ShowSavedRow(Global().LastSavedSeq);
    }
}

void TfrmMain::cmdEditRecipeClick() {
    if (m_data.Lists().qryRecipe.RecordCount() > 0) {
        EditRecipe(CurrentSeq(m_data.Lists().qryRecipe), -1);
    }
}

void TfrmMain::cmdDeleteRecipeClick() {
    if (m_data.Lists().qryRecipe.RecordCount() == 0 ||
        AskAbout(532, m_data.Lists().qryRecipe, QStringLiteral("Recipe_Name")) != TReply::Yes) {
        return;
    }
    const int seq = CurrentSeq(m_data.Lists().qryRecipe);
    if (!ConfirmMenuUses(
            m_data, ItemKindRecipe, seq,
            Caption("These menus name the recipe; after deleting it they will show an empty item "
                    "in its place:\n%1\n\nDo you still want to delete it?",
                    "Te menu zawierają ten przepis; po jego usunięciu pokażą w jego miejscu pustą "
                    "pozycję:\n%1\n\nCzy mimo to go usunąć?"))) {
        return;
    }
    Reported(DeleteRecipe(seq));
}

void TfrmMain::cmdAddPersonClick() {
    if (EditPerson(0)) {
        m_data.Lists().qryPerson.Locate(QStringLiteral("Seq"), Global().LastSavedSeq);
    }
}

void TfrmMain::cmdChangePersonClick() {
    if (m_data.Lists().qryPerson.RecordCount() > 0) {
        EditPerson(CurrentSeq(m_data.Lists().qryPerson));
    }
}

void TfrmMain::cmdDeletePersonClick() {
    if (m_data.Lists().qryPerson.FieldByName(QStringLiteral("Person_Name")).toString().isEmpty() ||
        AskAbout(533, m_data.Lists().qryPerson, QStringLiteral("Person_Name")) != TReply::Yes) {
        return;
    }
    Reported(DeletePerson(CurrentSeq(m_data.Lists().qryPerson)));
}
