/*
 * Lets the user enter or change the name of one product table or recipe group. EditGroup runs the
 * dialog modally, and the kind selects both the captions and the target of the save. SaveClicked
 * hands the text to SaveGroupName and closes the window only on success, so an accepted dialog
 * means a saved name.
 */
#include "uEdit.h"

#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "base/uDialogHooks.h"
#include "controls/PxFlatButton.h"
#include "model/InputLimits.h"
#include "model/TProductTable.h"
#include "ui/common/uWidgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

TfrmEdit::TfrmEdit(int seq, const QString& name, int kind, QWidget* parent)
    : QDialog(parent), m_seq(seq), m_kind(kind), m_storedName(name) {
    setObjectName(QStringLiteral("frmEdit"));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    lblTitle->setFont(bold);
    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    txtName = new QLineEdit(name, this);
    txtName->setObjectName(QStringLiteral("txtName"));
    // A longer stored name is shown whole, so that saving it unchanged keeps it.
    txtName->setMaxLength(std::max(MaxNameLength, static_cast<int>(name.size())));
    txtName->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    lblName->setBuddy(txtName);
    // Sets both button pointers, so it has to come before they are connected, captioned or laid
    // out.
    MakeSaveAndCancel(this, cmdSave, cmdCancel);
    connect(cmdSave, &QAbstractButton::clicked, this, &TfrmEdit::SaveClicked);

    const bool recipes = kind == GroupKindRecipeGroup;
    // A seq of 0 means a new name and picks the first number of each pair: a new recipe group gets
    // text 206, an existing product table 203.
    setWindowTitle(LanguageTextPlain(recipes ? (seq == 0 ? 206 : 207) : (seq == 0 ? 202 : 203)));
    lblTitle->setText(LanguageText(recipes ? 208 : 204));
    lblName->setText(LanguageText(recipes ? 209 : 205));
    cmdSave->SetCaption(LanguageText(31));
    cmdCancel->SetCaption(LanguageText(32));
    AddButtonKeys(this);

    auto* field = new QHBoxLayout;
    field->addWidget(lblName);
    field->addWidget(txtName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(WindowMargin, WindowMargin, WindowMargin, WindowMargin);
    layout->addWidget(lblTitle);
    layout->addLayout(field);
    layout->addStretch();
    layout->addLayout(buttons);
}

void TfrmEdit::SaveClicked() {
    QString error;
    // The name stored at opening goes along with the typed one. A refusal leaves the window open
    // with the typed text intact and the focus back in the field, so the user can correct it.
    if (!SaveGroupName(m_kind == GroupKindRecipeGroup, m_seq, txtName->text(), m_storedName, &error)) {
        ShowMessageDialog(error, mtInformation, mbOK, Global().LanguageNumber, 0);
        txtName->setFocus();
        return;
    }
    accept();
}

bool EditGroup(int seq, const QString& name, int kind) {
    TfrmEdit window(seq, name, kind, QApplication::activeWindow());
    return window.exec() == QDialog::Accepted;
}
