/*
 * Runs a catalogue page: command buttons, a hint, a group filter, a search box and a grid over one
 * data set, with object names and text numbers taken from the setup. The filter controls and the
 * sortable captions meet in ApplyFilter, which updates the group or the sort order and arranges
 * the rows held. Typing goes through Search, which narrows the same data set by name. ResetList
 * puts filter, search and order back to their start and refreshes the data. MakeCaption must have
 * made the name and energy captions before ApplyLanguage and SetEnergyCaption write to them.
 */
#include "TCataloguePage.h"

#include "PageKeys.h"
#include "TDataGrid.h"
#include "TFlowLayout.h"
#include "TListCaptions.h"
#include "Widgets.h"
#include "base/LanguageTexts.h"
#include "controls/PxComboBox.h"
#include "controls/PxFlatButton.h"
#include "controls/PxHotLabel.h"
#include "data/dmData.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

QAbstractButton* MakeCommandButton(QWidget* parent, const char* name) {
    auto* button = new TPxFlatButton(parent);
    button->setObjectName(QLatin1String(name));
    // A push button in a dialog is auto-default unless told otherwise, and Enter pressed in an
    // edit could then click it.
    button->setAutoDefault(false);
    return button;
}

TPxHotLabel* MakeHelpImage(QWidget* parent, const char* name) {
    auto* image = new TPxHotLabel(parent);
    image->setObjectName(QLatin1String(name));
    image->setAutoFillBackground(false);
    // The icon grows with the font: a text height of 16 pixels gives a square of 22.
    const int size = image->fontMetrics().height() + 6;
    image->setPixmap(image->style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(size, size));
    return image;
}

TCataloguePage::TCataloguePage(const TCataloguePageSetup& setup, TfrmData& data, TDataSet& dataSet,
                               QWidget* parent)
    : QWidget(parent), m_setup(setup), m_data(data), m_dataSet(dataSet) {
    BuildControls();
}

