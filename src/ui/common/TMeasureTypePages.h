#pragma once

#include <QStackedWidget>

class QLabel;
class TProduct;
class TPxNumEdit;

// The pages of a product's measure type: the weight of one piece for counted measures, nothing for weights,
// the weight of 100 millilitres for volumes. The edits write into the product at once.
class TMeasureTypePages : public QStackedWidget {
    Q_OBJECT
public:
    // Object names of the labels before and after the two edits.
    struct TNames {
        const char* EachLabel;
        const char* EachUnit;
        const char* VolumeLabel;
        const char* VolumeUnit;
    };

    TMeasureTypePages(TProduct& product, const TNames& names, QWidget* parent = nullptr);

    void SetCaptions();
    // Shows the page of a measure type (1 counted, 2 weight, 3 volume).
    void ShowType(int measureType);
    // Shows the product's weight of one piece and of 100 ml.
    void ShowProduct();
    TPxNumEdit* EachGrams() const { return txtProduct_Each_Grams; }
    TPxNumEdit* SpecificGravity() const { return txtProduct_Specific_Gravity; }

private:
    TProduct& m_product;
    QLabel* m_eachLabel;
    QLabel* m_eachUnit;
    QLabel* m_volumeLabel;
    QLabel* m_volumeUnit;
    TPxNumEdit* txtProduct_Each_Grams;
    TPxNumEdit* txtProduct_Specific_Gravity;
};
