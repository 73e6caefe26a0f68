// The main window's commands on products, recipes and persons.

#include "uMain.h"

#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "data/TSharedLists.h"
#include "data/TUndoJournal.h"
#include "data/dmData.h"
#include "model/Deletions.h"
#include "model/TPerson.h"
#include "model/TProduct.h"
#include "model/TProductTable.h"
#include "model/TRecipe.h"
#include "ui/catalogue/TProductsPage.h"
#include "ui/catalogue/uEdit.h"
#include "ui/catalogue/uList.h"
#include "ui/catalogue/uProduct.h"
#include "ui/common/Messages.h"
#include "ui/common/ReportFailure.h"
#include "ui/exchange/uFoodImport.h"
#include "ui/exchange/uImport.h"
#include "ui/exchange/uWebRecipe.h"
#include "ui/people/TPeoplePage.h"
#include "ui/people/uPerson.h"
#include "ui/recipes/TRecipesPage.h"
#include "ui/recipes/uRecipe.h"

#include <QFileInfo>

namespace {

// The named field of the current row: the name of what a command acts on.
QString CurrentName(const TDataSet& dataSet, const char* nameField) {
    return dataSet.FieldByName(QLatin1String(nameField)).toString();
}

// The question of a text whose %1 names what the command acts on.
TReply AskAbout(int text, const TDataSet& dataSet, const char* nameField) {
    // The reply goes back unchanged, so each caller decides what counts as consent. The delete
    // commands go on only with Yes, which makes Escape here stop the deletion.
    return Confirm(LanguageText(text).arg(CurrentName(dataSet, nameField)));
}

// Reads the key from the row the list stands on, so callers first make sure that there is one.
// They keep the key in a local, and the editor or deletion that follows works on that item
// wherever the list then stands.
int CurrentSeq(const TDataSet& dataSet) {
    return dataSet.FieldByName(QStringLiteral("Seq")).toInt();
}

// The stored names of a product, a recipe and a person, for the name of the command that saved them.
QString ProductName(TfrmData& data, int seq) {
    // Loads the product by its key instead of reading the list's row, so a name just changed in
    // the editor comes out as it was saved. A failed load gives an empty name.
    TProduct product;
    return product.Load(data, seq) ? product.Name : QString();
}

QString RecipeName(TfrmData& data, int seq) {
    TRecipe recipe;
    return recipe.Load(data, seq) ? recipe.Name : QString();
}

QString PersonName(TfrmData& data, int seq) {
    TDietician person;
    return person.LoadPerson(data, seq) ? person.Name : QString();
}

// Whether the user still wants an item deleted that menus hold: false when the user says No or the menus
// cannot be read (said). `question` has %1 for the persons and days, one person a line.
bool ConfirmMenuUses(TfrmData& data, int itemKind, int seq, const QString& question) {
    QList<TMenuUse> uses;
    QString error;
    // A failed read counts as a refusal: without knowing which menus hold the item, the deletion
    // must not go on.
    if (!ReportedRead(data, ReadMenuUses(data, itemKind, seq, &uses, &error), error)) {
        return false;
    }
    // With no uses the question is skipped and the answer is true. Otherwise only No stops the
    // deletion; Escape lets it go on, unlike in the first question of the delete commands.
    return uses.isEmpty() || Confirm(question.arg(MenuUsesText(uses))) != TReply::No;
}

} // namespace

