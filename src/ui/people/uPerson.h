#pragma once

#include "model/TPerson.h"

#include "ui/common/TEditorDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class TNavigationBand;
class TPxFlatButton;
class TPxDateEdit;
class TPxNumEdit;
class TfrmData;
class TTargetTable;

// The person editor: name, age, height, weight and the coded choices on the person page; the recommended
// weight, BMI and daily targets, adjustable per kilogram, on the advice page.
class TfrmPerson : public TEditorDialog {
    Q_OBJECT
public:
    explicit TfrmPerson(QWidget* parent = nullptr);

    // Fills the window for a person (0 for a new one).
    void Prepare(int seq);
    // Takes the inputs into the person, calculates and shows the advice page again.
    void Recalculate();
    const TDietician& Person() const { return m_person; }

    // Page selectors: 1 person, 2 advice.
    void SelectPage(int tag);
    int CurrentPage() const;

private:
    void BuildControls();
    void SetCaptions();
    // Makes the book of pages as wide as its widest page needs, its controls polished as they will show,
    // so that the window keeps its width from page to page.
    void FitPages();
    void ShowAdvice();
    // The words before the height in the line of the recommended weight, for the person's sex and age.
    QString RecommendedWeightCaption() const;
    void PerKilogramEdited(int index);
    void OwnTargetTyped(const QString& code, TTargetBound bound, double amount);
    void SaveClicked();

    TfrmData& m_data; // the application context's, taken when the window is made
    TDietician m_person;
    QString m_storedName;  // the name the person was opened with
    TRowSnapshot m_opened; // its stored row as it was when it was opened

    TNavigationBand* m_band;
    QLineEdit* txtPerson_Name;
    QLabel* lblName;
    QLabel* lblPeopleHint;
    QStackedWidget* ntePages;
    TPxNumEdit* txtAge;
    TPxNumEdit* txtHeight;
    TPxNumEdit* txtWeight;
    QComboBox* cboGender;
    QComboBox* cboOptimal;
    QComboBox* cboDieting;
    QComboBox* cboBody;
    QComboBox* cboActivity;
    QComboBox* cboWork;
    QLabel* lblBirthDate;
    TPxDateEdit* txtBirth_Date; // empty when the birth date is not known
    QLabel* lblNorms;
    QComboBox* cboNorms;
    QLabel* lblTargets;
    TTargetTable* grdTargets;
    QList<QLabel*> m_inputLabels; // lbl1_1 to lbl1_9
    QLabel* lblRecommendedWeight;
    QLabel* lblRecommended_Weight;
    QLabel* lblBMI;
    QLabel* lblBody_Mass_Index;
    QLabel* lblEnergyTarget;
    QLabel* lblEnergy_Target;
    QLabel* panRecommendations;
    QLabel* lblProtein;
    QLabel* lblFat;
    QLabel* lblCarbo;
    QList<TPxNumEdit*> m_perKilogram; // protein, fat, carbohydrate: min and max
    QList<QLabel*> m_totals;          // in the same order
    QList<QLabel*> m_minMax;          // the column heads under each nutrient
    QLabel* lblPerKg;
    QLabel* lblTotalAmount;
    TPxFlatButton* cmdCalculate;
    TPxFlatButton* cmdSave;
    TPxFlatButton* cmdCancel;
    TPxFlatButton* cmdPrint;
};

// Opens the person editor modally; true when the user saved.
bool EditPerson(int seq);