void TCataloguePage::BuildControls() {
    m_add = MakeCommandButton(this, m_setup.Add);
    m_edit = MakeCommandButton(this, m_setup.Edit);
    m_delete = MakeCommandButton(this, m_setup.Delete);
    m_print = MakeCommandButton(this, m_setup.Print);
    SetPageKey(m_delete, QKeySequence::Delete);
    SetPageKey(m_print, QKeySequence::Print);
    m_editGroups = MakeCommandButton(this, m_setup.EditGroups);
    connect(m_add, &QAbstractButton::clicked, this, &TCataloguePage::AddClicked);
    connect(m_edit, &QAbstractButton::clicked, this, &TCataloguePage::EditClicked);
    connect(m_delete, &QAbstractButton::clicked, this, &TCataloguePage::DeleteClicked);
    // The list as it is filtered and ordered on the page.
    connect(m_print, &QAbstractButton::clicked, this,
            [this] { Q_EMIT PrintClicked(m_setup.Report, ShownKeys()); });
    connect(m_editGroups, &QAbstractButton::clicked, this, &TCataloguePage::EditGroupsClicked);

    // In as many rows as the page's width needs, the groups at the right.
    auto* buttons = new TFlowLayout;
    buttons->SetLastAtTheRight(true);
    for (QAbstractButton* button : {m_add, m_edit, m_delete, m_print, m_editGroups}) {
        buttons->addWidget(button);
    }
    // The commands on rows come and go with the rows; their room stays, so that the rows of buttons do not
    // move.
    for (QAbstractButton* button : {m_edit, m_delete, m_print}) {
        KeepRoomWhenHidden(button);
    }

    m_hint = new QLabel(this);
    m_hint->setObjectName(QLatin1String(m_setup.Hint));
    m_hint->setWordWrap(true);
    m_hintImage = MakeHelpImage(this, m_setup.HintImage);
    connect(m_hintImage, &TPxHotLabel::clicked, this, &TCataloguePage::HelpClicked);
    auto* hintRow = new QHBoxLayout;
    hintRow->addWidget(m_hint, 1);
    hintRow->addWidget(m_hintImage, 0, Qt::AlignTop);

    m_filterAll = new QRadioButton(this);
    m_filterAll->setObjectName(QLatin1String(m_setup.FilterAll));
    // Checked before toggled is connected, so that ApplyFilter does not run while the grid and the
    // captions do not exist yet.
    m_filterAll->setChecked(true);
    m_filterSelect = new QRadioButton(this);
    m_filterSelect->setObjectName(QLatin1String(m_setup.FilterSelect));
    for (QRadioButton* option : {m_filterAll, m_filterSelect}) {
        // One choice toggles both buttons, one on and one off. Only the one switched on is acted
        // on, so the filter is applied once.
        connect(option, &QRadioButton::toggled, this, [this, option](bool checked) {
            if (checked) {
                ApplyFilter(option);
            }
        });
    }
    // Typing narrows the box's list to the names containing the text and chooses the first name starting
    // with it; a text that names no group is cleared when the box is left.
    m_groupBox = new TPxComboBox(this);
    m_groupBox->setObjectName(QLatin1String(m_setup.GroupBox));
    m_groupBox->SetAutoSearch(true);
    m_groupBox->SetClearOnExit(true);
    m_groupBox->setMinimumContentsLength(18);
    connect(m_groupBox, &TPxComboBox::Locate, this, &TCataloguePage::GroupBoxLocate);
    connect(m_groupBox, &TPxComboBox::Exit, this, &TCataloguePage::GroupBoxExit);

    m_searchLabel = new QLabel(this);
    m_searchLabel->setObjectName(QLatin1String(m_setup.SearchLabel));
    m_search = new QLineEdit(this);
    SetPageKey(m_search, QKeySequence::Find);
    m_search->setObjectName(QLatin1String(m_setup.Search));
    // The event filter sees a key press before the edit does, so m_lastKey is already set when
    // textEdited starts the search.
    m_search->installEventFilter(this);
    // After each change the user makes, not at each key: a key that changes nothing (Select All, a copy)
    // leaves the text and its selection, and keys typed faster than they are let go each search once.
    connect(m_search, &QLineEdit::textEdited, this, [this] {
        Search(m_lastKey);
        // Forgotten after use, so that a later change made without a key, such as a paste with the
        // mouse, is not taken for a Backspace or Delete.
        m_lastKey = 0;
    });
    m_searchLabel->setBuddy(m_search);
    // Room for twenty characters of a name beside what the edit itself needs.
    m_search->setMinimumWidth(m_search->fontMetrics().averageCharWidth() * 20 +
                              m_search->minimumSizeHint().width());
    // The two filters one above the other, as their captions are long in some languages; the search box
    // level with the second at the right, or below it where the page is narrow.
    auto* chosenGroup = new QHBoxLayout;
    chosenGroup->addWidget(m_filterSelect);
    chosenGroup->addWidget(m_groupBox);
    auto* search = new QHBoxLayout;
    search->addWidget(m_searchLabel);
    search->addWidget(m_search);
    auto* secondRow = new TFlowLayout;
    secondRow->SetLastAtTheRight(true);
    secondRow->AddLayout(chosenGroup);
    secondRow->AddLayout(search);
    auto* filters = new QVBoxLayout;
    filters->addWidget(m_filterAll);
    filters->addLayout(secondRow);

    m_grid = new TDataGrid(m_dataSet, this);
    m_grid->setObjectName(QLatin1String(m_setup.Grid));
    connect(m_grid, &TDataGrid::EnterPressed, this, &TCataloguePage::EditClicked);
    connect(m_grid, &TDataGrid::doubleClicked, this, &TCataloguePage::EditClicked);
    connect(m_grid, &TDataGrid::DeletePressed, this, &TCataloguePage::DeleteClicked);
    connect(&m_dataSet, &TDataSet::RowsChanged, this, &TCataloguePage::ShowButtons);
    m_captions = new TListCaptions(*m_grid, this);
    m_captions->SetArrowNames(QLatin1String(m_setup.ArrowUp), QLatin1String(m_setup.ArrowDown));

    m_layout = new QVBoxLayout(this);
    m_layout->addLayout(buttons);
    m_layout->addLayout(hintRow);
    m_layout->addLayout(filters);
    m_layout->addWidget(m_captions);
    // The grid alone has a stretch factor, so it takes the height the other rows leave over.
    m_layout->addWidget(m_grid, 1);
    m_layout->setSpacing(6);
}

// A caption whose name stands in the setup's SortCaptions is also kept in m_sortCaptions at the
// same position; ApplyFilter uses that position as the sort key of a click. A sortable caption
// with another name has no sort key here, and its click is left to HandleOwnTrigger.
TPxHotLabel* TCataloguePage::MakeCaption(const char* name, bool sortable) {
    auto* caption = new TPxHotLabel(this);
    caption->setObjectName(QLatin1String(name));
    caption->setAlignment(Qt::AlignCenter);
    caption->setFrameShape(QFrame::StyledPanel);
    if (sortable) {
        connect(caption, &TPxHotLabel::clicked, this, [this, caption] { ApplyFilter(caption); });
    } else {
        caption->setCursor(Qt::ArrowCursor);
        caption->SetColors(Qt::transparent, Qt::transparent, palette().color(QPalette::WindowText),
                           palette().color(QPalette::WindowText));
    }
    for (int i = 0; i < TSortCaptions::Count; ++i) {
        if (qstrcmp(name, m_setup.SortCaptions[i]) == 0) {
            m_sortCaptions[i] = caption;
        }
    }
    return caption;
}

