// Closing an editor after a change asks before the change is dropped: Cancel, Escape and the window's close
// button alike, in every editor window.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/Currency.h"
#include "base/LanguageTexts.h"
#include "base/TPresetAnswers.h"
#include "model/TMealMenu.h"
#include "model/TProductTable.h"
#include "model/TRecipe.h"
#include "ui/catalogue/uProduct.h"
#include "ui/common/UiServices.h"
#include "ui/menus/uMenuItem.h"
#include "ui/people/uPerson.h"
#include "ui/recipes/uCookingInstructions.h"
#include "ui/recipes/uRecipe.h"
#include "ui/recipes/uRecipeProduct.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include <functional>

// Opens an editor window, may change something in it, closes it in one of three ways and checks
// whether the question about dropping the change came up. The rows name the editor, and
// MakeEditor() turns that name into a window and a matching change. Questions are answered from a
// TPresetAnswers object, which also records them, so it has to exist before the step that asks.
// The database, menu list and picture file are made anew for each row.
class TestDiscard : public QObject {
    Q_OBJECT

    // The run's context, which the window library's services go into; each case's database makes its own.
    TAppContext m_context;

private:
    std::unique_ptr<THousehold> m_db;
    std::unique_ptr<TMealMenuList> m_menu;
    // Handed to the ingredient editor as the recipe it belongs to. Unlike the members above, it is
    // not renewed by init().
    TRecipe m_recipe;
    QString m_picture;

    // An editor window with what is to be changed in it.
    struct TEditor {
        // Owns the window, which therefore goes when the test function ends.
        std::unique_ptr<QDialog> Window;
        // Takes the window as an argument, so the change can be set up first and run later, once
        // the window is shown.
        std::function<void(QDialog*)> Change;
    };

    // Each branch keeps the window in a pointer of its own type until Prepare() or
    // SetInstructions() has been called, as QDialog has neither, and then moves it into the
    // editor. A name that matches no branch gets the cooking instructions, so a new editor needs
    // its branch before the last else.
    TEditor MakeEditor(const QString& name) {
        TEditor editor;
        if (name == QLatin1String("product") || name == QLatin1String("product picture")) {
            auto window = std::make_unique<TfrmProduct>();
            window->Prepare(0, -1);
            editor.Window = std::move(window);
            if (name == QLatin1String("product")) {
                editor.Change = [](QDialog* w) { Type(w, "txtProduct_Name", QStringLiteral("Quince")); };
            } else {
                editor.Change = [this](QDialog* w) {
                    // Answers the choice of a file with the picture init() wrote. The object lives
                    // only as long as this change, so nothing it records counts in the test's own
                    // check.
                    TPresetAnswers answers;
                    answers.AddFileName(m_picture);
                    Find<QAbstractButton>(w, "cmdGetPicture")->click();
                };
            }
        } else if (name == QLatin1String("recipe with ingredients")) {
            auto window = std::make_unique<TfrmRecipe>();
            // The recipe has to be in the database before the window is prepared, because only its
            // Seq is passed on. The plain recipe case passes 0 instead and then types a name.
            window->Prepare(SavedRecipe(), -1);
            editor.Window = std::move(window);
            editor.Change = [](QDialog* w) {
                auto* grid = Find<QTableView>(w, "grdRecipeProducts");
                // Delete acts on the grid's current row, so a row is chosen and the grid given the
                // focus before the key is sent.
                grid->setCurrentIndex(grid->model()->index(0, 0));
                grid->setFocus();
                TPresetAnswers answers;
                // Deleting asks a question of its own, so the answer must be queued before the
                // key. This question is apart from the one asked on closing.
                answers.AddAnswer(mrYes); // delete the ingredient
                QTest::keyClick(grid, Qt::Key_Delete);
            };
        } else if (name == QLatin1String("recipe")) {
            auto window = std::make_unique<TfrmRecipe>();
            window->Prepare(0, -1);
            editor.Window = std::move(window);
            editor.Change = [](QDialog* w) { Type(w, "txtRecipe_Name", QStringLiteral("Soup")); };
        } else if (name == QLatin1String("ingredient")) {
            auto window = std::make_unique<TfrmRecipeProduct>(TAppContext::Current().Data(), m_recipe);
            window->Prepare(nullptr);
            editor.Window = std::move(window);
            editor.Change = [](QDialog* w) { Type(w, "txtRecipeProduct_Qty", QStringLiteral("2")); };
        } else if (name == QLatin1String("person")) {
            auto window = std::make_unique<TfrmPerson>();
            window->Prepare(0);
            editor.Window = std::move(window);
            editor.Change = [](QDialog* w) { Type(w, "txtPerson_Name", QStringLiteral("Ann")); };
        } else if (name == QLatin1String("menu item")) {
            auto window = std::make_unique<TfrmMenuItem>(TAppContext::Current().Data(), *m_menu);
            window->Prepare(1, nullptr);
            editor.Window = std::move(window);
            editor.Change = [](QDialog* w) {
                auto* mealType = Find<QComboBox>(w, "cboMealType");
                mealType->setCurrentIndex(2);
                // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by
                // the user. It is sent by hand so that the window takes this as a user's change.
                Q_EMIT mealType->activated(2);
            };
        } else {
            auto window = std::make_unique<TfrmCookingInstructions>();
            window->SetInstructions(QStringLiteral("Boil the water."));
            editor.Window = std::move(window);
            editor.Change = [](QDialog* w) {
                auto* text = Find<QTextEdit>(w, "Editor");
                text->setFocus();
                QTest::keyClicks(text, QStringLiteral("Stir. "));
            };
        }
        return editor;
    }

