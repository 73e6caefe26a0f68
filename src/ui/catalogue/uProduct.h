#pragma once

#include "model/TProduct.h"

#include "ui/common/TEditorDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class TMeasureTypePages;
class TNavigationBand;
class TProductMeasuresPage;
class TProductNutrientsPage;
class TPxComboBox;
class TPxFlatButton;
class TPxNumEdit;
class TfrmData;

// The product editor: name, product table, measure, the weight of a piece or of 100 ml, the nutrients and
// energy per 100 g, and a picture. It changes its own product and writes only when Save passes the checks.
class TfrmProduct : public TEditorDialog {
    Q_OBJECT
public:
    explicit TfrmProduct(QWidget* parent = nullptr);

    // Fills the window for a product (0 for a new one) with a product table proposed by its position in the
    // list of product tables (-1 for none).
    // False, after telling the user, when the stored picture cannot be made ready to show (the window must
    // not open then: saving it would drop the picture).
    bool Prepare(int seq, int tablePosition);
    const TProduct& Product() const { return m_product; }

    // Page selectors: 0 dietary information, 1 picture, 2 household measures, 3 other nutrients.
    void ShowPage(int tag);
    int CurrentPage() const;

private:
    void BuildControls();
    void SetCaptions();
    // The full description of a food table's food under the dietary information and over its name.
    void ShowDescription();
    // The shopping list's settings of the product, with their captions.
    void ShowBuying();
    void ShowRatios();
    // A nutrient typed: the energy and the proportions follow.
    void NutrientChanged(Currency& nutrient, const TPxNumEdit* edit);
    void MeasureChanged();
    void ProductTableLocate();
    void ProductTableExit();
    void GetPicture();
    void ClearPicture();
    void SaveClicked();
    bool ValidateProduct();
    bool ValidateMeasures();
    bool ValidateNutrients();

    TfrmData& m_data; // the application context's, taken when the window is made
    TProduct m_product;
    QString m_storedName;     // the name the product was opened with
    int m_tablePosition = -1; // the product table proposed when it was opened
    TRowSnapshot m_opened;    // its stored rows as they were when it was opened
    TNutrientDefinitions m_nutrients;
    QString m_nutrientsUnread; // why the definitions of the nutrients could not be read (empty: they were)

    TNavigationBand* m_band;
    QLineEdit* txtProduct_Name;
    QLabel* lblProductName;
    QLabel* lblProductHint;
    QLabel* lblProductDescription; // the full text of a food table's food
    // How the shopping list buys the product.
    QLabel* lblBoughtBy;
    QComboBox* cboBoughtBy;
    QLabel* lblPackSize;
    TPxNumEdit* txtPackSize;
    QCheckBox* chkNotBought;
    QStackedWidget* ntePages;
    TPxComboBox* cboProductTable;
    QLabel* lblProductGroup;
    QComboBox* cboMeasure;
    QLabel* lblProductMeasure;
    TMeasureTypePages* nteMeasures;
    QLabel* lblDietaryInformation;
    QLabel* lblProtein;
    QLabel* lblFat;
    QLabel* lblCarbo;
    QLabel* lblProduct;
    QLabel* panPer100Grams;
    QLabel* panProportions;
    TPxNumEdit* txtProduct_Protein;
    TPxNumEdit* txtProduct_Fat;
    TPxNumEdit* txtProduct_Carbo;
    TPxNumEdit* txtProduct_Kcal;
    QLabel* lblProduct_Protein_Ratio;
    QLabel* lblProduct_Fat_Ratio;
    QLabel* lblProduct_Carbo_Ratio;
    TProductMeasuresPage* m_measuresPage;
    TProductNutrientsPage* m_nutrientsPage;
    QLabel* imgProduct_Picture;
    TPxFlatButton* cmdGetPicture;
    TPxFlatButton* cmdClear;
    TPxFlatButton* cmdSave;
    TPxFlatButton* cmdCancel;
};

// Opens the product editor modally; true when the user saved.
bool EditProduct(int seq, int tablePosition);