// Ties the signals of the three pages to the commands below. It must run once, after the pages are
// made: a second run would connect everything again and start each command twice per click.
void TfrmMain::ConnectCommands() {
    connect(m_products, &TCataloguePage::AddClicked, this, &TfrmMain::cmdAddProductClick);
    connect(m_products, &TCataloguePage::EditClicked, this, &TfrmMain::cmdEditProductClick);
    connect(m_products, &TCataloguePage::DeleteClicked, this, &TfrmMain::cmdDeleteProductClick);
    connect(m_products, &TCataloguePage::EditGroupsClicked, this, [this] {
        // The undo command is a named local so that it lives until ShowGroupList returns. As a
        // temporary it would end before the first change was made.
        TUndoCommand command(m_data.Journal(), {"Change the product tables", "zmiana tabel produktów"});
        ShowGroupList(GroupKindProductTable);
    });
    connect(m_recipes, &TCataloguePage::AddClicked, this, &TfrmMain::cmdAddRecipeClick);
    connect(m_recipes, &TCataloguePage::EditClicked, this, &TfrmMain::cmdEditRecipeClick);
    connect(m_recipes, &TCataloguePage::DeleteClicked, this, &TfrmMain::cmdDeleteRecipeClick);
    connect(m_recipes, &TCataloguePage::EditGroupsClicked, this, [this] {
        TUndoCommand command(m_data.Journal(), {"Change the recipe groups", "zmiana grup przepisów"});
        ShowGroupList(GroupKindRecipeGroup);
    });
    connect(m_people, &TPeoplePage::AddClicked, this, &TfrmMain::cmdAddPersonClick);
    connect(m_people, &TPeoplePage::EditClicked, this, &TfrmMain::cmdChangePersonClick);
    connect(m_people, &TPeoplePage::DeleteClicked, this, &TfrmMain::cmdDeletePersonClick);
}

void TfrmMain::Import1Click() {
    // With an empty path the undo command gets an empty file name too, and ImportData is left to
    // deal with having no file.
    ImportExchangeFile(QString());
}

void TfrmMain::ImportExchangeFile(const QString& file) {
    // Only the last part of the path goes into the command's name: "C:/diet/week.cbm" gives
    // "week.cbm".
    TUndoCommand command(m_data.Journal(), {"Import the exchange file %1", "import pliku wymiany %1",
                                            QFileInfo(file).fileName()});
    ImportData(this, file);
}

void TfrmMain::ImportFoods() {
    TUndoCommand command(m_data.Journal(), {"Import a food table", "import tabeli wartości odżywczych"});
    ImportFoodTable(this);
}

void TfrmMain::ImportRecipeFromWeb() {
    TUndoCommand command(m_data.Journal(),
                         {"Import a recipe from the web", "import przepisu ze strony internetowej"});
    ImportWebRecipe(m_data, MeasureList(), GroupList(), this);
}

void TfrmMain::cmdAddProductClick() {
    // The command starts before the editor opens, so that it spans the saving, but the name for %1
    // is not known until the user has saved. NameSubject fills it in afterwards, and a cancelled
    // editor leaves the command without a subject.
    TUndoCommand command(m_data.Journal(), {"Add product %1", "dodanie produktu %1"});
    // Key 0 asks for a new product, placed by the group the page shows. The edit command passes an
    // existing key and -1 instead.
    if (EditProduct(0, m_products->GroupPosition())) {
        // The editor was given 0, so the new key can be learnt only from LastSavedSeq. It is
        // global state that another save would overwrite, so read it straight after the editor
        // returns true.
        command.NameSubject(ProductName(m_data, Global().LastSavedSeq));
        m_products->ShowSavedRow(Global().LastSavedSeq);
    }
}

void TfrmMain::cmdEditProductClick() {
    if (m_data.Lists().qryProduct.RecordCount() > 0) {
        const int seq = CurrentSeq(m_data.Lists().qryProduct);
        TUndoCommand command(m_data.Journal(), {"Save product %1", "zapisanie produktu %1"});
        if (EditProduct(seq, -1)) {
            command.NameSubject(ProductName(m_data, seq));
        }
    }
}

void TfrmMain::cmdDeleteProductClick() {
    // The count is tested first, so on an empty list no name is read and no question appears.
    if (m_data.Lists().qryProduct.RecordCount() == 0 ||
        AskAbout(530, m_data.Lists().qryProduct, "Product_Name") != TReply::Yes) {
        return;
    }
    const int seq = CurrentSeq(m_data.Lists().qryProduct);
    // Escape on the second question goes on: only No keeps the product.
    if (CountRecipesUsing(m_data, seq) > 0 && Confirm(LanguageText(161)) == TReply::No) {
        return;
    }
    // This comes after the question on recipes, so a product used in both recipes and menus takes
    // three answers, and an unused one only the first.
    if (!ConfirmMenuUses(m_data, ItemKindProduct, seq,
                         Caption("These menus hold the product; deleting it takes it out of them:\n%1\n\nDo "
                                 "you still want to delete it?",
                                 "Te menu zawierają ten produkt; po jego usunięciu zniknie z nich:\n%1\n\n"
                                 "Czy mimo to go usunąć?"))) {
        return;
    }
    // Started after the last question, so a declined deletion opens no undo command. The name is
    // read here, while the row still exists; after DeleteProduct it could no longer be found.
    TUndoCommand command(m_data.Journal(), {"Delete product %1", "usunięcie produktu %1",
                                            CurrentName(m_data.Lists().qryProduct, "Product_Name")});
    Reported(m_data, DeleteProduct(m_data, seq));
}