    // A recipe of two ingredients with instructions.
    int SavedRecipe() {
        TRecipe recipe;
        recipe.Name = QStringLiteral("Milk soup");
        recipe.People = 2;
        recipe.Instructions = QStringLiteral("Warm the milk.");
        for (const QString& product : {QStringLiteral("Milk"), QStringLiteral("Oats")}) {
            auto ingredient = std::make_unique<TRecipeProduct>();
            // AddProduct() runs first and its return value goes into the ingredient, so the
            // ingredient refers to a product that is in the database.
            ingredient->SetValues(m_db->AddProduct(product, 64, 3, 3, 5), product, Currency::FromWhole(1),
                                  Currency::FromWhole(5), Currency::FromWhole(3), Currency::FromWhole(3), 64,
                                  0, 0, Currency::FromWhole(100), 5);
            recipe.Ingredients.Add(std::move(ingredient));
        }
        // The totals are worked out from the ingredients, so this comes after the loop and before
        // the save.
        recipe.CalculateTotals();
        if (!recipe.Save(m_db->Data())) {
            // QVERIFY returns without a value and cannot be used in a function that returns an
            // int, so a failed save ends the run here.
            qFatal("cannot save the recipe");
        }
        return recipe.Seq;
    }

    static void Close(QDialog* window, const QString& how) {
        if (how == QLatin1String("Cancel")) {
            Find<QAbstractButton>(window, "cmdCancel")->click();
        } else if (how == QLatin1String("Escape")) {
            QWidget* focus = QApplication::focusWidget();
            // Escape goes to the focused widget, as a real key press would, so a field that
            // handles the key itself is tested too. If nothing has the focus, or it lies in
            // another window, the key goes to the editor window.
            QTest::keyClick(focus != nullptr && window->isAncestorOf(focus) ? focus : window, Qt::Key_Escape);
        } else {
            window->close(); // as the window's close button does
        }
    }

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }

    // Runs before each data row, not just once for each test function. The database comes first
    // because the picture is stored in its folder.
    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("discard.dat"));
        m_db->AddProductTables({"Dairy"});
        m_menu = std::make_unique<TMealMenuList>();
        m_picture = m_db->Folder().FilePath(QStringLiteral("pear.png"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(m_picture));
    }
    void cleanup() {
        // The menu list goes before the database, the reverse of the order in init().
        m_menu.reset();
        m_db.reset();
    }

    // Eight editors with four rows each and two single rows make 34. A row with answer 0 also
    // demands that no question is asked. Escaping the question counts as mrCancel and must keep
    // the window open, just as No does.
    void closingAfterAChangeAsks_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer"); // 0: no question expected
        QTest::addColumn<bool>("closed");
        const QStringList editors = {QStringLiteral("product"),    QStringLiteral("product picture"),
                                     QStringLiteral("recipe"),     QStringLiteral("recipe with ingredients"),
                                     QStringLiteral("ingredient"), QStringLiteral("person"),
                                     QStringLiteral("menu item"),  QStringLiteral("instructions")};
        for (const QString& editor : editors) {
            // Returns the row by reference so that the values can be streamed into it. The name is
            // built in a temporary, which is enough because QTest keeps its own copy.
            const auto row = [&editor](const char* what) -> QTestData& {
                return QTest::newRow((editor.toUtf8() + ": " + what).constData());
            };
            row("unchanged, Cancel") << editor << false << "Cancel" << 0 << true;
            row("changed, Cancel, keep editing") << editor << true << "Cancel" << int(mrNo) << false;
            row("changed, Escape, discard") << editor << true << "Escape" << int(mrYes) << true;
            row("changed, close button, question escaped")
                << editor << true << "close" << int(mrCancel) << false;
        }
        // The loop tries unchanged windows with Cancel only; these two rows add the other ways of
        // closing.
        QTest::newRow("person: unchanged, close button") << "person" << false << "close" << 0 << true;
        QTest::newRow("recipe: unchanged, Escape") << "recipe" << false << "Escape" << 0 << true;
    }
    void closingAfterAChangeAsks() {
        QFETCH(QString, editor);
        QFETCH(bool, change);
        QFETCH(QString, how);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        TEditor made = MakeEditor(editor);
        QDialog* window = made.Window.get();
        Show(*window);
        if (change) {
            made.Change(window);
        }

        // Made after the change, so that questions asked by the change itself, such as the one on
        // deleting an ingredient, are not counted below.
        TPresetAnswers answers;
        if (answer != 0) {
            answers.AddAnswer(answer);
        }
        Close(window, how);

        QCOMPARE(answers.Messages().size(), answer != 0 ? 1 : 0);
        if (answer != 0) {
            const TMessageRequest& question = answers.Messages().first();
            QCOMPARE(question.Text, LanguageText(440));
            // If the text were missing from the language list, both sides of the comparison above
            // could be empty and still match.
            QVERIFY(!question.Text.isEmpty());
            QCOMPARE(question.Icon, mtConfirmation);
            QCOMPARE(question.Buttons, mbYes | mbNo);
            // Button 2 is No, so pressing Enter without reading keeps the change.
            QCOMPARE(question.DefaultButton, 2);
        }
        QCOMPARE(window->isVisible(), !closed);
        if (closed) {
            // Discarding must not end as Accepted, which would tell the caller that the item was
            // confirmed.
            QVERIFY(window->result() != QDialog::Accepted);
        }
    }

    // Looking around (another page, a filter of the lists) changes nothing of the item.
    void lookingAroundIsNoChange() {
        // Built here and not by MakeEditor(), because SelectPage() belongs to this window type and
        // cannot be reached through a QDialog pointer.
        auto window = std::make_unique<TfrmMenuItem>(TAppContext::Current().Data(), *m_menu);
        window->Prepare(1, nullptr);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->SelectPage(MenuItemRecipePage);
        Find<QAbstractButton>(window.get(), "optFilterSelectGroup")->click();
        TPresetAnswers answers;
        Find<QAbstractButton>(window.get(), "cmdCancel")->click();
        // No answer was queued, as none should be needed: switching the page and the filter must
        // leave the window free to close at once.
        QCOMPARE(answers.Messages().size(), 0);
        QVERIFY(!window->isVisible());
    }
};

QTEST_MAIN(TestDiscard)
#include "tst_discard.moc"