QLabel* TCataloguePage::MakeGroupCaption(const char* name) {
    auto* caption = new QLabel(this);
    caption->setObjectName(QLatin1String(name));
    caption->setAlignment(Qt::AlignCenter);
    caption->setFrameShape(QFrame::StyledPanel);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    return caption;
}

void TCataloguePage::ApplyLanguage() {
    m_add->setText(LanguageText(m_setup.AddText));
    m_edit->setText(LanguageText(m_setup.EditText));
    m_delete->setText(LanguageText(m_setup.DeleteText));
    m_print->setText(LanguageText(8));
    m_editGroups->setText(LanguageText(m_setup.EditGroupsText));
    m_filterAll->setText(LanguageText(m_setup.FilterAllText));
    m_filterSelect->setText(LanguageText(m_setup.FilterSelectText));
    m_hint->setText(LanguageText(m_setup.HintText));
    m_searchLabel->setText(LanguageText(m_setup.SearchText));
    m_sortCaptions[SortByName]->SetCaption(LanguageText(m_setup.NameText));
    for (int i = 0; i < m_nutrientCaptions.size(); ++i) {
        // The captions repeat in threes: positions 0, 1 and 2 take texts 17, 18 and 19, and
        // position 4 takes 18 again.
        m_nutrientCaptions.at(i)->setText(LanguageTextPlain(17 + i % 3));
    }
    // Comes last, when the captions already carry their new texts.
    m_captions->FitColumns();
}

void TCataloguePage::SetEnergyCaption(const QString& caption) {
    m_sortCaptions[SortByEnergy]->SetCaption(caption);
    m_captions->FitColumns();
}

// An editable box keeps its current index while other text is typed over it, so the text must
// match the item as well. With "Fruit" chosen and "Fru" left in the edit the answer is -1, no
// group.
int TCataloguePage::GroupPosition() const {
    const int position = m_groupBox->currentIndex();
    return position >= 0 && m_groupBox->currentText() == m_groupBox->itemText(position) ? position : -1;
}

// Keeps the chosen group by its name, as its position may shift when the groups change. A name no
// longer in the list leaves the box empty. The box's signals are blocked meanwhile, and
// m_filterSeq is left as it is.
void TCataloguePage::RefillGroupBox() {
    const QString chosen = GroupPosition() >= 0 ? m_groupBox->currentText() : QString();
    TComboBoxTarget names;
    FillGroupNames(names);
    const QSignalBlocker blocker(m_groupBox);
    m_groupBox->clear();
    m_groupBox->addItems(names.Items);
    // Needed even when nothing was chosen: Qt makes the first item current when items are added to
    // an empty box.
    m_groupBox->setCurrentIndex(chosen.isEmpty() ? -1 : m_groupBox->findText(chosen));
    if (m_groupBox->currentIndex() < 0) {
        m_groupBox->setEditText(QString());
    }
}

void TCataloguePage::ResetList() {
    PrepareList();
    m_search->clear();
    // clear() emits no textEdited, so Search does not run and the narrowing has to be lifted here.
    m_dataSet.Narrow(QLatin1String(m_setup.NameField), QString());
    {
        const QSignalBlocker blocker(m_groupBox);
        // With no current item, RefillGroupBox finds no choice to restore.
        m_groupBox->setCurrentIndex(-1);
    }
    RefillGroupBox();
    m_filterSeq = 0;
    {
        // Blocked so that checking the button does not call ApplyFilter; the list is arranged once
        // below, after the sort order is reset too.
        const QSignalBlocker blocker(m_filterAll);
        m_filterAll->setChecked(true);
    }
    m_sort.Reset(SortByName);
    m_captions->ShowSortArrow(m_sortCaptions[SortByName], 1);
    m_dataSet.Arrange(ListArrangement());
    m_data.RefreshDataSet(m_dataSet);
}

// The answer for a page without triggers of its own. NotMine leaves the trigger to ApplyFilter,
// Stop ends it with the list untouched, and any other result skips the common handling but still
// arranges the rows.
TCataloguePage::TTriggerResult TCataloguePage::HandleOwnTrigger(QObject*) {
    return TTriggerResult::NotMine;
}