void TfrmMain::cmdAddRecipeClick() {
    TUndoCommand command(m_data.Journal(), {"Add recipe %1", "dodanie przepisu %1"});
    if (EditRecipe(0, m_recipes->GroupPosition())) {
        command.NameSubject(RecipeName(m_data, Global().LastSavedSeq));
        m_recipes->ShowSavedRow(Global().LastSavedSeq);
    }
}

void TfrmMain::cmdEditRecipeClick() {
    if (m_data.Lists().qryRecipe.RecordCount() > 0) {
        const int seq = CurrentSeq(m_data.Lists().qryRecipe);
        TUndoCommand command(m_data.Journal(), {"Save recipe %1", "zapisanie przepisu %1"});
        if (EditRecipe(seq, -1)) {
            command.NameSubject(RecipeName(m_data, seq));
        }
    }
}

void TfrmMain::cmdDeleteRecipeClick() {
    if (m_data.Lists().qryRecipe.RecordCount() == 0 ||
        AskAbout(532, m_data.Lists().qryRecipe, "Recipe_Name") != TReply::Yes) {
        return;
    }
    const int seq = CurrentSeq(m_data.Lists().qryRecipe);
    // Recipes get no question about other recipes, only about menus. Its text differs from the one
    // for products, because the menus keep an empty item where the recipe stood.
    if (!ConfirmMenuUses(
            m_data, ItemKindRecipe, seq,
            Caption("These menus name the recipe; after deleting it they will show an empty item "
                    "in its place:\n%1\n\nDo you still want to delete it?",
                    "Te menu zawierają ten przepis; po jego usunięciu pokażą w jego miejscu pustą "
                    "pozycję:\n%1\n\nCzy mimo to go usunąć?"))) {
        return;
    }
    // As with products, the name must be taken before the deletion removes the row it is read
    // from.
    TUndoCommand command(m_data.Journal(), {"Delete recipe %1", "usunięcie przepisu %1",
                                            CurrentName(m_data.Lists().qryRecipe, "Recipe_Name")});
    Reported(m_data, DeleteRecipe(m_data, seq));
}

void TfrmMain::cmdAddPersonClick() {
    TUndoCommand command(m_data.Journal(), {"Add person %1", "dodanie osoby %1"});
    if (EditPerson(0)) {
        // The name and the jump to the new person both rest on LastSavedSeq, so nothing that saves
        // may come between the editor and these two lines.
        command.NameSubject(PersonName(m_data, Global().LastSavedSeq));
        m_people->GoToPerson(Global().LastSavedSeq);
    }
}

void TfrmMain::cmdChangePersonClick() {
    if (m_people->CurrentRow().RecordCount() > 0) {
        const int seq = CurrentSeq(m_people->CurrentRow());
        TUndoCommand command(m_data.Journal(), {"Save person %1", "zapisanie osoby %1"});
        if (EditPerson(seq)) {
            command.NameSubject(PersonName(m_data, seq));
        }
    }
}

void TfrmMain::cmdDeletePersonClick() {
    const TDataSet& person = m_people->CurrentRow();
    // The guard here is the name, not the record count as in the other commands. It covers having
    // no current person, and it also passes over a row whose name is empty.
    if (person.FieldByName(QStringLiteral("Person_Name")).toString().isEmpty() ||
        AskAbout(533, person, "Person_Name") != TReply::Yes) {
        return;
    }
    const int seq = CurrentSeq(person);
    TUndoCommand command(m_data.Journal(),
                         {"Delete person %1", "usunięcie osoby %1", CurrentName(person, "Person_Name")});
    Reported(m_data, DeletePerson(m_data, seq));
}
