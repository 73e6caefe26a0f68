#pragma once

#include "model/NameCheck.h"
#include "model/TProduct.h"
#include "ui/common/Messages.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class TMeasureTypePages;
class TNavigationBand;
class TPxComboBox;
class TPxFlatButton;
class TPxNumEdit;
class TfrmData;

// Results of saving a recipe under another name.
constexpr int SaveAsCancelled = 0;
constexpr int SaveAsNewRecipe = 1;
constexpr int SaveAsNewProduct = 2;

// Saves the recipe being edited as a new recipe under a new name, or as a new product whose values per
// 100 g are the recipe's. The window changes only the prepared product and the new name.
class TfrmSaveRecipeAs : public QDialog {
    Q_OBJECT
public:
    TfrmSaveRecipeAs(const QString& recipeName, TProduct& product, QWidget* parent = nullptr);

    void ShowPage(int tag);
    int CurrentPage() const;
    const QString& NewRecipeName() const { return m_newRecipeName; }

private:
    void BuildControls();
    void SetCaptions();
    void MeasureChanged();
    void SaveClicked();
    bool ValidateNewRecipe();
    bool ValidateNewProduct();
    bool Refuse(const QString& message, QWidget* focus, TMessageIcon icon = TMessageIcon::Information);
    // The name of the new recipe or product, with its message when it cannot be taken.
    bool CheckNewName(TNameKind kind, QString* name, QLineEdit* edit);

    TfrmData& m_data; // the application context's, taken when the window is made
    TProduct& m_product;
    QString m_newRecipeName;
    TNavigationBand* m_band;
    QLabel* lblHint;
    QStackedWidget* ntePages;
    QLabel* lblRecipeName;
    QLineEdit* txtRecipe_Name;
    QLabel* lblProductName;
    QLineEdit* txtProduct_Name;
    QLabel* lblProductGroup;
    TPxComboBox* cboProductTable;
    QLabel* lblMeasure;
    QComboBox* cboMeasure;
    TMeasureTypePages* nteMeasures;
    TPxFlatButton* cmdSave;
    TPxFlatButton* cmdCancel;
};

// Returns SaveAsCancelled, SaveAsNewRecipe (with the new name) or SaveAsNewProduct (the product ready).
int SaveRecipeAs(const QString& recipeName, TProduct& product, QString* newRecipeName);