void TCataloguePage::ApplyFilter(QObject* trigger) {
    const TTriggerResult own = HandleOwnTrigger(trigger);
    if (own == TTriggerResult::Stop) {
        return;
    }
    if (own == TTriggerResult::NotMine) {
        if (trigger == m_filterAll || trigger == m_filterSelect || trigger == m_groupBox) {
            // Stays 0 for the first option, and also for the second while the box names no group.
            m_filterSeq = 0;
            if (m_filterSelect->isChecked() && GroupPosition() >= 0) {
                m_filterSeq = GroupSeqByName(m_groupBox->currentText());
            }
        } else {
            for (int i = 0; i < TSortCaptions::Count; ++i) {
                if (trigger == m_sortCaptions[i]) {
                    m_sort.Click(i);
                    // The direction is read after Click, so the arrow shows the order that the
                    // click has set.
                    m_captions->ShowSortArrow(m_sortCaptions[i], m_sort.Direction(i));
                }
            }
        }
    }
    // The rows held are arranged again in memory; the list stays on its row when that is still listed.
    m_dataSet.Arrange(ListArrangement());
}

void TCataloguePage::GroupBoxLocate() {
    // setChecked on a button already checked emits no toggled, so a change of group needs the
    // direct call. In the other branch toggled brings ApplyFilter about.
    if (m_filterSelect->isChecked()) {
        ApplyFilter(m_groupBox);
    } else {
        m_filterSelect->setChecked(true);
    }
}

// Leaving the box without a group goes back to the first option, whose toggled signal applies the
// filter; otherwise the second option would stay on with nothing chosen.
void TCataloguePage::GroupBoxExit() {
    if (GroupPosition() < 0 && !m_filterAll->isChecked()) {
        m_filterAll->setChecked(true);
    }
}

// The list keeps the names that contain the text typed, and the first name that starts with it becomes
// current and completes the text (the completion selected, so that typing goes on with the search).
void TCataloguePage::Search(int key) {
    const QString text = m_search->text();
    m_dataSet.Narrow(QLatin1String(m_setup.NameField), text);
    ShowButtons();
    // No completion after Delete, as it would put the removed text straight back: deleting the
    // selected "ple" of "Apple" leaves "Ap", which would become "Apple" again.
    if (text.isEmpty() || key == Qt::Key_Delete) {
        return;
    }
    int caret = m_search->cursorPosition();
    if (key == Qt::Key_Backspace) {
        // Backspace on a selected completion removes only the completion, so the caret steps back
        // one more to make progress. From "Apple" with "ple" selected it leaves "Ap" and caret 2;
        // caret 1 then selects "pple", and the next Backspace leaves "A".
        caret = std::max(0, caret - 1);
    }
    const int row = m_dataSet.FindPrefix(QLatin1String(m_setup.NameField), text);
    if (row >= 0) {
        m_dataSet.SetRecNo(row);
        // setText emits no textEdited, so the completion does not start another search.
        m_search->setText(m_dataSet.Value(row, QLatin1String(m_setup.NameField)).toString());
    }
    // After typing "Ap", completed to "Apple", this selects 3 characters from position 2, and the
    // next letter typed replaces them.
    m_search->setSelection(caret, static_cast<int>(m_search->text().size()) - caret);
}

// A saved row may be hidden by the search text, for instance after its name was changed. The
// search is given up only when the row is not found and there is text to clear. The group filter
// stays, so the second Locate may still find nothing.
void TCataloguePage::ShowSavedRow(int seq) {
    const QString key = QStringLiteral("Seq");
    if (m_dataSet.Locate(key, seq) || m_search->text().isEmpty()) {
        return;
    }
    m_search->clear();
    m_dataSet.Narrow(QLatin1String(m_setup.NameField), QString());
    ShowButtons();
    m_dataSet.Locate(key, seq);
}

// The Seq values in the order of the rows listed, read when Print is clicked, so the report gets
// the list as it stands then. An empty list gives an empty result.
QList<int> TCataloguePage::ShownKeys() const {
    QList<int> keys;
    keys.reserve(m_dataSet.RecordCount());
    const int key = m_dataSet.FieldIndex(QStringLiteral("Seq"));
    for (int row = 0; row < m_dataSet.RecordCount(); ++row) {
        keys << m_dataSet.Value(row, key).toInt();
    }
    return keys;
}

// Called by the data set's RowsChanged and directly after each change of the search text. Add and
// the groups button stay visible, since they need no row.
void TCataloguePage::ShowButtons() {
    const bool rows = m_dataSet.RecordCount() > 0;
    m_edit->setVisible(rows);
    m_delete->setVisible(rows);
    m_print->setVisible(rows);
}

bool TCataloguePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        m_lastKey = static_cast<QKeyEvent*>(event)->key();
    } else if (watched == m_search && event->type() == QEvent::FocusOut) {
        // Takes the selection off a completed name when the focus leaves the search box.
        m_search->deselect();
    }
    // The event is only observed here and goes on to the edit, which still has to handle the key.
    return QWidget::eventFilter(watched, event);
}
