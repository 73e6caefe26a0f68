/*
 * Lets the user type one product table or recipe group name and save it. The kind picks the
 * captions and the sort of name that is read and written, and m_seq 0 means a name not stored yet.
 * SaveClicked hands its steps to SaveWatched as callbacks, which work on m_storedName, m_opened
 * and m_seq, the window's record of what is stored. A save that succeeds closes the window; after
 * one that fails it stays open.
 */
#include "uEdit.h"

#include "base/LanguageTexts.h"
#include "controls/PxFlatButton.h"
#include "model/InputLimits.h"
#include "model/TAppContext.h"
#include "model/TProductTable.h"
#include "ui/common/Messages.h"
#include "ui/common/ReportFailure.h"
#include "ui/common/Widgets.h"
#include "ui/common/uDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

TfrmEdit::TfrmEdit(int seq, const QString& name, int kind, QWidget* parent)
    : QDialog(parent), m_data(TAppContext::Current().Data()), m_seq(seq), m_kind(kind), m_storedName(name) {
    setObjectName(QStringLiteral("frmEdit"));
    // A new name has no stored row, so m_opened is left as it was constructed.
    if (seq != 0) {
        m_opened = GroupRows(m_data, kind == GroupKindRecipeGroup, seq);
        m_opened.Take();
    }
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
    MakeSaveAndCancel(this, cmdSave, cmdCancel);
    connect(cmdSave, &QAbstractButton::clicked, this, &TfrmEdit::SaveClicked);

    const bool recipes = kind == GroupKindRecipeGroup;
    // Seq 0 picks the title for a new name: a new recipe group has text 206, an existing one 207.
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
    const bool recipeGroup = m_kind == GroupKindRecipeGroup;
    const bool saved =
        SaveWatched({m_storedName, &m_opened,
                     [this, recipeGroup](QString* error) {
                         return SaveGroupName(m_data, recipeGroup, m_seq, txtName->text(), m_storedName,
                                              error, &m_opened);
                     },
                     [this, recipeGroup] {
                         QString name;
                         // The stored name, the edit's text and the snapshot change together, and
                         // only after a read that worked. Otherwise the next SaveGroupName would
                         // get a name and a snapshot from different moments.
                         if (Reported(m_data, ReadGroupName(m_data, recipeGroup, m_seq, &name))) {
                             m_storedName = name;
                             txtName->setText(name);
                             m_opened.Take();
                         }
                     },
                     [this] { m_seq = 0; },
                     [this](const QString& error) {
                         Tell(error);
                         txtName->setFocus();
                     }});
    if (saved) {
        accept();
    }
}

bool EditGroup(int seq, const QString& name, int kind) {
    // The active window becomes the parent, so the dialog is modal over it; the object lives only
    // until this function returns.
    TfrmEdit window(seq, name, kind, QApplication::activeWindow());
    return window.exec() == QDialog::Accepted;
}
