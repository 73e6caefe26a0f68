/*
 * Lists the persons in a grid, with buttons to add, change and delete, and leaves the acting on
 * them to whoever connects to the page's signals. One dataset, qryPerson, feeds the grid, the
 * current row handed out and the visibility of two of the buttons. ShowPersons refreshes it, and
 * its RowsChanged signal brings the buttons into line. ApplyLanguage puts the texts on the
 * buttons, hint and captions, so it has to run after construction and again when the language
 * changes.
 */
#include "TPeoplePage.h"

#include "base/LanguageTexts.h"
#include "controls/PxHotLabel.h"
#include "data/TChangeNotifier.h"
#include "data/TDataSet.h"
#include "data/TSharedLists.h"
#include "data/dmData.h"
#include "ui/common/PageKeys.h"
#include "ui/common/TCataloguePage.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/TListCaptions.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Captions of the person list and their texts.
const struct {
    // Object name of the label. An entry's place in the array is its grid column, so the order
    // must match the fields given to SetColumns: lblAge_People, at 1, stands over Person_Age.
    const char* Name;
    int Text;
} PeopleCaptions[] = {{"lblPerson_Name", 378},        {"lblAge_People", 375},    {"lblHeight_People", 376},
                      {"lblWeight_People", 377},      {"lblPerson_Protein", 17}, {"lblPerson_Fat", 18},
                      {"lblPerson_Carbohydrates", 19}};

} // namespace

TPeoplePage::TPeoplePage(TfrmData& data, QWidget* parent) : QWidget(parent), m_data(data) {
    setObjectName(QStringLiteral("spare"));
    SetUpPersonList(qryPerson);
    // Changes are followed only while the dataset is active; before that there are no shown rows
    // to renew, and ShowPersons reads them when it is called.
    connect(&m_data.Changes(), &TChangeNotifier::PersonsChanged, this, [this] {
        if (qryPerson.IsActive()) {
            ShowPersons();
        }
    });
    cmdAddPerson = MakeCommandButton(this, "cmdAddPerson");
    cmdChangePerson = MakeCommandButton(this, "cmdChangePerson");
    cmdDeletePerson = MakeCommandButton(this, "cmdDeletePerson");
    SetPageKey(cmdDeletePerson, QKeySequence::Delete);
    // Signals are joined to signals here: the page itself neither edits nor deletes, it passes the
    // wish on.
    connect(cmdAddPerson, &QAbstractButton::clicked, this, &TPeoplePage::AddClicked);
    connect(cmdChangePerson, &QAbstractButton::clicked, this, &TPeoplePage::EditClicked);
    connect(cmdDeletePerson, &QAbstractButton::clicked, this, &TPeoplePage::DeleteClicked);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAddPerson);
    buttons->addWidget(cmdChangePerson);
    buttons->addWidget(cmdDeletePerson);
    buttons->addStretch();

    lblPeopleHint = new QLabel(this);
    lblPeopleHint->setObjectName(QStringLiteral("lblPeopleHint"));
    lblPeopleHint->setWordWrap(true);
    Image7 = MakeHelpImage(this, "Image7");
    connect(Image7, &TPxHotLabel::clicked, this, &TPeoplePage::HelpClicked);
    auto* hint = new QHBoxLayout;
    hint->addWidget(lblPeopleHint, 1);
    hint->addWidget(Image7, 0, Qt::AlignTop);

    grdPeople = new TDataGrid(qryPerson, this);
    grdPeople->setObjectName(QStringLiteral("grdPeople"));
    grdPeople->Model().SetColumns({QStringLiteral("Person_Name"), QStringLiteral("Person_Age"),
                                   QStringLiteral("Person_Height"), QStringLiteral("Person_Weight"),
                                   QStringLiteral("Protein"), QStringLiteral("Fat"), QStringLiteral("Carbo")},
                                  {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter,
                                   Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter});
    grdPeople->SetColumnWidths({QString(), QStringLiteral("Age 000"), QStringLiteral("Height 000"),
                                QStringLiteral("Weight 000"), QStringLiteral("000-000"),
                                QStringLiteral("000-000"), QStringLiteral("000-000")});
    // A double click and the change button share one signal, as do DeletePressed of the grid and
    // the delete button, so a receiver handles each action in one place.
    connect(grdPeople, &TDataGrid::doubleClicked, this, &TPeoplePage::EditClicked);
    connect(grdPeople, &TDataGrid::DeletePressed, this, &TPeoplePage::DeleteClicked);
    connect(&qryPerson, &TDataSet::RowsChanged, this, &TPeoplePage::ShowButtons);

    m_captions = new TListCaptions(*grdPeople, this);
    for (int column = 0; column < static_cast<int>(std::size(PeopleCaptions)); ++column) {
        QLabel* caption = MakeCaption(PeopleCaptions[column].Name);
        m_captions->AddColumnCaption(caption, column, column);
        m_captionLabels << caption;
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(hint);
    layout->addWidget(m_captions);
    layout->addWidget(grdPeople, 1);
}

QLabel* TPeoplePage::MakeCaption(const char* name) {
    auto* caption = new QLabel(this);
    caption->setObjectName(QLatin1String(name));
    caption->setAlignment(Qt::AlignCenter);
    caption->setFrameShape(QFrame::StyledPanel);
    return caption;
}

void TPeoplePage::ShowPersons() {
    m_data.RefreshDataSet(qryPerson);
}

// Finds the row by the person's key. The result of Locate is not passed on, so a caller is not
// told when no row has that key.
void TPeoplePage::GoToPerson(int seq) {
    qryPerson.Locate(QStringLiteral("Seq"), seq);
}

void TPeoplePage::ShowButtons() {
    const bool rows = qryPerson.RecordCount() > 0;
    cmdChangePerson->setVisible(rows);
    cmdDeletePerson->setVisible(rows);
}

// Captions go by position: label n takes text n of PeopleCaptions, the order in which the
// constructor made them. FitColumns comes last, once the captions hold their new texts.
void TPeoplePage::ApplyLanguage() {
    cmdAddPerson->setText(LanguageText(74));
    cmdChangePerson->setText(LanguageText(75));
    cmdDeletePerson->setText(LanguageText(76));
    lblPeopleHint->setText(LanguageText(373));
    for (int column = 0; column < m_captionLabels.size(); ++column) {
        m_captionLabels.at(column)->setText(LanguageTextPlain(PeopleCaptions[column].Text));
    }
    m_captions->FitColumns();
}
