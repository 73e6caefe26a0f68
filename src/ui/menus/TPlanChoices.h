#pragma once

#include "model/PlanItems.h"

#include <QTabWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QSpinBox;
class QTableWidget;
class TfrmData;
class TPersonList;
class TPxDateEdit;
class TPxFlatButton;

// What the planner is asked for, as the user chooses it: the persons and days (a week unless told), whether
// dates keep their own menus; the meals to fill, whether the household eats each together and the groups and
// tables it draws from (those that suit the meal unless told); the dishes each person leaves out or prefers.
class TPlanChoices : public QTabWidget {
    Q_OBJECT
public:
    TPlanChoices(TfrmData& data, const TPersonList& persons, const QDate& first, QWidget* parent = nullptr);

    void SetCaptions();
    // The request as chosen (without the limits of the search). False with a message when a person could
    // not be read.
    [[nodiscard]] bool Request(TPlanRequest* request, QString* error) const;

    // Leaves out (or prefers) the dish of that name for the person chosen on the likes page; false when there
    // is no dish of that name (told).
    bool AddLike(const QString& name, bool prefer);

private:
    struct TLike {
        int Person = 0; // index into the persons list
        TPlanItemKey Item;
        QString Name;
        bool Prefer = false;
    };

    QWidget* BuildDaysPage(const QDate& first);
    QWidget* BuildMealsPage();
    QWidget* BuildLikesPage();
    // Shows the groups and tables of the meal of the current row ticked as it draws from them.
    void ShowSources();
    // Takes the ticks of the groups and tables into the meal of the current row.
    void SourcesChanged();
    void ShowLikes();

    TfrmData& m_data;
    const TPersonList& m_persons;
    QString m_readError; // why the groups, tables or dishes could not be read, when they could not
    QList<TPlanSource> m_groups;
    QList<TPlanSource> m_tables;
    QList<TPlanMeal> m_meals; // every meal type, as the user chose its sources
    QList<TLike> m_likes;
    QStringList m_itemNames;

    QLabel* lblPlanPersons = nullptr;
    QListWidget* lstPlanPersons = nullptr;
    QLabel* lblPlanFrom = nullptr;
    TPxDateEdit* txtPlanFrom = nullptr;
    QLabel* lblPlanDays = nullptr;
    QSpinBox* spnPlanDays = nullptr;
    QCheckBox* chkPlanKeep = nullptr;
    QTableWidget* grdPlanMeals = nullptr; // a meal a row: filled, eaten together
    QLabel* lblPlanSources = nullptr;
    QListWidget* lstPlanSources = nullptr; // the groups, then the tables
    QLabel* lblPlanLikePerson = nullptr;
    QComboBox* cboPlanLikePerson = nullptr;
    QLabel* lblPlanItem = nullptr;
    QComboBox* cboPlanItem = nullptr;
    TPxFlatButton* cmdPlanLeaveOut = nullptr;
    TPxFlatButton* cmdPlanPrefer = nullptr;
    QListWidget* lstPlanLikes = nullptr;
    TPxFlatButton* cmdPlanLikeRemove = nullptr;
};
