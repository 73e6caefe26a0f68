#pragma once

#include "exchange/WebRecipeImport.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class TfrmData;
class TGroupList;
class TItemChooser;
class TPageFetcher;
class TPxComboBox;
class TPxFlatButton;

// The window that imports a recipe from the web: the page from its address (fetched with progress and
// Cancel), from a saved page or from pasted text; then the review of every ingredient line with its
// product, confidence and grams, where the user corrects a match with the product chooser, and the recipe's
// name, group, portions and cooked weight, with the page's own figures beside the computed ones.
class TfrmWebRecipe : public QDialog {
    Q_OBJECT
public:
    TfrmWebRecipe(TfrmData& data, const TMeasureList& measures, const TGroupList& groups,
                  QWidget* parent = nullptr);
    ~TfrmWebRecipe() override;

    // Reads a saved page as the Open button does; false with the reason shown.
    bool ReadPageFile(const QString& path);
    const TWebRecipeDraft& Draft() const { return m_draft; }
    // The key of the recipe saved, 0 before.
    int SavedSeq() const { return m_savedSeq; }

private:
    void BuildControls();
    void SetCaptions();
    void FetchClicked();
    void OpenClicked();
    void PastedClicked();
    void PageFetched(bool ok, const QString& error);
    void PictureFetched(bool ok);
    // Shows the page's recipe for review; false with the reason shown when the matcher cannot read the
    // catalogue.
    bool Review(const TWebRecipe& page);
    void ShowLines();
    void ShowNutrition();
    void UseProductClicked();
    void NoProductClicked();
    void SaveClicked();
    void SetFetching(bool fetching);
    void TakeFields();
    int SelectedLine() const;

    TfrmData& m_data;
    const TMeasureList& m_measures;
    const TGroupList& m_groups;
    TProductMatcher m_matcher;
    TWebRecipeDraft m_draft;
    TPageFetcher* m_fetcher;
    bool m_fetchingPicture = false;
    int m_savedSeq = 0;

    QLabel* lblAddress;
    QLineEdit* txtAddress;
    TPxFlatButton* cmdFetch;
    TPxFlatButton* cmdOpenPage;
    QLabel* lblPasted;
    QPlainTextEdit* txtPasted;
    TPxFlatButton* cmdReadPasted;
    QProgressBar* barFetch;
    TPxFlatButton* cmdStopFetch;
    QWidget* panReview;
    QLabel* lblRecipeName;
    QLineEdit* txtRecipeName;
    QLabel* lblGroup;
    TPxComboBox* cboGroup;
    QLabel* lblPortions;
    QSpinBox* txtPortions;
    QLabel* lblCookedWeight;
    QSpinBox* txtCookedWeight;
    QTableView* grdLines;
    QStandardItemModel* m_lines;
    TItemChooser* m_products;
    TPxFlatButton* cmdUseProduct;
    TPxFlatButton* cmdNoProduct;
    QLabel* lblNutrition;
    QLabel* lblWarnings;
    TPxFlatButton* cmdSave;
    TPxFlatButton* cmdCancel;
};

// Opens the window over the parent; true when a recipe was saved.
bool ImportWebRecipe(TfrmData& data, const TMeasureList& measures, const TGroupList& groups, QWidget* parent);
// The caption of its menu command.
QString ImportWebRecipeText();
