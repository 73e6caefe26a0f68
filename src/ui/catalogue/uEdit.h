#pragma once

#include "model/TRowSnapshot.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class TPxFlatButton;
class TfrmData;

// Kinds of group names.
constexpr int GroupKindProductTable = 0;
constexpr int GroupKindRecipeGroup = 1;

// The editor of one product table or recipe group name.
class TfrmEdit : public QDialog {
    Q_OBJECT
public:
    TfrmEdit(int seq, const QString& name, int kind, QWidget* parent = nullptr);

private:
    void SaveClicked();

    TfrmData& m_data; // the application context's, taken when the window is made
    int m_seq;
    int m_kind;
    QString m_storedName;
    TRowSnapshot m_opened; // the stored row as it was when the window opened
    QLabel* lblTitle;
    QLabel* lblName;
    QLineEdit* txtName;
    TPxFlatButton* cmdSave;
    TPxFlatButton* cmdCancel;
};

// Edits a name (seq 0 and an empty name for a new one); true when it was saved.
bool EditGroup(int seq, const QString& name, int kind);
